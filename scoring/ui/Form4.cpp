/*
 * Shows the results board in a grid and lets the user export it or open a company's score sheet.
 * Form_Load loads the board into board_, which the export and the row clicks then read, so both
 * act on the board as last loaded.
 */
#include "scoring/ui/Form4.h"

#include <QLabel>
#include <QPushButton>

#include "common/Numbers.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "rules/RuleBook.h"
#include "scoring/ui/GridOfTable.h"
#include "scoring/ui/Score.h"

namespace scoring {

Form4::Form4(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(QStringLiteral("年度经营成果"));
  setFixedSize(platform::TwipsSize(14400, 10560));
  Label8 = common::Label(this, QStringLiteral("Label8"), QStringLiteral("经营成果及市场地位分析展示"),
                         {270, 600, 11000, 700});
  Label8->setFont(common::SongTi(24, true));
  Label8->setAlignment(Qt::AlignCenter);
  btnExp = common::Button(this, QStringLiteral("btnExp"), QStringLiteral("成绩导出"), {11580, 660, 1065, 465},
                          [this] { btnExp_Click(); });
  Grid1 = common::GridControl(this, QStringLiteral("Grid1"), {270, 1590, 13860, 8715});
  Grid1->setWordWrap(true);  // long display names take two lines
  Grid1->setTextElideMode(Qt::ElideNone);
  connect(Grid1, &QTableWidget::cellClicked, this, [this](int row) { Grid1_Click(row); });
  Form_Load();
}

// Messages go through the context's routine when it has one, otherwise through this dialog's own
// boxes.
platform::Messages& Form4::messages() { return ctx_.messages ? *ctx_.messages : dialogs_; }

void Form4::Form_Load() {
  // Only the instructor's program has a working year of its own, and only it exports.
  btnExp->setVisible(!ctx_.CurrentYear.isEmpty());
  common::WithDbErrorShown(ctx_, [this] { 权益展示(); });
}

void Form4::权益展示() {
  board_ = LoadResultsBoard(ctx_, book_.ScoreRules);
  const auto& g = board_.grid;
  const int n = board_.companies, last = board_.totalColumn();
  ShowTable(*Grid1, g, 1, 0);
  // Rows share the grid height less 200 twips: with 6 companies, 8515 / 12 = 709.58 gives 710
  // twips each.
  Grid1->setRowHeightTwipsAll(static_cast<int>(common::RoundHalfEven((8715.0 - 200) / (n + 6))));
  Grid1->setColWidthTwips(0, 1100);
  Grid1->setColWidthTwips(1, 1200);
  // The 2300 twips left out are columns 0 and 1; the other years + 2 columns (起始年, the years, 总分)
  // share the rest, e.g. 11560 / 8 = 1445 for six years.
  const int width = static_cast<int>(common::RoundHalfEven((13860.0 - 2300) / (board_.years + 2)));
  for (int c = 2; c <= last; ++c) Grid1->setColWidthTwips(c, width);
  Grid1->setCellAlignment(0, 0, g.rows() - 1, 0, Qt::AlignCenter);
  if (last >= 2) Grid1->setCellAlignment(0, 2, g.rows() - 1, last, Qt::AlignCenter);
  for (int r = 1; r <= n + 5; ++r) {
    QTableWidgetItem* name = Grid1->item(r, 1);
    if (name) name->setFont(common::SongTi(9));
  }
  // Red only in company rows; leader rows keep their colour.
  if (n > 0) Grid1->setCellForeColor(1, last, n, last, QColor(255, 0, 0));
  if (!board_.skipped.isEmpty())
    messages().show(QStringLiteral("以下数据在成果表中没有位置，未显示：\n") + board_.skipped.join(u'\n'),
                    platform::Icon::Exclamation);
}

void Form4::btnExp_Click() {
  const auto name =
      files->saveFile(this, QString(), ctx_.DataFolder, QStringLiteral("CSV (*.csv)"), QStringLiteral(".csv"));
  // A cancelled dialog and an empty name both end here with the same message.
  if (!name || name->isEmpty()) {  // a cancelled dialog writes nothing
    messages().show(QStringLiteral("文件名称不能为空"), platform::Icon::None, QString());
    return;
  }
  const QString failure = ExportResults(board_, *name);
  if (!failure.isEmpty()) {
    messages().show(QStringLiteral("成绩导出失败：") + failure, platform::Icon::Exclamation);
    return;
  }
  messages().show(platform::NamingFile(QStringLiteral("成绩导出成功"), *name), platform::Icon::Information);
}

void Form4::Grid1_Click(int row) {
  // Only company rows open a sheet; the title and leader rows do nothing.
  if (row < 1 || row > board_.companies) return;
  const QString code = board_.grid.text(row, 0);
  // With a company set for the program, only that company's row opens.
  if (!ctx_.CurrentCompany.isEmpty() && ctx_.CurrentCompany != code) return;
  // Score entries follow board rows, so row r reads scores[r − 1].
  Score sheet(board_.scores.value(row - 1), this);
  openModal(&sheet);
}

}  // namespace scoring
