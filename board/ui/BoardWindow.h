#pragma once
// The company board window of the three layouts (form names godesk, godeskXq, godeskZv): one
// class, its geometry and drawing taken from the layout's table. It shows one company's board, read
// afresh on every activation, in view-only mode "基本" or interactive mode "动推"; in the latter the
// area of the current step blinks and a click on any step area or line asks the program's step
// dispatcher (through the Desk, form "BoardDispatch") to open the step's dialog.
//
// The board reads through its own BoardContext and never changes the program's company, time or
// step.
#include <QDialog>
#include <QHash>
#include <QVector>
#include <functional>

#include "board/BoardContext.h"
#include "board/BoardSnapshot.h"
#include "board/MoneyAreas.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
namespace common {
class Desk;
struct ProgramContext;
}  // namespace common
namespace platform {
class Grid;
}
namespace rules {
struct RuleBook;
}

namespace board {

class BoardFrame;
struct BoardLayoutTable;
struct DetailList;
struct LineSlot;
struct BoardReading;
class ucProductionLine;

class BoardWindow : public QDialog {
  Q_OBJECT

 public:
  // The program's advance operation: true once the step engine has run (the board then redraws);
  // it updates the board's context to the company's new step and time. Unset it answers false, as
  // in coachdesk, whose board never offers it.
  using AdvanceOperation = std::function<bool(BoardContext& board)>;

  BoardWindow(common::ProgramContext& ctx, const rules::RuleBook& book, common::Desk& desk, BoardLayout layout,
              const BoardContext& board, QWidget* parent = nullptr);
  ~BoardWindow() override;

  AdvanceOperation advance;

  void Form_Load();
  void Form_Activate();   // redraws every area from the database
  void Timer5_Timer();    // one tick of the blinking frame
  void Command1_Click();  // advance
  void Label2_Click();    // closes the detail list
  void S激活框_Click(int area);
  void LineClick();
  void cbo厂房_Click(int k);
  void 显示细节(MoneyArea area, int slot);
  void 订单细节(int product);  // layout Xq: the open orders of P1..P5
  void ShowFactories();        // refills the choosers (after a factory deal)
  void ShowTaskStrip();

  const BoardContext& boardContext() const { return board_; }
  bool adDone() const { return adDone_; }  // layout Zv: the company's advertising is in
  void setAdDone(bool done) { adDone_ = done; }
  int blinkCounter() const { return blinkCounter_; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildPanels();
  void buildTaskControls();
  void buildFactoryControls();
  void buildStepAreas();
  void stack();
  QLabel* figure(const QString& name) const;
  void setFigure(const QString& name, const QString& text, bool shown);
  void setPicture(const QString& name, bool shown);
  void showReading();  // reads the board; a DbError goes to the caller
  void showReading(const BoardReading& r);
  void showLines(int k);
  void drawLine(const LineSlot& line);
  void resetSlots(int from);
  void fillDetail(const DetailList& list);

  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
  common::Desk& desk_;
  const BoardLayoutTable& table_;
  BoardContext board_;
  bool adDone_ = false;
  int blinkCounter_ = 0;

  QHash<QString, QLabel*> figures_;  // every label and picture of the panels, by name
  QVector<QLabel*> areas_;           // S激活框
  QVector<BoardFrame*> frames_;      // S红框
  QLabel* Image50 = nullptr;
  QLabel* Image2 = nullptr;  // the cover of 基本 mode
  QWidget* Picture1 = nullptr;
  QPushButton* Command1 = nullptr;
  platform::Grid* taskGrid1 = nullptr;
  QLabel* S公司 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* v任务板年度 = nullptr;
  QLabel* v任务板季度 = nullptr;
  QGroupBox* Frame1 = nullptr;
  platform::Grid* Grid1 = nullptr;
  QComboBox* cbo厂房[2] = {nullptr, nullptr};
  QVector<ucProductionLine*> lines_;
  QTimer* Timer5 = nullptr;
};

}  // namespace board
