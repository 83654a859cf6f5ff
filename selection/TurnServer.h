#pragma once
// The instructor's turn server of the order selection: once a second it shows the pool of the
// running release, counts down the turn of the company on turn, ends a turn after a pick or a
// give-up, passes the turn to the next company with picks left, removes companies whose picks are
// used, and empties the pool when the release has no free order left. It is the only writer of
// 剩余选单时间, 时间 and 当前状态 and the only program that deletes pool rows during a release.
#include <QString>
#include <QVector>

#include "selection/FreeOrders.h"
#include "selection/Pool.h"

namespace common {
struct ProgramContext;
}

namespace selection {

struct ServerView {
  bool waiting = true;    // the pool is empty: "等待数据传递" (blue); else "请抓紧时间选单" (red)
  QVector<PoolRow> pool;  // as read at the start of the second
  int lineOnTurn = -1;    // index in pool of the row on turn
  QString company, market, product;  // of the row on turn, kept while the pool is empty
  bool ordersChanged = false;        // the free orders were read again this second
  QVector<OrderCard> orders;         // the free orders of the release in the sort choice
};

inline const QString kWaitingText = QStringLiteral("等待数据传递");
inline const QString kRunningText = QStringLiteral("请抓紧时间选单");

class TurnServer {
 public:
  // year: the working year; turnSeconds: T (选单时间).
  TurnServer(common::ProgramContext& ctx, const QString& year, int turnSeconds);

  // One second of the server, in one transaction.
  const ServerView& tick();
  // A new sort choice lists the free orders again.
  void setSort(SortChoice choice);

  const ServerView& view() const { return view_; }
  const QString& year() const { return year_; }
  SortChoice sort() const { return sort_; }

 private:
  void advanceTurn(const PoolRow& row);
  void reloadOrders();

  common::ProgramContext& ctx_;
  QString year_;
  int turnSeconds_;
  SortChoice sort_ = SortChoice::Total;
  ServerView view_;
  QString shownKey_;  // release, company on turn and its picks when the orders were last read
};

}  // namespace selection
