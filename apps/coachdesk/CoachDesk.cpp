#include "apps/coachdesk/CoachDesk.h"

#include "board/ui/OpenBoard.h"
#include "common/ui/FPassWord.h"
#include "common/ui/ShowFormCentered.h"
#include "instructor/control/ui/Back.h"
#include "instructor/control/ui/BotCompaniesWindow.h"
#include "instructor/control/ui/Form1.h"
#include "instructor/control/ui/Form19.h"
#include "instructor/control/ui/Form7.h"
#include "instructor/control/ui/frmSetYW.h"
#include "instructor/control/ui/ucHelp1.h"
#include "instructor/init/ui/Regcompany.h"
#include "instructor/init/ui/sysini0_Main.h"
#include "orders/ui/Netorder2.h"
#include "orders/ui/OrderControl.h"
#include "orders/ui/OrderMake.h"
#include "orders/ui/OrderSee.h"
#include "orders/ui/newpredict.h"
#include "platform/ui/FileChooser.h"
#include "ruleeditor/ui/Ruleset.h"
#include "scoring/ui/Form4.h"
#include "scoring/ui/analyze1.h"
#include "selection/ui/NetCC.h"
#include "selection/ui/NetPai.h"
#include "statements/ui/ReportAuto.h"
#include "statements/ui/ReportFirst.h"
#include "views/ViewTarget.h"
#include "views/ui/OpenViews.h"

namespace coach {

bool CoachDesk::open(const QString& form, const QString& argument, QWidget* parent) {
  if (form == QLatin1String("ReportAuto")) {
    statements::OpenReportAuto(ctx_, book_, argument, parent);
  } else if (form == QLatin1String("ReportFirst")) {
    statements::OpenReportFirst(ctx_, book_, parent);
  } else if (board::IsBoardForm(form)) {
    // godesk, godeskXq, godeskZv: the chosen company's board, view only.
    board::OpenCompanyBoard(ctx_, book_, *this, form, argument, parent);
  } else if (form == QLatin1String("Ruleset")) {
    ruleeditor::Ruleset window(ctx_, book_, *this, parent);
    window.flag = argument;  // "2" editable, "1" read-only
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QStringLiteral("sysini0_主界面")) {
    instructor::sysini0_主界面 window(ctx_, book_, *this, parent);
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("Form4")) {
    scoring::Form4 window(ctx_, book_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("analyze1")) {
    scoring::analyze1 window(ctx_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("OrderMake")) {
    orders::OrderMake window(ctx_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("OrderSee")) {
    // The orders by company: the argument names the company and the year ("U3/2"), shown at the
    // year's last quarter; the program's own company and time stay as they are.
    const views::ViewTarget target = views::ParseViewArgument(argument);
    orders::OrderSee window(ctx_, book_, parent);
    window.showCompany(target.company, QString::number(4 * target.year.value_or(0)));
    window.flag = QStringLiteral("ALL");
    window.Label9->setText(target.company + QStringLiteral("公司  ") + window.Label9->text());
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (views::IsCompanyViewForm(form)) {
    views::OpenCompanyView(ctx_, book_, *this, views::Program::Coach, form, argument, parent);
  } else if (form == QLatin1String("Regcompany")) {
    // The organisation of the company the chooser names, read-only (its save shows only for the
    // program's own company).
    ctx_.ViewCompany = argument;
    platform::DialogFileChooser files;
    instructor::Regcompany window(ctx_, files, parent);
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("OrderControl")) {
    platform::DialogFileChooser files;
    orders::OrderControl window(ctx_, book_, files, parent);
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("newpredict")) {
    orders::newpredict window(ctx_, book_, parent);
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("Netorder2")) {
    orders::Netorder2 window(ctx_, parent);
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("Form7")) {
    Form7 window(ctx_, book_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("Form19")) {
    Form19 window(ctx_, book_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("Back")) {
    Back window(ctx_, parent);
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("frmSetYW")) {
    frmSetYW window(ctx_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QStringLiteral("人机设置")) {
    BotCompaniesWindow window(ctx_, book_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("NetPai")) {
    // The order auction of ctx.CurrentYear, set by the main window from its year label.
    selection::NetPai window(ctx_, book_, parent);
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("NetCC")) {
    // The release control of the networked order selection; it drives the main window's deadline
    // countdown panel when that is shown.
    selection::NetCC window(ctx_, parent);
    if (auto* main = dynamic_cast<Form1*>(parent))
      window.control().countdown = {[main] { return main->ucHelp11->isVisible(); }, [main] { main->ucHelp11->停止(); },
                                    [main] { main->ucHelp11->启动(); }};
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("FPassWord")) {
    common::FPassWord window(ctx_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else {
    ctx_.messages->show(common::MissingWindowMessage(form), platform::Icon::Information);
    return false;
  }
  return true;
}

}  // namespace coach
