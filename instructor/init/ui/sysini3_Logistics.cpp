/*
 * Builds the logistics set-up page with three grids: raw-material stock, raw-material orders for
 * quarters 1 and 2, and finished-goods stock, each with five editable item columns. Columns the
 * rule book disables are hidden but still read and written. 物流中心初始化 copies a LogisticsTemplate
 * read from the database into the grids. Command1_Click reads every cell back into one, hands it
 * to SaveLogisticsTemplate and closes only when that returns true.
 */
#include "instructor/init/ui/sysini3_Logistics.h"

#include <QLabel>
#include <QPushButton>

#include "common/ui/Controls.h"
#include "instructor/init/LogisticsSetup.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"

namespace instructor {

using common::Heading;
using common::HeiTi;
using common::Named;
using common::SongTi;

using platform::PlaceTwips;

namespace {

// Row 0 holds the item headers item1 to item5, for example "R1" to "R5", and column 0 holds the
// row labels. One label gives 2 rows and two labels give 3. Only rows 1 and on, columns 1 to 5,
// are editable.
platform::Grid* stockGrid(QWidget* parent, const char* name, const char* item, const QStringList& labels) {
  auto* grid = Named(new platform::Grid(parent), QString::fromUtf8(name));
  const int rows = int(labels.size()) + 1;
  grid->setRows(rows);
  grid->setCols(6);
  grid->setFixedRows(1);
  grid->setFixedCols(1);
  for (int c = 0; c < 6; ++c) grid->setColWidthTwips(c, 1375);
  grid->setRowHeightTwipsAll(460);
  for (int c = 1; c <= 5; ++c) grid->setTextMatrix(0, c, QString::fromUtf8(item) + QString::number(c));
  for (int r = 0; r < labels.size(); ++r) grid->setTextMatrix(r + 1, 0, labels[r]);
  for (int r = 1; r < rows; ++r)
    for (int c = 1; c <= 5; ++c) grid->setCellEditable(r, c, true);
  // Centres every cell from (0,0) to (rows-1, 5), headers included.
  grid->setCellAlignment(0, 0, rows - 1, 5, Qt::AlignCenter);
  grid->setFixedSize(grid->sizeHint());
  return grid;
}

// The numbered section mark and its label.
void section(QWidget* parent, const QString& number, const QString& text, int top) {
  // The number sits in a round-cornered blue square at left 300; the label goes 400 twips to its
  // right and 15 lower so it lines up with the mark.
  auto* mark = new QLabel(number, parent);
  mark->setAlignment(Qt::AlignCenter);
  mark->setFont(HeiTi(11, true));
  mark->setStyleSheet(QStringLiteral("QLabel { color: white; background-color: #2f7dc8; border-radius: 9px; }"));
  mark->setGeometry(platform::TwipsRect(300, top, 285, 285));
  auto* label = new QLabel(text, parent);
  label->setFont(SongTi(10.5, true));
  PlaceTwips(label, 700, top + 15);
}

}  // namespace

sysini3_物流::sysini3_物流(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("sysini3_物流"));
  setWindowTitle(QStringLiteral("物流中心初始化"));
  setFixedSize(platform::TwipsSize(9000, 7200));
  Heading(this, QStringLiteral("物流中心设置"), 300, 150);

  // Each grid starts 360 twips below its section mark: 780 to 1140, 2340 to 2700, 4380 to 4740.
  section(this, QStringLiteral("1"), QStringLiteral("原材料设置"), 780);
  Grid1 = stockGrid(this, "Grid1", "R", {QStringLiteral("数量")});
  Grid1->move(platform::TwipsPoint(300, 1140));
  section(this, QStringLiteral("2"), QStringLiteral("原材料订单"), 2340);
  Grid2 = stockGrid(this, "Grid2", "R", {QStringLiteral("1Q订单"), QStringLiteral("2Q订单")});
  Grid2->move(platform::TwipsPoint(300, 2700));
  section(this, QStringLiteral("3"), QStringLiteral("产成品设置"), 4380);
  Grid3 = stockGrid(this, "Grid3", "P", {QStringLiteral("数量")});
  Grid3->move(platform::TwipsPoint(300, 4740));

  // Only what the rule level enables shows; hidden cells keep their values.
  for (int i = 1; i <= 5; ++i) {
    const bool material = rules::IsEnabled(book.MaterialRules.原材料启用, i);
    Grid1->setColumnHidden(i, !material);
    Grid2->setColumnHidden(i, !material);
    Grid3->setColumnHidden(i, !rules::IsEnabled(book.ProductRules.产品启用, i));
  }
  // The size is fixed again after the hiding, from the size hint taken now, not the one stockGrid
  // took with every column shown.
  for (platform::Grid* grid : {Grid1, Grid2, Grid3}) grid->setFixedSize(grid->sizeHint());

  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("确定"), {6150, 6450, 1100, 420},
                            [this] { Command1_Click(); });
  Command3 = common::Button(this, QStringLiteral("Command3"), QStringLiteral("取消"), {7400, 6450, 1100, 420},
                            [this] { Command3_Click(); });

  物流中心初始化();
}

void sysini3_物流::物流中心初始化() {
  // The read comes before any cell is filled, so on a database error the message is shown, loaded_
  // is false and every value cell stays empty.
  loaded_ = common::WithDbErrorShown(ctx_, [this] {
    const LogisticsTemplate t = LoadLogisticsTemplate(ctx_.db());
    for (int i = 0; i < 5; ++i) {
      // Item i goes to column i+1 because column 0 holds the labels; orders[0] fills the 1Q row
      // and orders[1] the 2Q row.
      Grid1->setTextMatrix(1, i + 1, t.rawStock[i]);
      Grid3->setTextMatrix(1, i + 1, t.productStock[i]);
      Grid2->setTextMatrix(1, i + 1, t.orders[0][i]);
      Grid2->setTextMatrix(2, i + 1, t.orders[1][i]);
    }
  });
}

void sysini3_物流::Command1_Click() {
  // All five columns are read, hidden ones included, so a disabled item's value is saved as it was
  // loaded.
  LogisticsTemplate t;
  for (int i = 0; i < 5; ++i) {
    t.rawStock[i] = Grid1->TextMatrix(1, i + 1);
    t.productStock[i] = Grid3->TextMatrix(1, i + 1);
    t.orders[0][i] = Grid2->TextMatrix(1, i + 1);
    t.orders[1][i] = Grid2->TextMatrix(2, i + 1);
  }
  try {
    // On false or a database error the page stays open with the entered values.
    if (SaveLogisticsTemplate(ctx_, t)) close();
  } catch (const common::DbError& e) {
    ctx_.messages->show(e.message(), platform::Icon::Critical);
  }
}

}  // namespace instructor
