#include "apps/teamdesk/TeamDesk.h"

#include "board/ui/BoardWindow.h"
#include "board/ui/OpenBoard.h"
#include "common/ui/Controls.h"
#include "common/ui/ShowFormCentered.h"
#include "engine/StepWalk.h"
#include "instructor/init/ui/Regcompany.h"
#include "orders/ui/newpredict.h"
#include "ruleeditor/ui/Ruleset.h"
#include "scoring/ui/Form4.h"
#include "scoring/ui/analyze1.h"
#include "statements/StatementFlags.h"
#include "statements/ui/ReportAuto.h"
#include "team/dialogs/ui/DevelopmentDialog.h"
#include "team/dialogs/ui/Form10.h"
#include "team/dialogs/ui/Form11.h"
#include "team/dialogs/ui/Form15.h"
#include "team/dialogs/ui/Form16.h"
#include "team/dialogs/ui/Form5.h"
#include "team/dialogs/ui/Form7.h"
#include "team/dialogs/ui/LoanLong.h"
#include "team/dialogs/ui/LoanShort.h"
#include "team/dialogs/ui/OrderJiaoHuo.h"
#include "team/dialogs/ui/OrderYuancailiao.h"
#include "team/dialogs/ui/Rebate.h"
#include "team/dialogs/ui/ShopBuy.h"
#include "team/dialogs/ui/ShopSell.h"
#include "team/seat/ui/NetPai.h"
#include "team/seat/ui/Netorder.h"
#include "team/seat/ui/ReportInsert.h"
#include "team/shell/StepDispatch.h"
#include "team/shell/ui/FPassWord.h"
#include "team/shell/ui/Form14.h"
#include "team/shell/ui/Form9.h"
#include "views/ui/OpenViews.h"

