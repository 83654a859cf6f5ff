/*
 * Reads the selection pool table into PoolRow values with one query ordered by id, turning the
 * pick, time and id columns into ints, and answers the questions both sides ask of it: which row
 * is on turn, which key a list of free orders belongs to, and how many orders of a release are
 * still free.
 */
#include "selection/Pool.h"

#include <cmath>

#include "common/Database.h"
#include "common/Numbers.h"
#include "common/PreparedAhead.h"

namespace selection {
namespace {

// Rounds whatever number LeadingNumber finds in the text to the nearest int.
int Whole(const QString& text) { return static_cast<int>(std::lround(common::LeadingNumber(text))); }

// The column order here must match the indexes r[0]..r[13] in ReadPool; moving or adding a column
// means changing both.
const common::PreparedAhead kReadPool(
    QStringLiteral("select id, 公司, 产品广告费, 市场广告费, 上年销售额, 违约, 破产, 剩余选单次数, "
                   "剩余选单时间, 当前状态, 产品, 市场, 时间, 主动提交 from 市场竞单池 order by id"));

}  // namespace

// For example, market 本地, product P1, company A and 3 picks give "本地|P1|A|3". Because picks is
// part of the key, it changes when a turn passes, even when the same company is on turn again.
QString TurnKey(const PoolRow& row) {
  return row.market + QLatin1Char('|') + row.product + QLatin1Char('|') + row.company + QLatin1Char('|') +
         QString::number(row.picks);
}

// Returns the same statement ReadPool runs, with no arguments.
common::StatementCall PoolRead() { return {kReadPool, {}}; }

QVector<PoolRow> ReadPool(common::Database& db) {
  QVector<PoolRow> pool;
  for (const common::TextRow& r : db.query(kReadPool)) {
    PoolRow row;
    row.id = Whole(r[0]);
    row.company = r[1];
    row.productAds = r[2];
    row.marketAds = r[3];
    row.lastSales = r[4];
    row.defaulted = r[5];
    row.bankrupt = r[6];
    row.picks = Whole(r[7]);
    row.timeLeft = Whole(r[8]);
    row.state = r[9];
    row.product = r[10];
    row.market = r[11];
    row.turnLength = Whole(r[12]);
    row.submitted = r[13];
    pool << row;
  }
  return pool;
}

// The first match wins; an empty pool gives -1.
int RowOnTurn(const QVector<PoolRow>& pool) {
  for (int i = 0; i < pool.size(); ++i)
    if (pool[i].onTurn()) return i;
  return -1;
}

// coalesce counts a null 选择公司 as free, the same as an empty one.
int FreeOrderCount(common::Database& db, const QString& year, const QString& market, const QString& product) {
  return Whole(db.scalar(QStringLiteral("select count(*) from 市场订单 where 年度 = ? and 市场 = ? and 产品 = ? "
                                        "and coalesce(选择公司, '') = ''"),
                         {year, market, product}));
}

}  // namespace selection
