#pragma once
// A team's seat in the order selection: what the team program reads every second (the stop flag,
// the pool, the free orders of the release on turn), when its players may act, and its two writes:
// a pick and a give-up. Both writes count only while the company's own pool row is the one on turn
// (one conditional update, the rows it changed decide), so a late click never ends the next
// company's turn or takes an order out of turn.
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>

#include "selection/FreeOrders.h"
#include "selection/Pool.h"

namespace engine {
struct Engine;
}

namespace selection {

inline const QString kNoOrdersText = QStringLiteral("没有订单");
inline const QString kAllChosenText = QStringLiteral("所有订单选择完毕");

struct SeatView {
  bool finished = false;       // the year's selection is over: nothing was read this second
  bool running = false;        // a second found the meeting not over: "请抓紧时间选单"
  QVector<PoolRow> pool;       // as read this second
  QString market, product;     // of the row on turn
  bool canAct = false;         // the pick and give-up buttons
  bool ordersChanged = false;  // the free orders were read again (the choice is dropped)
  QVector<OrderCard> orders;
  bool covered = true;  // the order area is covered with coverText
  QString coverText = kNoOrdersText;
};

// The orders a company holds in a year with per-product totals.
struct HeldOrders {
  QVector<QStringList> rows;          // 编号, 产品, 数量, 单价, 总额, 账期, 交货期, 市场, ISO
  std::array<int64_t, 5> quantity{};  // P1..P5
  std::array<int64_t, 5> total{};
};
HeldOrders LoadHeldOrders(common::Database& db, const QString& company, const QString& year);

class SelectionSeat {
 public:
  // Opens the seat for the engine's company: its certificates, the turn length and its year (the
  // year of its own quarter counter).
  explicit SelectionSeat(engine::Engine& e);

  // One second of the seat.
  const SeatView& tick();
  // A new sort choice lists the free orders again.
  void setSort(SortChoice choice);

  // 选取此单: the chosen order for the company. Refusals are shown; true when the order is taken.
  bool pick(const OrderCard& chosen);
  // 放弃选单: after the question, the company's remaining picks of this release are given up.
  bool giveUp();

  HeldOrders heldOrders();

  const SeatView& view() const { return view_; }
  const QString& year() const { return year_; }
  const QString& company() const;
  int turnSeconds() const { return turnSeconds_; }
  SortChoice sort() const { return sort_; }

 private:
  void reloadOrders();

  engine::Engine& e_;
  QString year_;
  QString iso9000_, iso14000_;
  int turnSeconds_ = 0;
  SortChoice sort_ = SortChoice::Total;
  SeatView view_;
  QString shownKey_;  // release, company on turn and its picks when the orders were last read
};

}  // namespace selection
