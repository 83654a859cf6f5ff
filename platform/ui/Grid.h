#pragma once
// The grid control of every table on screen: a QTableWidget addressed like the flex grids the window
// layouts are written for. Cells are named by (row, column) from 0; the first FixedRows rows and
// FixedCols columns are ordinary cells drawn as fixed (grey, not selectable, never editable); Qt's
// own header sections stay hidden. Widths and heights are given in twips. Every cell always exists,
// so TextMatrix of any cell inside Rows x Cols answers (an empty text until it is set).
#include <QColor>
#include <QString>
#include <QTableWidget>

namespace platform {

class Grid : public QTableWidget {
  Q_OBJECT

 public:
  explicit Grid(QWidget* parent = nullptr);

  // Size. New cells are empty with the default format; cells that stay keep text and format.
  int Rows() const { return rowCount(); }
  int Cols() const { return columnCount(); }
  void setRows(int rows);
  void setCols(int cols);
  int FixedRows() const { return fixedRows_; }
  int FixedCols() const { return fixedCols_; }
  void setFixedRows(int rows);
  void setFixedCols(int cols);

  // Text of a cell; "" outside the grid. Setting a cell outside the grid does nothing.
  QString TextMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const QString& text);

  // Widths and heights in twips (15 twips = 1 pixel).
  // (Named apart from QTableView's pixel setters, which they use.)
  void setColWidthTwips(int col, int twips);
  int ColWidthTwips(int col) const;
  void setRowHeightTwips(int row, int twips);
  void setRowHeightTwipsAll(int twips);  // every row, those added later included
  int RowHeightTwips(int row) const;

  // Format of one cell, or of a block of cells (rows r1..r2, columns c1..c2, inclusive).
  void setCellAlignment(int row, int col, Qt::Alignment alignment);
  void setCellAlignment(int r1, int c1, int r2, int c2, Qt::Alignment alignment);
  Qt::Alignment CellAlignment(int row, int col) const;
  void setCellBackColor(int row, int col, const QColor& color);
  void setCellBackColor(int r1, int c1, int r2, int c2, const QColor& color);
  QColor CellBackColor(int row, int col) const;  // the colour the cell is drawn on
  void setCellForeColor(int row, int col, const QColor& color);
  void setCellForeColor(int r1, int c1, int r2, int c2, const QColor& color);
  QColor CellForeColor(int row, int col) const;
  void setCellFontBold(int row, int col, bool bold);
  void setCellFontBold(int r1, int c1, int r2, int c2, bool bold);
  bool CellFontBold(int row, int col) const;

  // Cells joined into one (the text of the top-left cell shows); a span of 1 x 1 splits them again.
  void setMergeCells(int row, int col, int rowSpan, int colSpan);

  // Whether a person may type into a non-fixed cell (default: no cell is editable).
  void setCellEditable(int row, int col, bool editable);
  bool CellEditable(int row, int col) const;

  // Empties every cell and drops every format (alignment, colours, bold, merges, editability);
  // keeps the size, the fixed rows and columns, widths and heights.
  void Clear();

  // The size the grid needs to show every cell without scroll bars.
  QSize sizeHint() const override;

  // The colours and alignment cells have until a format is set.
  static QColor DefaultBackColor() { return QColor(255, 255, 255); }
  static QColor DefaultFixedBackColor() { return QColor(212, 208, 200); }
  static QColor DefaultForeColor() { return QColor(0, 0, 0); }
  static Qt::Alignment DefaultAlignment() { return Qt::AlignLeft | Qt::AlignVCenter; }

 private:
  QTableWidgetItem* cell(int row, int col) const;
  bool inside(int row, int col) const { return row >= 0 && col >= 0 && row < rowCount() && col < columnCount(); }
  bool isFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }
  void fillCells();                  // creates the missing items
  void styleCell(int row, int col);  // applies fixed/normal look and flags to one item
  void restyleAll();
  template <typename F>
  void forBlock(int r1, int c1, int r2, int c2, F f);

  int fixedRows_ = 0;
  int fixedCols_ = 0;
  int rowHeightTwips_ = 0;  // 0: Qt's default height
};

}  // namespace platform
