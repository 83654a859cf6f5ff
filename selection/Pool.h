#pragma once
// The selection pool (市场竞单池) as both sides read it: the rows of the running release in rank
// order, and the row on turn.
#include <QString>
#include <QVector>

#include "common/Database.h"

namespace selection {

inline const QString kOnTurn = QStringLiteral("选中");
inline const QString kSubmitted = QStringLiteral("是");

struct PoolRow {
  int id = 0;
  QString company;
  QString productAds, marketAds, lastSales, defaulted, bankrupt;
  int picks = 0;     // 剩余选单次数
  int timeLeft = 0;  // 剩余选单时间
  QString state;     // 当前状态: "选中" on the row on turn
  QString product, market;
  int turnLength = 0;  // 时间
  QString submitted;   // 主动提交: "是" once the company on turn picked or gave up

  bool onTurn() const { return state == kOnTurn; }
  bool answered() const { return submitted == kSubmitted; }
};

// What a list of free orders was read for: the release, the company on turn and its picks left.
QString TurnKey(const PoolRow& row);

// Every row, by id.
QVector<PoolRow> ReadPool(common::Database& db);
// The read ReadPool makes, for Database::readAhead.
common::StatementCall PoolRead();
// The index of the row on turn, -1 when none.
int RowOnTurn(const QVector<PoolRow>& pool);

// The number of free orders (选择公司 "") of a year, market and product.
int FreeOrderCount(common::Database& db, const QString& year, const QString& market, const QString& product);

}  // namespace selection
