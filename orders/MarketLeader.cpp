#include "orders/MarketLeader.h"

#include "common/Database.h"

namespace orders {

QString MarketLeaderOf(common::Database& db, const QString& market, const QString& year) {
  if (db.query(QStringLiteral("select 经营年度 from T资产负债表 where 经营年度 = ? limit 1"), {year}).isEmpty())
    return {};
  // The two highest totals are enough to see a tie at the top; the company number only makes the
  // order of the rows stable.
  const common::TextRows top =
      db.query(QStringLiteral("select 选择公司, sum(总额) from 市场订单 where 年度 = ? and 市场 = ? and 选择公司 <> '' "
                              "group by 选择公司 order by sum(总额) desc, 选择公司 limit 2"),
               {year, market});
  if (top.isEmpty()) return {};
  if (top.size() == 2 && top[0].value(1) == top[1].value(1)) return {};
  const QString leader = top[0].value(0);
  const bool defaulted =
      !db.query(QStringLiteral("select 公司 from 违约情况 where 年度 = ? and 市场 = ? and 公司 = ? limit 1"),
                {year, market, leader})
           .isEmpty();
  return defaulted ? leader + kDisqualifiedMark : leader;
}

}  // namespace orders
