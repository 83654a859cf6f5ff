#include "selection/TurnServer.h"

#include "common/Database.h"
#include "common/ProgramContext.h"

namespace selection {
TurnServer::TurnServer(common::ProgramContext& ctx, const QString& year, int turnSeconds)
    : ctx_(ctx), year_(year), turnSeconds_(turnSeconds) {}

const ServerView& TurnServer::tick() {
  common::Database& db = ctx_.db();
  view_.ordersChanged = false;
  common::Transaction tx(db);
  view_.pool = ReadPool(db);
  view_.lineOnTurn = RowOnTurn(view_.pool);
  if (view_.pool.isEmpty()) {
    view_.waiting = true;
    tx.commit();
    return view_;
  }
  if (view_.lineOnTurn >= 0) {
    const PoolRow& row = view_.pool[view_.lineOnTurn];
    view_.company = row.company;
    view_.market = row.market;
    view_.product = row.product;
  }
  if (FreeOrderCount(db, year_, view_.market, view_.product) == 0) {
    // The release is over, whatever picks the companies still have.
    db.execute(QStringLiteral("delete from 市场竞单池"));
    tx.commit();
    reloadOrders();
    return view_;
  }
  view_.waiting = false;
  if (view_.lineOnTurn >= 0) advanceTurn(view_.pool[view_.lineOnTurn]);
  db.execute(QStringLiteral("delete from 市场竞单池 where 剩余选单次数 <= 0"));
  tx.commit();
  return view_;
}

void TurnServer::advanceTurn(const PoolRow& row) {
  common::Database& db = ctx_.db();
  if (row.timeLeft <= 0) {
    // The next row after this one (by id) that has picks left, from the first row again; it is this
    // row itself when no other has picks.
    QVector<const PoolRow*> withPicks;
    for (const PoolRow& r : view_.pool)
      if (r.picks > 0) withPicks << &r;
    int i = 0;
    while (i < withPicks.size() && withPicks[i]->id != row.id) ++i;
    const int next = withPicks.isEmpty() ? row.id : i < withPicks.size() - 1 ? withPicks[i + 1]->id : withPicks[0]->id;
    db.execute(QStringLiteral("update 市场竞单池 set 剩余选单次数 = 剩余选单次数 - 1, 剩余选单时间 = ?, 时间 = ?, "
                              "主动提交 = '', 当前状态 = '' where id = ?"),
               {turnSeconds_, turnSeconds_, row.id});
    db.execute(QStringLiteral("update 市场竞单池 set 当前状态 = '选中' where id = ?"), {next});
    reloadOrders();
    return;
  }
  // The first second of a turn, or a turn this server has not listed the orders for.
  if (row.turnLength == row.timeLeft || TurnKey(row) != shownKey_) reloadOrders();
  // 主动提交 is read in the statement itself, so an answer written since the pool was read counts.
  db.execute(QStringLiteral("update 市场竞单池 set 剩余选单时间 = case when 主动提交 = '是' then 0 "
                            "else 剩余选单时间 - 1 end where id = ? and 当前状态 = '选中'"),
             {row.id});
}

void TurnServer::setSort(SortChoice choice) {
  sort_ = choice;
  reloadOrders();
}

void TurnServer::reloadOrders() {
  view_.orders = LoadFreeOrders(ctx_.db(), year_, view_.market, view_.product, sort_);
  view_.ordersChanged = true;
  const int line = view_.lineOnTurn;
  shownKey_ = line >= 0 && line < view_.pool.size() ? TurnKey(view_.pool[line]) : QString();
}

}  // namespace selection
