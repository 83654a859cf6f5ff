/*
 * Picks the leader of one market in one year from each company's summed taken orders. It first
 * checks that some balance sheet of that year exists, and it marks a leader that has a default
 * record in that market and year.
 */
#include "scoring/MarketLeader.h"

#include "common/Database.h"
#include "common/Numbers.h"

namespace scoring {

QString MarketLeaderOf(common::Database& db, const QString& market, int year) {
  const QString y = QString::number(year);
  if (db.query(QStringLiteral("select 经营年度 from T资产负债表 where 经营年度 = ? limit 1"), {y}).isEmpty())
    return QString();
  const auto sums = db.query(QStringLiteral("select 选择公司, coalesce(sum(总额), 0) from 市场订单 "
                                            "where 年度 = ? and 市场 = ? and 选择公司 <> '' group by 选择公司"),
                             {y, market});
  QString leader;
  double best = 0;
  bool tied = false;
  // The first row becomes the leader. A larger total replaces it and clears the tie, while an
  // equal total marks a tie. Totals of 50, 80, 80 give no leader, while 80, 80, 90 give the third
  // company.
  for (const auto& row : sums) {
    const double total = common::LeadingNumber(row.value(1));
    if (leader.isEmpty() || total > best) {
      leader = row.value(0);
      best = total;
      tied = false;
    } else if (total == best) {
      tied = true;
    }
  }
  if (leader.isEmpty() || tied) return QString();
  const bool defaulted = !db.query(QStringLiteral("select 公司 from 违约情况 where 年度 = ? and 市场 = ? and 公司 = ? limit 1"),
                                   {y, market, leader})
                              .isEmpty();
  return defaulted ? leader + QStringLiteral("违约\r取消资格") : leader;
}

}  // namespace scoring
