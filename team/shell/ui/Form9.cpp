/*
 * Builds the rollback dialog and drives one rollback. Loading lists this year's snapshots from
 * engine::ListYearSnapshots, and confirming passes the chosen entry to engine::RollBackToSnapshot.
 * The dialog accepts only when that call reports success, so its result tells the caller whether a
 * rollback took place, as opposed to a cancel or a failed attempt.
 */
#include "team/shell/ui/Form9.h"

#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include "common/ui/CaptionBar.h"
#include "common/ui/Controls.h"
#include "engine/Rollback.h"
#include "platform/ui/Twips.h"
#include "team/shell/ui/SingleTabPage.h"

namespace team {

Form9::Form9(common::ProgramContext& ctx, const rules::RuleBook& rules, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx), engine_{ctx, rules} {
  setObjectName(QStringLiteral("Form9"));
  setWindowTitle(QStringLiteral("业务回退"));
  setFixedSize(platform::TwipsSize(8475, 5910));

  QLabel* heading = common::Heading(this, QStringLiteral("业务回退处理"), 240, 150);
  heading->setObjectName(QStringLiteral("Label1"));

  QWidget* page = SingleTabPage(this, QStringLiteral("业务回退"), {120, 660, 8235, 4500}, QColor(70, 120, 170),
                                QStringLiteral("退"));
  QLabel* note =
      common::Label(page, QStringLiteral("Label2"),
                    QStringLiteral("业务回退可以帮助你从现在返回到本年度已发生的业务位置，"), {1320, 360, 6700, 330});
  note->setWordWrap(true);
  QLabel* warning =
      common::Label(page, QStringLiteral("Label3"),
                    QStringLiteral("但要注意，如果发生了企业间交易，则不能使用该功能。"), {1320, 780, 6700, 330});
  warning->setStyleSheet(QStringLiteral("color: red;"));

  common::Label(page, QStringLiteral("Label4"), QStringLiteral("可回退业务"), {1320, 1800, 1300, 330});
  Combo1 = common::Combo(page, QStringLiteral("Combo1"), {2640, 1770, 5300, 360});

  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("确定"), {5340, 5280, 1395, 450},
                            [this] { Command1_Click(); });
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("取消"), {6960, 5280, 1395, 450},
                            [this] { Command2_Click(); });
  common::AddCaptionBar(this)->caption()->setText(QStringLiteral("业务回退处理"));
}

void Form9::Form_Load() { ListYearSnapshots(); }

void Form9::ListYearSnapshots() {
  // The list is rebuilt on each call and left with no selection, so an entry must be picked before
  // confirming.
  Combo1->clear();
  Combo1->addItems(engine::ListYearSnapshots(ctx_));
  Combo1->setCurrentIndex(-1);
}

void Form9::Command1_Click() {
  if (Combo1->currentText().isEmpty()) {
    // With an empty name the engine call gives the prompt itself; the dialog stays open with focus
    // back on the list.
    engine::RollBackToSnapshot(engine_, QString());  // says "请选择备份文件"
    Combo1->setFocus();
    return;
  }
  // For the length of the synchronous rollback, the button is disabled and a wait cursor is shown.
  // Both are restored before the result is read, whether it succeeded or not.
  Command1->setEnabled(false);
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  const bool rolledBack = engine::RollBackToSnapshot(engine_, Combo1->currentText());
  QGuiApplication::restoreOverrideCursor();
  Command1->setEnabled(true);
  // On failure the dialog stays open, so another entry can be tried or the dialog cancelled.
  if (rolledBack) accept();
}

void Form9::Command2_Click() { reject(); }

}  // namespace team
