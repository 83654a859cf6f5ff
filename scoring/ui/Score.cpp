/*
 * Builds the fixed-size dialog for one company's score sheet. The company code is shown large and
 * in red above a heading, and the sheet's table fills a grid with one fixed row and one fixed
 * column. Beneath the grid come the formula's legend, the total in red, an equals sign and the
 * filled-in formula.
 */
#include "scoring/ui/Score.h"

#include <QLabel>

#include "common/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "scoring/ui/GridOfTable.h"

namespace scoring {

Score::Score(const ScoreSheet& s, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Score"));
  setWindowTitle(QStringLiteral("比赛最终成绩"));
  setFixedSize(platform::TwipsSize(7935, 10650));

  Label2 = common::Label(this, QStringLiteral("Label2"), s.company, {300, 150, 1700, 900});
  Label2->setFont(common::SongTi(42, true));
  Label2->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
  auto* heading = common::Label(this, QStringLiteral("Label1"), QStringLiteral("公司分数细节"), {2200, 330, 4500, 600});
  heading->setFont(common::SongTi(24, true));

  Grid1 = common::GridControl(this, QStringLiteral("Grid1"), {300, 1140, 7305, 8475});
  // ShowTable sizes the grid from the sheet first, so the widths, alignment and colours set next
  // address cells that already exist.
  ShowTable(*Grid1, s.sheet, 1, 1);
  Grid1->setRowHeightTwipsAll(270);
  Grid1->setColWidthTwips(0, 4200);
  for (int c = 1; c <= 3; ++c) Grid1->setColWidthTwips(c, 1000);
  // Only column 0 is centred, from row 0 through row kScoreRows - 1.
  Grid1->setCellAlignment(0, 0, kScoreRows - 1, 0, Qt::AlignCenter);
  // Three rows starting at kFirstDeductionRow, across columns 0 to 3, are shown in red.
  Grid1->setCellForeColor(kFirstDeductionRow, 0, kFirstDeductionRow + 2, 3, QColor(255, 0, 0));

  Label4 = common::Label(this, QStringLiteral("Label4"),
                         QStringLiteral("总分=   当前权益 ×（ 1 +  A     /100  ）-  扣分"), {300, 9720, 7305, 330});
  Label13 = common::Label(this, QStringLiteral("Label13"), s.totalText, {300, 10110, 1200, 360});
  Label5 = common::Label(this, QStringLiteral("Label5"), QStringLiteral("="), {1560, 10110, 300, 360});
  Label6 = common::Label(this, QStringLiteral("Label6"), s.formula, {1920, 10110, 5685, 360});
  // All four labels of the bottom lines share one 12-point bold SongTi font.
  for (QLabel* l : {Label4, Label13, Label5, Label6}) l->setFont(common::SongTi(12, true));
  Label13->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
}

}  // namespace scoring
