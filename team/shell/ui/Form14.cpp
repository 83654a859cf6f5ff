/*
 * Builds the intelligence dialog and runs its three steps. Loading fills the company list and the
 * fee label from LoadIntelligence. Choosing a company or an item refreshes the year row.
 * Collecting passes the three choices to CollectIntelligence, then shows the message it returns
 * and opens the form it names through the Desk. Both combos call Combo1_Click, so the year row
 * always follows the current company and item, and each database step runs inside
 * WithDbErrorShown.
 */
#include "team/shell/ui/Form14.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "common/ui/CaptionBar.h"
#include "common/ui/Controls.h"
#include "platform/ui/Twips.h"
#include "statements/StoredStatements.h"
#include "team/shell/MarketIntelligence.h"
#include "team/shell/ui/SingleTabPage.h"

namespace team {

using platform::Icon;

// Sizes and positions are in twips, converted by the platform helpers. The year row (Label3,
// Combo3) is built hidden; only Combo1_Click shows it, and only when stored years exist.
Form14::Form14(common::ProgramContext& ctx, const rules::RuleBook& rules, common::Desk& desk, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx), desk_(desk), engine_{ctx, rules} {
  setObjectName(QStringLiteral("Form14"));
  setWindowTitle(QStringLiteral("情报中心"));
  setFixedSize(platform::TwipsSize(7830, 5160));

  QWidget* page = SingleTabPage(this, QStringLiteral("情报中心"), {120, 120, 7590, 4260}, QColor(120, 90, 160),
                                QStringLiteral("谍"));
  QLabel* note =
      common::Label(page, QStringLiteral("Label1"),
                    QStringLiteral("情报中心为你提供优质信息情报服务。你可以选择任何公司，查询他们当前的基本盘"
                                   "面和以往年度的真实报表情况。"),
                    {1320, 240, 5950, 900});
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  common::Label(page, QStringLiteral("Label2"), QStringLiteral("公司选择"), {1320, 1380, 1100, 330});
  Combo1 = common::Combo(page, QStringLiteral("Combo1"), {2520, 1350, 2400, 360}, {}, [this] { Combo1_Click(); });
  common::Label(page, QStringLiteral("Label4"), QStringLiteral("项目选择"), {1320, 1920, 1100, 330});
  Combo2 = common::Combo(page, QStringLiteral("Combo2"), {2520, 1890, 2400, 360}, IntelligenceItems(),
                         [this] { Combo1_Click(); });
  // Combo2 starts with no item chosen, so a collect click made before picking one is stopped by
  // Command1_Click's empty check.
  Combo2->setCurrentIndex(-1);
  Label3 = common::Label(page, QStringLiteral("Label3"), QStringLiteral("收集年度"), {1320, 2460, 1100, 330});
  Combo3 = common::Combo(page, QStringLiteral("Combo3"), {2520, 2430, 2400, 360});
  Label3->hide();
  Combo3->hide();

  common::Label(page, QStringLiteral("Label5"), QStringLiteral("目前收费情况："), {1320, 3120, 1700, 330});
  Label6 = common::Label(page, QStringLiteral("Label6"), QString(), {3030, 3120, 1900, 330});
  Label6->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("收集"), {4800, 4530, 1335, 450},
                            [this] { Command1_Click(); });
  Command1->setDefault(true);
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("取消"), {6255, 4530, 1335, 450},
                            [this] { Command2_Click(); });
  common::AddCaptionBar(this);
}

void Form14::Form_Load() {
  Combo1->clear();
  common::WithDbErrorShown(ctx_, [this] {
    const IntelligenceForm form = LoadIntelligence(engine_);
    Combo1->addItems(form.companies);
    Label6->setText(form.feeLabel);
  });
  // The selection is reset after the load, so the list starts with no company chosen even when
  // loading filled it.
  Combo1->setCurrentIndex(-1);
}

// Combo2 is wired here too, so an item change made before a company is chosen shows the prompt and
// leaves the year row as it was.
void Form14::Combo1_Click() {
  if (Combo1->currentText().isEmpty()) {
    ctx_.messages->show(QStringLiteral("请先选择要查询公司的名称"), Icon::Information);
    return;
  }
  // A year list belongs to one company and the stored statements: any new choice empties it.
  Label3->hide();
  Combo3->hide();
  Combo3->clear();
  // Only the item 历史报表 takes a year; for any other item the row stays hidden and Combo3 empty, so
  // the collect passes an empty year.
  if (Combo2->currentText() != QStringLiteral("历史报表")) return;
  common::WithDbErrorShown(ctx_, [this] {
    QStringList years;
    for (int year : statements::StoredStatementYears(ctx_.db(), Combo1->currentText())) years << QString::number(year);
    // A company with no stored statement years keeps the year row hidden and Combo3 empty.
    if (years.isEmpty()) return;
    Combo3->addItems(years);
    Combo3->setCurrentIndex(0);
    Label3->show();
    Combo3->show();
  });
}

void Form14::Command1_Click() {
  // The year is not checked here, because it is legitimately empty for other items and for a
  // history with no stored years.
  if (Combo1->currentText().isEmpty() || Combo2->currentText().isEmpty()) {
    ctx_.messages->show(QStringLiteral("请填写选择的公司、项目和年度"), Icon::Information);
    return;
  }
  IntelligenceView view;
  common::WithDbErrorShown(ctx_, [&] {
    view = CollectIntelligence(engine_, Combo1->currentText(), Combo2->currentText(), Combo3->currentText());
  });
  // The message and the opened form are handled separately: a view may carry either, both or
  // neither.
  if (!view.message.isEmpty()) ctx_.messages->show(view.message, Icon::Information);
  if (!view.form.isEmpty()) desk_.open(view.form, view.argument, this);
}

void Form14::Command2_Click() { close(); }

}  // namespace team
