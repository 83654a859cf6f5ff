/*
 * Shows U1's opening stocks and raw-material orders as text and writes them back to every company.
 * The load takes the first row in 序号 order from each stock table, and for each quarter and
 * material it takes the first matching order's quantity. The save parses all twenty fields before
 * it asks or writes, so a field that is no number leaves the database untouched. It then empties
 * and refills the three tables inside one transaction.
 */
#include "instructor/init/LogisticsSetup.h"

#include "common/Numbers.h"
#include "instructor/init/OpeningPosition.h"
#include "instructor/init/SetupCommon.h"

namespace instructor {

LogisticsTemplate LoadLogisticsTemplate(common::Database& db) {
  LogisticsTemplate t;
  const common::TextRows raw = db.query(
      QStringLiteral(
          "select R1库存, R2库存, R3库存, R4库存, R5库存 from 记录原材料 where 公司 = ? order by 序号 limit 1"),
      {kTemplateCompany});
  // Without a stock row the fields stay empty strings, and the save reads those as 0.
  if (!raw.isEmpty())
    for (int i = 0; i < 5; ++i) t.rawStock[i] = raw.front()[i];
  const common::TextRows products = db.query(
      QStringLiteral(
          "select P1库存, P2库存, P3库存, P4库存, P5库存 from 记录产成品 where 公司 = ? order by 序号 limit 1"),
      {kTemplateCompany});
  if (!products.isEmpty())
    for (int i = 0; i < 5; ++i) t.productStock[i] = products.front()[i];
  // Only orders due at 1 or 2 are read. An order due later never appears here, and a save deletes
  // it.
  for (int q = 1; q <= 2; ++q)
    for (int i = 1; i <= 5; ++i)
      t.orders[q - 1][i - 1] = db.scalar(
          QStringLiteral(
              "select 数量 from 原材料业务 where 公司 = ? and 材料名称 = ? and 到期时间 = ? order by 序号 limit 1"),
          {kTemplateCompany, QStringLiteral("R%1").arg(i), q});
  return t;
}

bool SaveLogisticsTemplate(common::ProgramContext& ctx, const LogisticsTemplate& p) {
  // The parsed values are held here, so nothing is written unless every field is a number.
  std::array<double, 5> raw{}, products{};
  std::array<std::array<double, 5>, 2> orders{};
  for (int i = 0; i < 5; ++i) {
    const auto r = TypedNumberOrRefuse(ctx, p.rawStock[i], QStringLiteral("R%1库存").arg(i + 1));
    if (!r) return false;
    raw[i] = *r;
  }
  for (int i = 0; i < 5; ++i) {
    const auto v = TypedNumberOrRefuse(ctx, p.productStock[i], QStringLiteral("P%1库存").arg(i + 1));
    if (!v) return false;
    products[i] = *v;
  }
  for (int q = 0; q < 2; ++q)
    for (int i = 0; i < 5; ++i) {
      const auto v = TypedNumberOrRefuse(ctx, p.orders[q][i], QStringLiteral("%1Q订单R%2").arg(q + 1).arg(i + 1));
      if (!v) return false;
      orders[q][i] = *v;
    }
  // The rewrite question comes after parsing, so a field that fails to parse never triggers it.
  if (!ConfirmTemplateRewrite(ctx)) return false;

  common::Database& db = ctx.db();
  const int n = ctx.CompanyCount;
  common::Transaction transaction(db);
  // None of the deletes has a company condition, so rows of companies beyond CompanyCount are
  // removed too and not written again.
  db.execute(QStringLiteral("delete from 记录原材料"));
  for (int j = 1; j <= n; ++j)
    db.insertRow(QStringLiteral("记录原材料"), {CompanyCode(j), raw[0], raw[1], raw[2], raw[3], raw[4]});
  db.execute(QStringLiteral("delete from 记录产成品"));
  for (int j = 1; j <= n; ++j)
    db.insertRow(QStringLiteral("记录产成品"),
                 {CompanyCode(j), products[0], products[1], products[2], products[3], products[4]});
  db.execute(QStringLiteral("delete from 原材料业务"));
  // A cell of 0 or less writes no order. For example, 1Q订单R2 = 3 gives each company one R2 order
  // of quantity "3", ordered at 0 and due at 1.
  for (int q = 1; q <= 2; ++q)
    for (int i = 1; i <= 5; ++i)
      if (orders[q - 1][i - 1] > 0)
        for (int j = 1; j <= n; ++j)
          db.insertRow(QStringLiteral("原材料业务"), {CompanyCode(j), QStringLiteral("R%1").arg(i),
                                                      common::FormatNumber(orders[q - 1][i - 1]), "0", q, "0", ""});
  transaction.commit();
  ctx.messages->show(kLogisticsSaved, platform::Icon::Information);
  return true;
}

}  // namespace instructor
