/*
 * Gives QTableWidget the flex-grid interface by keeping an item in every cell. styleCell derives
 * each item's background and flags from the fixed row and column counts and two private data
 * roles. Resizing fills gaps through fillCells, and changing the fixed counts restyles every cell.
 * Format setters write the item or a role, then restyle that cell. Block setters route each cell
 * of a clipped rectangle through the single-cell setter. Twips become pixels on setting and are
 * converted back on reading.
 */
#include "platform/ui/Grid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

#include "platform/ui/Twips.h"

namespace platform {
namespace {

// Formats set by the window, kept apart from what the grid draws so that a cell that becomes fixed
// or ordinary again is drawn right.
constexpr int kBackRole = Qt::UserRole + 101;      // QColor set by setCellBackColor
// The roles hold what the window asked for; styleCell combines them with the fixed state to get
// the drawn background and flags.
constexpr int kEditableRole = Qt::UserRole + 102;  // bool set by setCellEditable

// Example: with 15 twips per pixel, as the header states, 20 pixels read back as 300 twips.
int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace

Grid::Grid(QWidget* parent) : QTableWidget(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // A minimum of 0 lets width and height setters shrink a section to nothing, hiding it.
  horizontalHeader()->setMinimumSectionSize(0);
  verticalHeader()->setMinimumSectionSize(0);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setWordWrap(false);
}

// Every accessor goes through this bounds check, so out-of-range calls do nothing or return
// defaults.
QTableWidgetItem* Grid::cell(int row, int col) const { return inside(row, col) ? item(row, col) : nullptr; }

void Grid::styleCell(int row, int col) {
  QTableWidgetItem* it = item(row, col);
  if (!it) return;
  const bool fixed = isFixed(row, col);
  const QVariant back = it->data(kBackRole);
  // A colour set through setCellBackColor wins over the fixed or ordinary default, so a fixed cell
  // keeps its own colour.
  it->setBackground(
      QBrush(back.isValid() ? back.value<QColor>() : (fixed ? DefaultFixedBackColor() : DefaultBackColor())));
  Qt::ItemFlags flags = Qt::ItemIsEnabled;
  // Fixed cells are only enabled: never selectable, and never editable even when the editable role
  // is true.
  if (!fixed) {
    flags |= Qt::ItemIsSelectable;
    if (it->data(kEditableRole).toBool()) flags |= Qt::ItemIsEditable;
  }
  it->setFlags(flags);
}

void Grid::fillCells() {
  for (int r = 0; r < rowCount(); ++r) {
    for (int c = 0; c < columnCount(); ++c) {
      // Existing items are kept, so growing keeps their text and format; only gaps get new items
      // with the default format.
      if (item(r, c)) continue;
      auto* it = new QTableWidgetItem;
      it->setTextAlignment(DefaultAlignment());
      it->setForeground(DefaultForeColor());
      setItem(r, c, it);
      styleCell(r, c);
    }
  }
}

void Grid::restyleAll() {
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c) styleCell(r, c);
}

void Grid::setRows(int rows) {
  const int before = rowCount();
  setRowCount(std::max(0, rows));
  // Only the rows added now get the height set for all rows; with rowHeightTwips_ at 0 they keep
  // Qt's default.
  if (rowHeightTwips_ > 0)
    for (int r = before; r < rowCount(); ++r) QTableWidget::setRowHeight(r, TwipsToPixels(rowHeightTwips_));
  fillCells();
  updateGeometry();
}

void Grid::setCols(int cols) {
  setColumnCount(std::max(0, cols));
  fillCells();
  updateGeometry();
}

void Grid::setFixedRows(int rows) {
  // A negative count becomes 0, and every cell is restyled because any cell may change between
  // fixed and ordinary.
  fixedRows_ = std::max(0, rows);
  restyleAll();
}

void Grid::setFixedCols(int cols) {
  fixedCols_ = std::max(0, cols);
  restyleAll();
}

QString Grid::TextMatrix(int row, int col) const {
  const QTableWidgetItem* it = cell(row, col);
  return it ? it->text() : QString();
}

void Grid::setTextMatrix(int row, int col, const QString& text) {
  if (QTableWidgetItem* it = cell(row, col)) it->setText(text);
}

void Grid::setColWidthTwips(int col, int twips) {
  if (col < 0 || col >= columnCount()) return;
  setColumnWidth(col, TwipsToPixels(std::max(0, twips)));
  updateGeometry();
}

int Grid::ColWidthTwips(int col) const { return PixelsToTwips(columnWidth(col)); }

void Grid::setRowHeightTwips(int row, int twips) {
  if (row < 0 || row >= rowCount()) return;
  QTableWidget::setRowHeight(row, TwipsToPixels(std::max(0, twips)));
  updateGeometry();
}

void Grid::setRowHeightTwipsAll(int twips) {
  rowHeightTwips_ = std::max(0, twips);
  // The default section size covers rows created later; the loop resizes the rows that exist.
  verticalHeader()->setDefaultSectionSize(TwipsToPixels(rowHeightTwips_));
  for (int r = 0; r < rowCount(); ++r) QTableWidget::setRowHeight(r, TwipsToPixels(rowHeightTwips_));
  updateGeometry();
}

int Grid::RowHeightTwips(int row) const { return PixelsToTwips(rowHeight(row)); }

template <typename F>
void Grid::forBlock(int r1, int c1, int r2, int c2, F f) {
  // Corners may come in either order and are clipped to the grid: (5,1)-(2,3) in a 4 x 4 grid
  // visits rows 2..3 and columns 1..3.
  for (int r = std::max(0, std::min(r1, r2)); r <= std::min(rowCount() - 1, std::max(r1, r2)); ++r)
    for (int c = std::max(0, std::min(c1, c2)); c <= std::min(columnCount() - 1, std::max(c1, c2)); ++c) f(r, c);
}

void Grid::setCellAlignment(int row, int col, Qt::Alignment alignment) {
  if (QTableWidgetItem* it = cell(row, col)) it->setTextAlignment(alignment);
}

void Grid::setCellAlignment(int r1, int c1, int r2, int c2, Qt::Alignment alignment) {
  forBlock(r1, c1, r2, c2, [&](int r, int c) { setCellAlignment(r, c, alignment); });
}

Qt::Alignment Grid::CellAlignment(int row, int col) const {
  const QTableWidgetItem* it = cell(row, col);
  return it ? Qt::Alignment(it->textAlignment()) : DefaultAlignment();
}

void Grid::setCellBackColor(int row, int col, const QColor& color) {
  if (QTableWidgetItem* it = cell(row, col)) {
    it->setData(kBackRole, color);
    styleCell(row, col);
  }
}

void Grid::setCellBackColor(int r1, int c1, int r2, int c2, const QColor& color) {
  forBlock(r1, c1, r2, c2, [&](int r, int c) { setCellBackColor(r, c, color); });
}

QColor Grid::CellBackColor(int row, int col) const {
  const QTableWidgetItem* it = cell(row, col);
  // Reads the drawn brush, so a fixed cell without its own colour reports DefaultFixedBackColor.
  return it ? it->background().color() : QColor();
}

void Grid::setCellForeColor(int row, int col, const QColor& color) {
  if (QTableWidgetItem* it = cell(row, col)) it->setForeground(color);
}

void Grid::setCellForeColor(int r1, int c1, int r2, int c2, const QColor& color) {
  forBlock(r1, c1, r2, c2, [&](int r, int c) { setCellForeColor(r, c, color); });
}

QColor Grid::CellForeColor(int row, int col) const {
  const QTableWidgetItem* it = cell(row, col);
  return it ? it->foreground().color() : QColor();
}

void Grid::setCellFontBold(int row, int col, bool bold) {
  if (QTableWidgetItem* it = cell(row, col)) {
    QFont f = it->font();
    f.setBold(bold);
    it->setFont(f);
  }
}

void Grid::setCellFontBold(int r1, int c1, int r2, int c2, bool bold) {
  forBlock(r1, c1, r2, c2, [&](int r, int c) { setCellFontBold(r, c, bold); });
}

bool Grid::CellFontBold(int row, int col) const {
  const QTableWidgetItem* it = cell(row, col);
  return it && it->font().bold();
}

void Grid::setMergeCells(int row, int col, int rowSpan, int colSpan) {
  if (!inside(row, col)) return;
  // Spans are clamped to fit: at row 8 of 10 rows a span of 5 becomes 2, and 0 or less becomes 1.
  rowSpan = std::clamp(rowSpan, 1, rowCount() - row);
  colSpan = std::clamp(colSpan, 1, columnCount() - col);
  if (rowSpan == 1 && colSpan == 1 && this->rowSpan(row, col) == 1 && columnSpan(row, col) == 1) return;
  setSpan(row, col, rowSpan, colSpan);
}

void Grid::setCellEditable(int row, int col, bool editable) {
  if (QTableWidgetItem* it = cell(row, col)) {
    it->setData(kEditableRole, editable);
    styleCell(row, col);
  }
}

bool Grid::CellEditable(int row, int col) const {
  const QTableWidgetItem* it = cell(row, col);
  // Reads the flag styleCell set, so a fixed cell reports false even if it is marked editable.
  return it && (it->flags() & Qt::ItemIsEditable);
}

void Grid::Clear() {
  // Spans go first, then each item loses its text and formats; clearing the roles lets styleCell
  // fall back to the defaults.
  clearSpans();
  for (int r = 0; r < rowCount(); ++r) {
    for (int c = 0; c < columnCount(); ++c) {
      QTableWidgetItem* it = item(r, c);
      if (!it) continue;
      it->setText(QString());
      it->setData(kBackRole, QVariant());
      it->setData(kEditableRole, QVariant());
      it->setTextAlignment(DefaultAlignment());
      it->setForeground(DefaultForeColor());
      it->setData(Qt::FontRole, QVariant());
      styleCell(r, c);
    }
  }
}

QSize Grid::sizeHint() const {
  // Sums every column width and row height plus the frame on both sides; the hidden headers add
  // nothing.
  int width = 2 * frameWidth();
  for (int c = 0; c < columnCount(); ++c) width += columnWidth(c);
  int height = 2 * frameWidth();
  for (int r = 0; r < rowCount(); ++r) height += rowHeight(r);
  return {width, height};
}

}  // namespace platform
