/*
 * Undoes a company's advertising payment of a year. It sums the year's 广告费 expense rows and
 * returns that sum to cash. It then zeroes the year's 广告费 amounts and deletes the expense and
 * journal rows, all four writes under one Transaction.
 */
#include "engine/AdvertisingRefund.h"

#include "common/Database.h"
#include "common/Numbers.h"

namespace engine {

double RefundYearAdvertising(common::Database& db, const QString& company, const QString& year) {
  // 记录费用 is matched on the year's leading number, while 广告费 and 日志 are matched on the year text as
  // given.
  const QVariant numericYear = common::LeadingNumber(year);
  const common::TextRows paid =
      db.query(QStringLiteral("select 费用数量 from 记录费用 where 公司 = ? and 年度 = ? and 费用类型 = '广告费'"),
               {company, numericYear});
  // When nothing was paid, it returns before the transaction opens, so nothing is written.
  if (paid.isEmpty()) return 0;
  // Every payment row of the year is removed below, so every one is refunded.
  double amount = 0;
  // Each 费用数量 counts by the number it begins with.
  for (const common::TextRow& row : paid) amount += common::LeadingNumber(row.value(0));
  common::Transaction tx(db);
  db.execute(QStringLiteral("update 记录现金 set 现金 = 现金 + ? where 公司 = ?"), {amount, company});
  db.execute(QStringLiteral("update 广告费 set P1 = 0, P2 = 0, P3 = 0, P4 = 0, P5 = 0, ISO9000 = 0, ISO14000 = 0 "
                            "where 公司 = ? and 年度 = ?"),
             {company, year});
  db.execute(QStringLiteral("delete from 记录费用 where 公司 = ? and 年度 = ? and 费用类型 = '广告费'"),
             {company, numericYear});
  db.execute(QStringLiteral("delete from 日志 where 公司 = ? and 年度 = ? and 业务类型 = '支付广告费'"),
             {company, year});
  // Commits only after all four writes have run.
  tx.commit();
  return amount;
}

}  // namespace engine
