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
#include "instructor/init/ui/sysini0_Main.h"
#include "orders/ui/OrderMake.h"
#include "orders/ui/OrderSee.h"
#include "ruleeditor/ui/Ruleset.h"
#include "scoring/ui/Form4.h"
#include "scoring/ui/analyze1.h"
#include "selection/ui/NetCC.h"
#include "statements/ui/ReportAuto.h"
#include "statements/ui/ReportFirst.h"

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
    // The company views: the argument is the company, ctx.CurrentTime the last quarter of the year.
    orders::OrderSee window(ctx_, book_, parent);
    ctx_.CurrentCompany = argument;
    window.flag = QStringLiteral("ALL");
    window.Label9->setText(argument + QStringLiteral("公司  ") + window.Label9->text());
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
    ctx_.CurrentCompany.clear();
    ctx_.CurrentTime.clear();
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