namespace teamapp {

bool TeamDesk::open(const QString& form, const QString& argument, QWidget* parent) {
  if (form == QLatin1String("ReportAuto")) {
    statements::OpenReportAuto(ctx_, book_, argument.isEmpty() ? ctx_.CurrentCompany : argument, parent);
  } else if (form == QLatin1String("Regcompany")) {
    instructor::Regcompany window(ctx_, files_, parent);
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("Ruleset")) {
    ruleeditor::Ruleset window(ctx_, book_, *this, parent);
    window.flag = argument;  // "1": the team reads the rule book, it saves nothing
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("newpredict")) {
    // The team sees the market buttons, the texts and the charts; it edits and saves nothing.
    orders::newpredict window(ctx_, book_, parent);
    window.setViewOnly(true);
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("Form4")) {
    scoring::Form4 window(ctx_, book_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("analyze1")) {
    scoring::analyze1 window(ctx_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("NetPai")) {
    // The company's seat in the order auction.
    team::NetPai window(ctx_, book_, parent);
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (openMoneyDialog(form, argument, parent)) {
  } else if (form == QLatin1String("ReportInsert")) {
    team::OpenReportInsert(ctx_, book_, parent);
  } else if (form == QLatin1String("Form14")) {
    auto* window = new team::Form14(ctx_, book_, *this, parent);  // modeless: it deletes itself when closed
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Form_Load();
    common::ShowFormCentered(window, QStringLiteral("0"));
  } else if (form == QLatin1String("Form9")) {
    team::Form9 window(ctx_, book_, parent);
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("FPassWord")) {
    team::FPassWord window(ctx_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (board::IsBoardForm(form) && !argument.isEmpty() && argument != ctx_.CurrentCompany) {
    board::OpenCompanyBoard(ctx_, book_, *this, form, argument, parent);  // another company's board, view only
  } else if (board::IsBoardForm(form)) {
    // The company's own board, in the view mode the office chose; its advance button is the secretary's.
    board::OpenOwnBoard(
        ctx_, book_, *this, form,
        [this] {
          engine::Engine e{ctx_, book_};
          return engine::AdvanceStep(e);
        },
        parent);
  } else if (form == QLatin1String("BoardDispatch")) {
    dispatchBoardClick(argument, parent);
  } else if (openProductionDialog(form, argument, parent)) {
  } else if (form == QLatin1String("ReportHistory") || form == QLatin1String("ViewAccounts")) {
    // The argument names the company ("U3", with the year for the statements: "U3/2"); none: its own.
    views::OpenCompanyView(ctx_, book_, *this, views::Program::Team, form, argument, parent);
  } else if (form == QLatin1String("Netorder")) {
    // The company's seat in the networked order selection.
    team::Netorder window(ctx_, book_, parent);
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else {
    ctx_.messages->show(common::MissingWindowMessage(form), platform::Icon::Information);
    return false;
  }
  return true;
}

// A click on the interactive board (argument "board form:area"): the dialog of the current step; the
// board then shows what the dialog changed (the Zv board also whether the advertising is in).
void TeamDesk::dispatchBoardClick(const QString& argument, QWidget* parent) {
  const qsizetype colon = argument.lastIndexOf(QLatin1Char(':'));
  auto* boardWindow = qobject_cast<board::BoardWindow*>(parent);
  const team::StepWindow dialog = team::BoardClickDialog(
      ctx_.CurrentStep, argument.left(colon), argument.mid(colon + 1).toInt(), boardWindow && boardWindow->adDone());
  if (dialog.form.isEmpty()) return;
  open(dialog.form, dialog.argument, parent);
  if (!boardWindow) return;
  common::WithDbErrorShown(ctx_, [&] {
    if (dialog.form == QLatin1String("Form7"))
      boardWindow->setAdDone(statements::IsAdDone(ctx_.db(), ctx_.CurrentCompany));
    // The dialogs tell no caller whether a deal was made: the factory lists are redrawn either way.
    if (dialog.form == QLatin1String("ShopBuy") || dialog.form == QLatin1String("ShopSell"))
      boardWindow->ShowFactories();
    boardWindow->Form_Activate();
  });
}

// The money dialogs: advertising, loans, discounting, trade between companies.
bool TeamDesk::openMoneyDialog(const QString& form, const QString& argument, QWidget* parent) {
  engine::Engine e{ctx_, book_};
  const auto show = [](QWidget* window) { common::ShowFormCentered(window, QStringLiteral("1")); };
  if (form == QLatin1String("Form7")) {
    team::Form7 window(e, *this, parent);
    show(&window);
  } else if (form == QLatin1String("LoanLong")) {
    team::LoanLong window(ctx_, book_, parent);
    show(&window);
  } else if (form == QLatin1String("LoanShort")) {
    team::LoanShort window(e, argument, parent);  // argument: strLoan
    show(&window);
  } else if (form == QLatin1String("Rebate")) {
    team::Rebate window(e, parent);
    show(&window);
  } else if (form == QLatin1String("Form10")) {
    team::Form10 window(e, parent);
    show(&window);
  } else if (form == QLatin1String("Form11")) {
    team::Form11 window(e, parent);
    show(&window);
  } else {
    return false;
  }
  return true;
}

// The dialogs of production, logistics and development.
bool TeamDesk::openProductionDialog(const QString& form, const QString& argument, QWidget* parent) {
  auto show = [](auto& window) {
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  };
  const struct {
    const char* form;
    team::DevelopmentKind kind;
  } development[] = {{"Kdevelope", team::DevelopmentKind::Products},
                     {"Kmarket", team::DevelopmentKind::Markets},
                     {"Kiso", team::DevelopmentKind::Certificates}};
  for (const auto& d : development)
    if (form == QLatin1String(d.form)) {
      team::DevelopmentDialog window(ctx_, book_, d.kind, parent);
      show(window);
      return true;
    }
  if (form == QLatin1String("OrderYuancailiao")) {
    team::OrderYuancailiao window(ctx_, book_, parent);
    show(window);
  } else if (form == QLatin1String("OrderJiaoHuo")) {
    team::OrderJiaoHuo window(ctx_, book_, parent);
    show(window);
  } else if (form == QLatin1String("ShopBuy")) {
    team::ShopBuy window(ctx_, book_, parent);
    show(window);
  } else if (form == QLatin1String("ShopSell")) {
    team::ShopSell window(ctx_, book_, parent);
    show(window);
  } else if (form == QLatin1String("Form5")) {
    team::Form5 window(ctx_, book_, parent);
    window.v当前厂房 = argument;
    show(window);
  } else if (form == QLatin1String("Form15")) {
    team::Form15 window(ctx_, book_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("Form16")) {
    team::Form16 window(ctx_, book_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else {
    return false;
  }
  return true;
}

}  // namespace teamapp
