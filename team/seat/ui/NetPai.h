#pragma once
// NetPai ("订单竞拍"): the team's seat in the order auction. It shows the auction orders of the
// running auction, the orders this company has won and the seconds left in the round; a click on a
// running auction order fills the bid panel (price, delivery, payment) and 确定 places the bid. The
// seat follows the instructor's rounds once a second and closes when the auction is over. A second
// that finds the server away shows no box: the status line says it until the server answers. What
// the lists show comes from one read (AuctionSeatView): a reload that fails leaves them as they were,
// and the next second tries it again whole.
#include <QDialog>

#include <memory>

#include "selection/AuctionSeat.h"
#include "selection/SecondGuard.h"
#include "selection/ui/StatusLine.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
namespace common {
struct ProgramContext;
}
namespace platform {
class Grid;
}
namespace rules {
struct RuleBook;
}

namespace team {

class NetPai : public QDialog {
 public:
  NetPai(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  void Form_Load();
  void 触发更新(const selection::AuctionSeatView& view);
  void 表格1初始化();
  void 表格1数据装载(const selection::AuctionSeatView& view);
  void 表格2初始化();
  void 表格2数据装载(const selection::AuctionSeatView& view);
  void Grid1_Click();
  void Timer2_Timer();
  void VistaButton1_Click();

  platform::Grid* Grid1;
  platform::Grid* Grid2;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* v时间显示标签;
  QGroupBox* Frame1;
  QLabel *JP订单号, *JP市场, *JP产品, *JP数量, *JPISO;
  QComboBox *Combo1, *Combo2, *Combo3;
  QPushButton* VistaButton1;
  QTimer* Timer2;

 private:
  void clearPanel();
  void highlight(int row);

  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
  QVector<selection::AuctionOrder> orders_;  // the rows of Grid1, from row 1
  selection::AuctionRoundWatch watch_;
  selection::SecondGuard guard_;
  std::unique_ptr<selection::StatusLine> status_;  // Label2
  int chosenRow_ = 0;  // the Grid1 row in the bid panel; 0 when none
};

}  // namespace team
