#include "apps/teamdesk/TeamDesk.h"

#include "board/ui/BoardWindow.h"
#include "board/ui/OpenBoard.h"
#include "common/ui/Controls.h"
#include "engine/StepWalk.h"
#include "instructor/init/ui/Regcompany.h"
#include "orders/ui/OrderSee.h"
#include "orders/ui/newpredict.h"
#include "ruleeditor/ui/Ruleset.h"
#include "scoring/ui/OpenScoring.h"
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
#include "team/shell/FactoryRents.h"
#include "team/shell/OfficeState.h"
#include "team/shell/StepDispatch.h"
#include "team/shell/ui/FPassWord.h"
#include "team/shell/ui/Form14.h"
#include "team/shell/ui/Form9.h"
#include "views/ViewChooser.h"
#include "views/ui/OpenViews.h"

namespace teamapp {

using common::LoadAndShowModal;
using common::ShowModal;

TeamDesk::TeamDesk(common::ProgramContext& ctx, rules::RuleBook& book, platform::FileChooser& files)
    : WindowTable(ctx), ctx_(ctx), book_(book), files_(files) {
  addOfficeWindows();
  addMoneyDialogs();
  addProductionDialogs();
  addBoards();
}

// The windows of the office: its navigation and extension icons and the year's statements.
void TeamDesk::addOfficeWindows() {
  add(QStringLiteral("ReportAuto"), [this](const QString& argument, QWidget* parent) {
    statements::OpenReportAuto(ctx_, book_, argument.isEmpty() ? ctx_.CurrentCompany : argument, parent);
  });
  add(QStringLiteral("Regcompany"), [this](const QString&, QWidget* parent) {
    instructor::Regcompany window(ctx_, files_, parent);
    LoadAndShowModal(window);
  });
  add(QStringLiteral("Ruleset"), [this](const QString& argument, QWidget* parent) {
    ruleeditor::Ruleset window(ctx_, book_, *this, parent);
    window.flag = argument;  // "1": the team reads the rule book, it saves nothing
    LoadAndShowModal(window);
  });
  add(QStringLiteral("newpredict"), [this](const QString&, QWidget* parent) {
    // The team sees the market buttons, the texts and the charts; it edits and saves nothing.
    orders::newpredict window(ctx_, book_, parent);
    window.setViewOnly(true);
    LoadAndShowModal(window);
  });
  add(QStringLiteral("OrderSee"), [this](const QString&, QWidget* parent) {
    // The company's own orders of its current year, opening on those not yet delivered.
    orders::OrderSee window(ctx_, book_, parent);
    LoadAndShowModal(window);
  });
  add(QStringLiteral("Form4"),
      [this](const QString&, QWidget* parent) { scoring::OpenResultsBoard(ctx_, book_, parent); });
  add(QStringLiteral("analyze1"), [this](const QString&, QWidget* parent) { scoring::OpenAnalyses(ctx_, parent); });
  add(QStringLiteral("NetPai"), [this](const QString&, QWidget* parent) {
    // The company's seat in the order auction.
    team::NetPai window(ctx_, book_, parent);
    LoadAndShowModal(window);
  });
  add(QStringLiteral("Netorder"), [this](const QString&, QWidget* parent) {
    // The company's seat in the networked order selection.
    team::Netorder window(ctx_, book_, parent);
    LoadAndShowModal(window);
  });
  add(QStringLiteral("ReportInsert"),
      [this](const QString&, QWidget* parent) { team::OpenReportInsert(ctx_, book_, parent); });
  add(QStringLiteral("Form14"), [this](const QString&, QWidget* parent) {
    auto* window = new team::Form14(ctx_, book_, *this, parent);  // modeless: it deletes itself when closed
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Form_Load();
    common::ShowFormCentered(window, QStringLiteral("0"));  // modeless
  });
  add(QStringLiteral("Form9"), [this](const QString&, QWidget* parent) {
    team::Form9 window(ctx_, book_, parent);
    LoadAndShowModal(window);
  });
  add(QStringLiteral("FPassWord"), [this](const QString&, QWidget* parent) {
    team::FPassWord window(ctx_, parent);
    ShowModal(&window);
  });
  for (const char* form : {"ReportHistory", "ViewAccounts"})
    add(QString::fromUtf8(form), [this, form = QString::fromUtf8(form)](const QString& argument, QWidget* parent) {
      // The argument names the company ("U3", with the year for the statements: "U3/2"); none: its own.
      views::OpenCompanyView(ctx_, book_, *this, views::Program::Team, form, argument, parent);
    });
}

// The money dialogs: advertising, loans, discounting, trade between companies.
void TeamDesk::addMoneyDialogs() {
  add(QStringLiteral("Form7"), [this](const QString&, QWidget* parent) {
    engine::Engine e{ctx_, book_};
    team::Form7 window(e, *this, parent);
    ShowModal(&window);
  });
  add(QStringLiteral("LoanLong"), [this](const QString&, QWidget* parent) {
    team::LoanLong window(ctx_, book_, parent);
    ShowModal(&window);
  });
  add(QStringLiteral("LoanShort"), [this](const QString& argument, QWidget* parent) {
    engine::Engine e{ctx_, book_};
    team::LoanShort window(e, argument, parent);  // argument: strLoan
    ShowModal(&window);
  });
  add(QStringLiteral("Rebate"), [this](const QString&, QWidget* parent) {
    engine::Engine e{ctx_, book_};
    team::Rebate window(e, parent);
    ShowModal(&window);
  });
  add(QStringLiteral("Form10"), [this](const QString&, QWidget* parent) {
    engine::Engine e{ctx_, book_};
    team::Form10 window(e, parent);
    ShowModal(&window);
  });
  add(QStringLiteral("Form11"), [this](const QString&, QWidget* parent) {
    engine::Engine e{ctx_, book_};
    team::Form11 window(e, parent);
    ShowModal(&window);
  });
}

// The dialogs of production, logistics and development.
void TeamDesk::addProductionDialogs() {
  const struct {
    const char* form;
    team::DevelopmentKind kind;
  } development[] = {{"Kdevelope", team::DevelopmentKind::Products},
                     {"Kmarket", team::DevelopmentKind::Markets},
                     {"Kiso", team::DevelopmentKind::Certificates}};
  for (const auto& d : development)
    add(QString::fromUtf8(d.form), [this, kind = d.kind](const QString&, QWidget* parent) {
      team::DevelopmentDialog window(ctx_, book_, kind, parent);
      LoadAndShowModal(window);
    });
  add(QStringLiteral("OrderYuancailiao"), [this](const QString&, QWidget* parent) {
    team::OrderYuancailiao window(ctx_, book_, parent);
    LoadAndShowModal(window);
  });
  add(QStringLiteral("OrderJiaoHuo"), [this](const QString&, QWidget* parent) {
    team::OrderJiaoHuo window(ctx_, book_, parent);
    LoadAndShowModal(window);
  });
  add(QStringLiteral("ShopBuy"), [this](const QString&, QWidget* parent) {
    team::ShopBuy window(ctx_, book_, parent);
    LoadAndShowModal(window);
  });
  add(QStringLiteral("ShopSell"),
      [this](const QString& argument, QWidget* parent) { openShopSell(argument, parent); });
  add(QStringLiteral("Form5"), [this](const QString& argument, QWidget* parent) {
    team::Form5 window(ctx_, book_, parent);
    window.v当前厂房 = argument;
    LoadAndShowModal(window);
  });
  add(QStringLiteral("Form15"), [this](const QString&, QWidget* parent) {
    team::Form15 window(ctx_, book_, parent);
    ShowModal(&window);
  });
  add(QStringLiteral("Form16"), [this](const QString&, QWidget* parent) {
    team::Form16 window(ctx_, book_, parent);
    ShowModal(&window);
  });
}

// The factory deals. Opened from the extension icon (argument kRentsAfterSale), a completed deal
// books and pays the rents still due this year at once: outside the quarter's 出售厂房 step no step
// exit would charge them.
void TeamDesk::openShopSell(const QString& argument, QWidget* parent) {
  team::ShopSell window(ctx_, book_, parent);
  LoadAndShowModal(window);
  if (!window.v是否出售 || argument != team::kRentsAfterSale) return;
  common::WithDbErrorShown(ctx_, [this] {
    engine::Engine e{ctx_, book_};
    team::ChargeRentsAfterFactoryDeal(e);
  });
}

// The three boards, and a click on the interactive one.
void TeamDesk::addBoards() {
  for (const char* mode : {"Kx", "Xq", "Zv"}) {
    const QString form = views::BoardFormOfMode(QString::fromUtf8(mode));
    add(form, [this, form](const QString& argument, QWidget* parent) {
      if (!argument.isEmpty() && argument != ctx_.CurrentCompany) {
        board::OpenCompanyBoard(ctx_, book_, *this, form, argument, parent);  // another company's board, view only
        return;
      }
      // The company's own board, in the view mode the office chose; its advance button is the secretary's.
      board::OpenOwnBoard(
          ctx_, book_, *this, form,
          [this] {
            engine::Engine e{ctx_, book_};
            return engine::AdvanceStep(e);
          },
          parent);
    });
  }
  add(QStringLiteral("BoardDispatch"),
      [this](const QString& argument, QWidget* parent) { dispatchBoardClick(argument, parent); });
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

}  // namespace teamapp
