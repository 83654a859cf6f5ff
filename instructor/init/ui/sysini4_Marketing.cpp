/*
 * Builds the marketing set-up page with three one-row flag grids: products P1 to P5, five markets
 * and two ISO certificates. A star in row 1 marks a finished development. Product and market
 * columns the rule book disables are hidden. 营销中心初始化 turns the DevelopmentFlags read from the
 * database into stars, and a double click toggles a column's star. Command1_Click turns the stars
 * back into flags, hidden columns included, saves them with SaveDevelopmentTemplate and closes
 * only when that returns true.
 */
#include "instructor/init/ui/sysini4_Marketing.h"

#include <QLabel>
#include <QPushButton>

#include "common/ui/Controls.h"
#include "instructor/init/MarketingSetup.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"

namespace instructor {

using common::Heading;
using common::Named;
using common::SongTi;

using platform::PlaceTwips;

namespace {

// A cell counts as set only when its text equals this mark exactly.
const QString kStar = QStringLiteral("★");

// Makes a two-row grid: header row 0, flag row 1, and column 0 for the row label. Column c takes
// widths[c], or the last width when the list is shorter; for Grid2, {1375, 1100} gives 1375 for
// the label column and 1100 for each of the five markets.
platform::Grid* flagGrid(QWidget* parent, const char* name, const QStringList& headers, const QVector<int>& widths,
                         int centredColumns) {
  auto* grid = Named(new platform::Grid(parent), QString::fromUtf8(name));
  const int cols = int(headers.size()) + 1;
  grid->Clear();
  grid->setRows(2);
  grid->setCols(cols);
  grid->setFixedRows(1);
  grid->setFixedCols(1);
  for (int c = 0; c < cols; ++c) grid->setColWidthTwips(c, widths.value(c, widths.last()));
  grid->setRowHeightTwipsAll(460);
  for (int c = 1; c < cols; ++c) grid->setTextMatrix(0, c, headers[c - 1]);
  grid->setTextMatrix(1, 0, QStringLiteral("可用标志"));
  // Centres rows 0 and 1 from column 0 to centredColumns-1. With 6 this covers every column of
  // Grid1 and Grid2; Grid3's 2 centres only columns 0 and 1, so ISO14000 in column 2 keeps the
  // default alignment.
  grid->setCellAlignment(0, 0, 1, centredColumns - 1, Qt::AlignCenter);
  // No cell can be edited, so flags change only through Grid_DblClick.
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setFixedSize(grid->sizeHint());
  return grid;
}

void section(QWidget* parent, const QString& text, int top) {
  auto* label = new QLabel(text, parent);
  label->setFont(SongTi(10.5, true));
  PlaceTwips(label, 300, top);
}

}  // namespace

sysini4_营销::sysini4_营销(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("sysini4_营销"));
  setWindowTitle(QStringLiteral("营销中心设定"));
  setFixedSize(platform::TwipsSize(9000, 6300));
  Heading(this, QStringLiteral("营销中心设置"), 300, 150);

  section(this, QStringLiteral("产品研发"), 780);
  // With a single width, all six columns of Grid1 are 1375 wide; Grid3's {1375, 2500} makes both
  // ISO columns 2500 wide.
  Grid1 = flagGrid(this, "Grid1", {"P1", "P2", "P3", "P4", "P5"}, {1375}, 6);
  Grid1->move(platform::TwipsPoint(300, 1080));
  section(this, QStringLiteral("市场开拓"), 2280);
  Grid2 = flagGrid(this, "Grid2",
                   {QStringLiteral("本地"), QStringLiteral("区域"), QStringLiteral("国内"), QStringLiteral("亚洲"),
                    QStringLiteral("国际")},
                   {1375, 1100}, 6);
  Grid2->move(platform::TwipsPoint(300, 2580));
  section(this, QStringLiteral("ISO认证"), 3780);
  Grid3 = flagGrid(this, "Grid3", {"ISO9000", "ISO14000"}, {1375, 2500}, 2);
  Grid3->move(platform::TwipsPoint(300, 4080));
  // Only Grid1 and Grid2 are filtered, so both ISO columns always show.
  for (int i = 1; i <= 5; ++i) {
    Grid1->setColumnHidden(i, !rules::IsEnabled(book.ProductRules.产品启用, i));
    Grid2->setColumnHidden(i, !rules::IsEnabled(book.MarketRules.市场启用, i));
  }
  for (platform::Grid* grid : {Grid1, Grid2, Grid3}) grid->setFixedSize(grid->sizeHint());
  for (platform::Grid* grid : {Grid1, Grid2, Grid3})
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid](int row, int col) {
      grid->setCurrentCell(row, col);
      Grid_DblClick(grid);
    });

  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("确定"), {6150, 5550, 1100, 420},
                            [this] { Command1_Click(); });
  Command3 = common::Button(this, QStringLiteral("Command3"), QStringLiteral("取消"), {7400, 5550, 1100, 420},
                            [this] { Command3_Click(); });

  营销中心初始化();
}

void sysini4_营销::营销中心初始化() {
  // On a database error the message is shown, loaded_ is false and the flag rows stay empty.
  loaded_ = common::WithDbErrorShown(ctx_, [this] {
    const DevelopmentFlags f = LoadDevelopmentTemplate(ctx_.db());
    for (int i = 0; i < 5; ++i) {
      Grid1->setTextMatrix(1, i + 1, f.products[i] ? kStar : QString());
      Grid2->setTextMatrix(1, i + 1, f.markets[i] ? kStar : QString());
    }
    for (int i = 0; i < 2; ++i) Grid3->setTextMatrix(1, i + 1, f.iso[i] ? kStar : QString());
  });
}

void sysini4_营销::Grid_DblClick(platform::Grid* grid) {
  const int col = grid->currentColumn();
  // A double click on the label column does nothing. On either row of a later column it toggles
  // row 1, since only the column is used.
  if (col < 1) return;
  grid->setTextMatrix(1, col, grid->TextMatrix(1, col).isEmpty() ? kStar : QString());
}

void sysini4_营销::Command1_Click() {
  DevelopmentFlags f;
  for (int i = 0; i < 5; ++i) {
    f.products[i] = Grid1->TextMatrix(1, i + 1) == kStar;
    f.markets[i] = Grid2->TextMatrix(1, i + 1) == kStar;
  }
  for (int i = 0; i < 2; ++i) f.iso[i] = Grid3->TextMatrix(1, i + 1) == kStar;
  try {
    // On false or a database error the page stays open with the toggled flags.
    if (SaveDevelopmentTemplate(ctx_, f)) close();
  } catch (const common::DbError& e) {
    ctx_.messages->show(e.message(), platform::Icon::Critical);
  }
}

}  // namespace instructor
