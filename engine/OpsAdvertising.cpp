/*
 * Holds the team's advertising and order-selection writes. PlaceAdvertising parses and
 * range-checks a 5×5 amount grid before touching the database, then pays it, stores it and gives
 * the company its submission place in one transaction. PickMarketOrder first ends the company's
 * turn through MarkPoolSubmitted, then claims the order with one guarded update. When that claims
 * nothing, it works out the refusal with OrderIsoLabel and CompanyCertificateRefusal. Both return
 * refusal text instead of showing anything.
 */
#include "engine/OpsAdvertising.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/Ledger.h"
#include "common/Numbers.h"
#include "common/TimeCounter.h"
#include "statements/Getters.h"

namespace engine {
namespace {

// True for values from −32768 to 32767, the range of the int16_t cells.
bool Fits16(double v) { return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max(); }

}  // namespace

QString PlaceAdvertising(Engine& e, const QString& argument) {
  common::ProgramContext& ctx = e.ctx;
  common::Database& db = e.db();
  const QString malformed = QStringLiteral("广告费数据不完整，必须是5个市场各5个产品的金额！");
  const QString outOfRange = QStringLiteral("广告费金额超出范围！");

  // amounts[i][k]: market i + 1, product k + 1, each the whole part of the number it begins with.
  const QStringList groups = argument.split(QLatin1Char(':'));
  if (groups.size() != 5) return malformed;
  int16_t amounts[5][5];
  int16_t sums[5] = {0, 0, 0, 0, 0};
  double total = 0;
  for (int i = 0; i < 5; ++i) {
    const QStringList elements = groups[i].split(QLatin1Char(','));
    if (elements.size() != 5) return malformed;
    for (int k = 0; k < 5; ++k) {
      // Only the whole part counts: an element 12.7 stores 12.
      const double amount = std::floor(common::LeadingNumber(elements[k]));
      // The range check runs before the sign check, so −40000 is refused as out of range rather
      // than as negative. sums[k] totals product k over the markets, so 20000 for P1 in two
      // markets fails at the second.
      if (!Fits16(amount) || !Fits16(sums[k] + amount)) return outOfRange;
      if (amount < 0) return QStringLiteral("广告费不能为负数！");
      amounts[i][k] = static_cast<int16_t>(amount);
      sums[k] = static_cast<int16_t>(sums[k] + amount);
      total += amount;
    }
  }

  common::Transaction transaction(db);
  // Cash is read inside the transaction; a refusal here returns before commit and before any
  // write.
  if (statements::GetCash(db, ctx.CurrentCompany) < total) return QStringLiteral("现金数量不足，必须紧急筹资！");
  // Setting the selection's stop flag first takes the lock of its single row, so submissions of
  // several companies at the same moment take their places in the order one after another.
  db.execute(QStringLiteral("update 市场竞单辅助 set 停止指令 = '0'"));
  const QString year = QString::number(common::YearOfTime(ctx.CurrentTime));
  for (int i = 0; i < 5; ++i)
    db.execute(QStringLiteral("update 广告费 set P1 = ?, P2 = ?, P3 = ?, P4 = ?, P5 = ? "
                              "where 市场 = ? and 公司 = ? and 年度 = ?"),
               {amounts[i][0], amounts[i][1], amounts[i][2], amounts[i][3], amounts[i][4], ctx.MarketNames.value(i + 1),
                ctx.CurrentCompany, year});
  // The largest nonzero 广告投递时间 so far. An empty answer makes m 1, so the first submitter gets 2
  // here and 1 in 广告_投放时间; the next, with m 2, gets 3 and 2.
  const QString largest =
      db.scalar(QStringLiteral("select max(广告投递时间) from 公司业务标志信息 where 广告投递时间 <> 0"));
  const double m = largest.isEmpty() ? 1 : common::LeadingNumber(largest);
  db.execute(QStringLiteral("update 公司业务标志信息 set 广告标志 = '1', 广告投递时间 = ? where 公司名称 = ?"),
             {m + 1, ctx.CurrentCompany});
  db.execute(QStringLiteral("update 广告_投放时间 set 广告投放次序 = ? where 公司 = ?"), {m, ctx.CurrentCompany});
  common::UpdateCash(ctx, QStringLiteral("-"), total);
  // One 广告费 expense row for the whole total, the kind of row RefundYearAdvertising sums and
  // deletes.
  common::RecordExpense(ctx, QStringLiteral("广告费"), total, QString());
  for (int k = 0; k < 5; ++k) {
    // One journal row per product, and only for products whose total over the five markets is
    // above 0.
    if (sums[k] <= 0) continue;
    const QString product = QStringLiteral("P") + QString::number(k + 1);
    const QString sum = QString::number(sums[k]);
    common::WriteBusinessLog(ctx, {.业务类型 = QStringLiteral("支付广告费"),
                                   .数量 = sum,
                                   .业务代号 = product,
                                   .收付类型 = QStringLiteral("付"),
                                   .摘要 = QStringLiteral("支付") + product + QStringLiteral("广告费") + sum,
                                   .TB = QStringLiteral("C"),
                                   .TC = sum,
                                   .TF = QStringLiteral("广告业务")});
  }
  transaction.commit();
  return {};
}

bool OrdersReleased(Engine& e) {
  // The count comes back as text and is compared with "0".
  return e.db().scalar(QStringLiteral("select count(*) from 公司业务标志信息 where 放单标志 = '1'")) !=
         QStringLiteral("0");
}

bool MarkPoolSubmitted(Engine& e) {
  // Rows already marked 是 do not match, so a second call in the same turn updates nothing and
  // answers false.
  return e.db().execute(QStringLiteral("update 市场竞单池 set 主动提交 = '是' "
                                       "where 当前状态 = '选中' and 公司 = ? and coalesce(主动提交, '') <> '是'"),
                        {e.ctx.CurrentCompany}) > 0;
}

QString OrderIsoLabel(const QString& iso9000, const QString& iso14000) {
  const bool nine = iso9000 == QLatin1String("1");
  const bool fourteen = iso14000 == QLatin1String("1");
  if (nine && fourteen) return QStringLiteral("9K+14K");
  // The other flag must be empty, not merely other than "1": 条件2 "1" with 条件3 "0" gives "".
  if (nine && iso14000.isEmpty()) return QStringLiteral("9K");
  if (fourteen && iso9000.isEmpty()) return QStringLiteral("14K");
  return {};
}

QString CertificateRefusal(const QString& label, bool has9000, bool has14000) {
  if (label == QLatin1String("9K") && !has9000) return QStringLiteral("你尚未取得ISO9000认证，不能选择此单");
  if (label == QLatin1String("14K") && !has14000) return QStringLiteral("你尚未取得ISO14000认证，不能选择此单");
  if (label == QLatin1String("9K+14K") && !(has9000 && has14000))
    return QStringLiteral("本单需要ISO9000和14000的双认证，你公司尚未取得！");
  return {};
}

QString CompanyCertificateRefusal(common::Database& db, const QString& company, const QString& label) {
  // An empty label asks for nothing, so the database is not read.
  if (label.isEmpty()) return {};
  const common::TextRow held =
      db.query(QStringLiteral("select ISO9000, ISO14000 from 记录研发 where 公司 = ? order by 序号 limit 1"), {company})
          .value(0);
  return CertificateRefusal(label, held.value(0) == QLatin1String("1"), held.value(1) == QLatin1String("1"));
}

OrderPick PickMarketOrder(Engine& e, const QString& orderNumber) {
  common::Database& db = e.db();
  common::Transaction transaction(db);
  // Ending the turn comes first; when it fails, the function returns before commit and the order
  // is not touched.
  if (!MarkPoolSubmitted(e)) return {false, QStringLiteral("本公司的选单时间已过，未能选单！")};
  if (orderNumber.isEmpty()) {
    // An empty order number commits only the end of the turn.
    transaction.commit();
    return {};
  }
  const QString year = QString::number(common::YearOfTime(e.ctx.CurrentTime));
  // The order's certificates as OrderIsoLabel reads them, against the company's 记录研发 flags.
  const bool taken =
      db.execute(QStringLiteral("update 市场订单 set 选择公司 = ? where 订单号 = ? and coalesce(选择公司, '') = '' "
                                "and 年度 = ? and exists (select 1 from 市场竞单池 p where p.当前状态 = '选中' "
                                "and p.公司 = ? and p.市场 = 市场订单.市场 and p.产品 = 市场订单.产品) "
                                "and (coalesce(条件2, '') <> '1' or coalesce(条件3, '') not in ('', '1') or exists "
                                "(select 1 from 记录研发 r where r.公司 = ? and r.ISO9000 = '1')) "
                                "and (coalesce(条件3, '') <> '1' or coalesce(条件2, '') not in ('', '1') or exists "
                                "(select 1 from 记录研发 r where r.公司 = ? and r.ISO14000 = '1'))"),
                 {e.ctx.CurrentCompany, orderNumber, year, e.ctx.CurrentCompany, e.ctx.CurrentCompany,
                  e.ctx.CurrentCompany}) > 0;
  // Nothing claimed: the order is looked up again, free and in any year. An unknown or already
  // taken number gives 已被其它公司选择. A free one gets a certificate refusal first, else the
  // market-and-product refusal, which also covers a wrong year.
  if (!taken) {
    const common::TextRows free =
        db.query(QStringLiteral("select coalesce(条件2, ''), coalesce(条件3, '') from 市场订单 "
                                "where 订单号 = ? and coalesce(选择公司, '') = ''"),
                 {orderNumber});
    QString refusal = QStringLiteral("本单已被其它公司选择！");
    if (!free.isEmpty()) {
      refusal = CompanyCertificateRefusal(db, e.ctx.CurrentCompany, OrderIsoLabel(free[0].value(0), free[0].value(1)));
      if (refusal.isEmpty()) refusal = QStringLiteral("本单不是本轮选单市场和产品的订单，不能选择！");
    }
    // Returns before commit, so the turn's end written by MarkPoolSubmitted is left uncommitted as
    // well.
    return {false, refusal};
  }
  // Commit covers both the turn's end and the claim.
  transaction.commit();
  return {true, QString()};
}

}  // namespace engine
