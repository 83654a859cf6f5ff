#pragma once
// The three board drawings as data: the window, its twelve step areas with their red frames, the
// task controls, the factory choosers, the ten line slots and the panels of figures. The board
// window places every control from this table and paints the board from the same table, so each
// label and frame sits on what is drawn. All places in twips (left, top, width, height).
#include <QPair>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

#include "board/BoardContext.h"
#include "common/ui/Controls.h"

namespace board {

struct StepAreaPlace {
  QString tag;              // what the area holds ("市场开拓", "生产管理", ...)
  common::Twips area;       // the click target
  common::Twips frame;      // the red frame
  bool oval = false;        // the 财务报表 frame
  bool square = false;      // square corners (else rounded)
  int borderWidth = 5;      // pixels
  bool belowCover = false;  // in 基本 mode the cover lies above it
};

// A row of a panel: a caption drawn at its left, an optional picture over that caption, and one
// figure label per column ("" leaves the cell empty).
struct PanelRow {
  QString caption;
  QString image;
  QStringList labels;
  QStringList cellCaptions;  // optional: a caption drawn in the upper part of each cell
};

// A panel of figures drawn on the board: a caption band, optional column headers (each with an
// optional picture over it) and rows of figure cells.
struct Panel {
  QString caption;
  common::Twips place;
  QStringList headers;
  QStringList headerImages;
  QVector<PanelRow> rows;
  int captionWidth = 0;  // width of the row caption column; 0: none
};

struct BoardLayoutTable {
  BoardLayout layout;
  QString formName;  // "godesk", "godeskXq", "godeskZv"
  QString caption;
  int width = 0, height = 0;
  std::array<StepAreaPlace, 12> areas;
  common::Twips mark;  // Image50, the 财务报表 marker

  // Task controls: Kx and Xq have a task panel (Picture1) holding the grid, the advance button,
  // the company code and the year and quarter; Zv has them on the window in one row.
  bool taskPanel = true;
  common::Twips picture1, taskGrid, command1, company, yearQuarter, year, quarter, label4;
  common::Twips frame1;  // the detail list; width 0: the layout has none

  std::array<common::Twips, 2> choosers;
  std::array<common::Twips, 2> factoryMarks;     // S大厂房, S小厂房
  std::array<common::Twips, 2> factoryPrices;    // S大厂房购置费, S小厂房购置费
  common::Twips bigFactoryBox, smallFactoryBox;  // drawn around each group of line slots
  std::array<common::Twips, 10> lines;
  std::array<common::Twips, 10> netValues;  // S净值
  std::array<common::Twips, 10> products;   // S产品

  QVector<Panel> panels;
  // The labels that lie above the cover in 基本 mode besides the areas (the clickable slot labels).
  QStringList clickableLabels;
};

const BoardLayoutTable& LayoutTable(BoardLayout layout);

// Where the parts of a panel lie, in pixels: its caption band, header cells, row captions and the
// cells of its figure labels (by label name; cells without a label are listed with an empty name).
struct PanelGeometry {
  QRect band;
  QVector<QPair<QString, QRect>> headers, headerImages, rowCaptions, rowImages, cellCaptions, cells;
};
PanelGeometry GeometryOf(const Panel& panel);
// The layout a form name stands for ("godesk" Kx, "godeskXq" Xq, "godeskZv" Zv).
bool LayoutOfForm(const QString& form, BoardLayout* layout);

}  // namespace board
