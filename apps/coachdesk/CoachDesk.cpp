#include "apps/coachdesk/CoachDesk.h"

#include "board/ui/OpenBoard.h"
#include "common/ui/FPassWord.h"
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
#include "scoring/ui/OpenScoring.h"
#include "selection/ui/NetCC.h"
#include "selection/ui/NetPai.h"
#include "statements/ui/ReportAuto.h"
#include "statements/ui/ReportFirst.h"
#include "views/ViewChooser.h"
#include "views/ViewTarget.h"
#include "views/ui/OpenViews.h"

namespace coach {

using common::LoadAndShowModal;
using common::ShowModal;

CoachDesk::CoachDesk(common::ProgramContext& ctx, rules::RuleBook& book)
    : WindowTable(ctx), ctx_(ctx), book_(book) {
  addSetUpWindows();
  addClassWindows();
  addCompanyViews();
}

// The game's initialisation and set-ups: rule book, orders, forecast, opening statements.
void CoachDesk::addSetUpWindows() {
  add(QStringLiteral("sysini0_主界面"), [this](const QString&, QWidget* parent) {
    instructor::sysini0_主界面 window(ctx_, book_, *this, parent);  // it loads itself
    if (window.loaded()) ShowModal(&window);
  });
  add(QStringLiteral("Ruleset"), [this](const QString& argument, QWidget* parent) {
    ruleeditor::Ruleset window(ctx_, book_, *this, parent);
    window.flag = argument;  // "2" editable, "1" read-only
    LoadAndShowModal(window);
  });
  add(QStringLiteral("ReportFirst"),
      [this](const QString&, QWidget* parent) { statements::OpenReportFirst(ctx_, book_, parent); });
  add(QStringLiteral("OrderMake"), [this](const QString&, QWidget* parent) {
    orders::OrderMake window(ctx_, parent);
    ShowModal(&window);
  });
  add(QStringLiteral("OrderControl"), [this](const QString&, QWidget* parent) {
    platform::DialogFileChooser files;
    orders::OrderControl window(ctx_, book_, files, parent);
    LoadAndShowModal(window);
  });
  add(QStringLiteral("newpredict"), [this](const QString&, QWidget* parent) {
    orders::newpredict window(ctx_, book_, parent);
    LoadAndShowModal(window);
  });
  add(QStringLiteral("frmSetYW"), [this](const QString&, QWidget* parent) {
    frmSetYW window(ctx_, parent);
    ShowModal(&window);
  });
  add(QStringLiteral("人机设置"), [this](const QString&, QWidget* parent) {
    BotCompaniesWindow window(ctx_, book_, parent);
    ShowModal(&window);
  });
}

// The windows of running the class: results, order meetings, deadlines, corrections, backups.
void CoachDesk::addClassWindows() {
  add(QStringLiteral("Form4"),
      [this](const QString&, QWidget* parent) { scoring::OpenResultsBoard(ctx_, book_, parent); });
  add(QStringLiteral("analyze1"), [this](const QString&, QWidget* parent) { scoring::OpenAnalyses(ctx_, parent); });
  add(QStringLiteral("Netorder2"), [this](const QString&, QWidget* parent) {
    orders::Netorder2 window(ctx_, parent);
    LoadAndShowModal(window);
  });
  add(QStringLiteral("NetPai"), [this](const QString&, QWidget* parent) {
    // The order auction of ctx.CurrentYear, set by the main window from its year label.
    selection::NetPai window(ctx_, book_, parent);
    LoadAndShowModal(window);
  });
  add(QStringLiteral("NetCC"), [this](const QString&, QWidget* parent) {
    // The release control of the networked order selection; it drives the main window's deadline
    // countdown panel when that is shown.
    selection::NetCC window(ctx_, parent);
    if (auto* main = dynamic_cast<Form1*>(parent))
      window.control().countdown = {[main] { return main->ucHelp11->isVisible(); }, [main] { main->ucHelp11->停止(); },
                                    [main] { main->ucHelp11->启动(); }};
    LoadAndShowModal(window);
  });
  add(QStringLiteral("Form7"), [this](const QString&, QWidget* parent) {
    Form7 window(ctx_, book_, parent);
    ShowModal(&window);
  });
  add(QStringLiteral("Form19"), [this](const QString&, QWidget* parent) {
    Form19 window(ctx_, book_, parent);
    ShowModal(&window);
  });
  add(QStringLiteral("Back"), [this](const QString&, QWidget* parent) {
    Back window(ctx_, parent);
    LoadAndShowModal(window);
  });
  add(QStringLiteral("FPassWord"), [this](const QString&, QWidget* parent) {
    common::FPassWord window(ctx_, parent);
    ShowModal(&window);
  });
}

// The views of one company or of all: statements, boards, orders, organisation.
void CoachDesk::addCompanyViews() {
  add(QStringLiteral("ReportAuto"), [this](const QString& argument, QWidget* parent) {
    statements::OpenReportAuto(ctx_, book_, argument, parent);
  });
  for (const char* mode : {"Kx", "Xq", "Zv"}) {
    // godesk, godeskXq, godeskZv: the chosen company's board, view only.
    const QString form = views::BoardFormOfMode(QString::fromUtf8(mode));
    add(form, [this, form](const QString& argument, QWidget* parent) {
      board::OpenCompanyBoard(ctx_, book_, *this, form, argument, parent);
    });
  }
  add(QStringLiteral("OrderSee"), [this](const QString& argument, QWidget* parent) {
    // The orders by company: the argument names the company and the year ("U3/2"), shown at the
    // year's last quarter; the program's own company and time stay as they are.
    const views::ViewTarget target = views::ParseViewArgument(argument);
    orders::OrderSee window(ctx_, book_, parent);
    window.showCompany(target.company, QString::number(4 * target.year.value_or(0)));
    window.flag = QStringLiteral("ALL");
    window.Label9->setText(target.company + QStringLiteral("公司  ") + window.Label9->text());
    LoadAndShowModal(window);
  });
  for (const QString& form : views::CompanyViewForms())
    add(form, [this, form](const QString& argument, QWidget* parent) {
      views::OpenCompanyView(ctx_, book_, *this, views::Program::Coach, form, argument, parent);
    });
  add(QStringLiteral("Regcompany"), [this](const QString& argument, QWidget* parent) {
    // The organisation of the company the chooser names, read-only (its save shows only for the
    // program's own company).
    ctx_.ViewCompany = argument;
    platform::DialogFileChooser files;
    instructor::Regcompany window(ctx_, files, parent);
    LoadAndShowModal(window);
  });
}

}  // namespace coach
