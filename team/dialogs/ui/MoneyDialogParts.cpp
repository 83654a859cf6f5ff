/*
 * Holds the parts the money dialogs share. BusyWhile disables buttons and shows the wait cursor
 * for its lifetime. Reached turns WithDbErrorShown into a yes/no result. BuildLoanFrame lays out
 * the common loan window in twips and returns pointers to its controls. RunLoanRequest ties these
 * together for a loan request and its outcome.
 */
#include "team/dialogs/ui/MoneyDialogParts.h"

#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "engine/OpsManagerBubble.h"
#include "platform/ui/Twips.h"
#include "team/dialogs/BankLoans.h"

namespace team {

// Every pointer must be non-null and must outlive the guard, because the destructor re-enables the
// same buttons.
BusyWhile::BusyWhile(std::initializer_list<QPushButton*> buttons) : buttons_(buttons) {
  for (QPushButton* b : buttons_) b->setEnabled(false);
  // Each guard pushes one override cursor and its destructor pops one, so nested guards stay
  // balanced.
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyWhile::~BusyWhile() {
  for (QPushButton* b : buttons_) b->setEnabled(true);
  QGuiApplication::restoreOverrideCursor();
}

// reached turns true only after request returns inside WithDbErrorShown; if a database error stops
// it, false is returned.
bool Reached(common::ProgramContext& ctx, const std::function<void()>& request) {
  bool reached = false;
  common::WithDbErrorShown(ctx, [&] {
    request();
    reached = true;
  });
  return reached;
}

namespace {

QLabel* LoanHelpText(QWidget* parent, common::Twips at) {
  QLabel* help =
      common::Label(parent, QStringLiteral("LabelHelp"),
                    QStringLiteral("资金是企业的血液，是企业任何活动的支撑。在Talvor模拟课程中，企业尚未上市，"
                                   "因此其融资渠道只能是银行借款、高利贷和应收账款贴现。"),
                    at);
  help->setWordWrap(true);
  help->setStyleSheet(QStringLiteral("color: #404040"));
  return help;
}

}  // namespace

QLabel* DialogTitle(QWidget* parent, const QString& text, common::Twips at) {
  QLabel* title = common::Label(parent, QStringLiteral("LabelTitle"), text, at);
  title->setFont(platform::HeiTi(15, true));
  title->setStyleSheet(QStringLiteral("color: #1f3f7f"));
  return title;
}

LoanFrame BuildLoanFrame(QDialog* window, const QString& amountName, const QString& timeName, const QStringList& kinds,
                         const QString& terms, common::Handler onConfirm, common::Handler onCancel) {
  using common::Twips;
  window->setWindowTitle(QStringLiteral("银行贷款业务"));
  // Minimise and maximise are removed; the window also has a fixed size.
  window->setWindowFlags(window->windowFlags() & ~Qt::WindowMinMaxButtonsHint);
  window->setFixedSize(platform::TwipsSize(7200, 4620));
  DialogTitle(window, QStringLiteral("银行贷款业务"), Twips{360, 180, 6480, 480});
  LoanFrame f;
  f.tab = common::Named(new QTabWidget(window), QStringLiteral("SSTab1"));
  f.tab->setGeometry(platform::TwipsRect(360, 780, 6480, 2880));
  // The page is created without a parent; addTab below gives it to the tab widget.
  f.page = new QWidget;
  common::Label(f.page, QStringLiteral("Label1"), QStringLiteral("类型"), Twips{240, 240, 900, 330});
  f.kind = common::Combo(f.page, QStringLiteral("Combo1"), Twips{1140, 200, 1800, 330}, kinds);
  common::Label(f.page, QStringLiteral("Label2"), QStringLiteral("数量"), Twips{240, 720, 900, 330});
  f.amount = common::Combo(f.page, amountName, Twips{1140, 680, 1800, 330});
  // The time label's object name comes from the caller and its text stays empty until the window
  // loads its form.
  f.time = common::Label(f.page, timeName, QString(), Twips{3360, 240, 3000, 330});
  f.interest = common::Label(f.page, QStringLiteral("Label14"), QString(), Twips{3360, 720, 3000, 330});
  f.terms = common::Label(f.page, QStringLiteral("Label15"), terms, Twips{3360, 1200, 3000, 330});
  LoanHelpText(f.page, Twips{240, 1740, 6000, 720});
  f.tab->addTab(f.page, QString());
  f.confirm = common::Button(window, QStringLiteral("Command1"), QStringLiteral("确认"), Twips{3600, 3900, 1440, 450},
                             std::move(onConfirm));
  f.cancel = common::Button(window, QStringLiteral("Command2"), QStringLiteral("取消"), Twips{5280, 3900, 1440, 450},
                            std::move(onCancel));
  return f;
}

// controls is taken by value; it is only a set of pointers to the window's widgets.
void RunLoanRequest(engine::Engine& e, QDialog* window, LoanFrame controls, const QString& kind,
                    const std::function<QString()>& request) {
  QString answer;
  {
    BusyWhile busy{controls.confirm, controls.cancel};
    if (!Reached(e.ctx, [&] { answer = request(); })) return;
  }
  // A non-empty answer is the refusal text; the window stays open so the user can change the
  // choice.
  if (!answer.isEmpty()) {
    e.messages().show(answer, platform::Icon::Information);
    return;
  }
  engine::ShowManagerBubble(e, QStringLiteral("财务"), kind + QStringLiteral("申请已成功"));
  e.messages().show(kLoanGranted, platform::Icon::Information);
  // Only a granted loan closes the window, with the accepted result.
  window->accept();
}

}  // namespace team
