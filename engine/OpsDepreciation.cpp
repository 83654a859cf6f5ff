// The yearly maintenance and depreciation of a company's production lines, booked when it leaves
// 相关认证. Both take every line the view 生产线类型 gives: a slot holding a built line (working,
// idle or changing over); empty slots and lines still under construction are no rows of it.
#include "common/Ledger.h"
#include "common/Numbers.h"
#include "common/PreparedAhead.h"
#include "common/TimeCounter.h"
#include "engine/Settlements.h"

namespace engine {
namespace {

const common::PreparedAhead kWriteLineValue(QStringLiteral("update 生产线记录 set 净值 = ? where 序号 = ?"));

const QString kStep = QStringLiteral("产品研发");

QString Text(double value) { return common::FormatNumber(value); }

}  // namespace

double PayLineMaintenance(Engine& e, bool pay) {
  common::ProgramContext& ctx = e.ctx;
  double total = 0;
  for (const common::TextRow& row :
       e.db().query(QStringLiteral("select 生产线状态, 类型, 资产编号 from 生产线类型 where 公司 = ? order by 序号"),
                    {ctx.CurrentCompany}))
    total += e.rules.LineTypeRules.维修费(static_cast<int>(common::LeadingNumber(row[2])));
  if (pay) {
    common::UpdateCash(ctx, QStringLiteral("-"), total);
    common::RecordExpense(ctx, QStringLiteral("维护费"), total, QStringLiteral("维护费"));
    common::WriteBusinessLog(ctx,
                             {.业务类型 = QStringLiteral("支付维护费"),
                              .数量 = Text(total),
                              .收付类型 = QStringLiteral("付"),
                              .摘要 = QStringLiteral("支付生产线维护费用，共计") + Text(total) + QStringLiteral("W"),
                              .TB = QStringLiteral("C"),
                              .TC = Text(total),
                              .TF = kStep});
  }
  return total;
}

void DepreciateLines(Engine& e) {
  common::ProgramContext& ctx = e.ctx;
  const rules::生产线规则& types = e.rules.LineTypeRules;
  const int64_t year = common::YearOfTime(ctx.CurrentTime);
  for (const common::TextRow& row :
       e.db().query(QStringLiteral("select 序号, 净值, 建成时间, 生产线编号, 资产编号, 厂房编号 from 生产线类型 "
                                   "where 公司 = ? order by 序号"),
                    {ctx.CurrentCompany})) {
    const int typeIndex = static_cast<int>(common::LeadingNumber(row[4]));
    const double value = common::LeadingNumber(row[1]);
    if (value <= types.残值(typeIndex)) continue;
    const double depreciation = types.折旧费(typeIndex);
    // Only a line completed in an earlier year (建成时间 at most the last quarter of last year).
    if (4 * year - common::LeadingNumber(row[2]) < 4 || depreciation <= 0) continue;
    e.db().execute(kWriteLineValue, {value - depreciation, common::LeadingNumber(row[0])});
    common::RecordExpense(ctx, QStringLiteral("计提折旧"), depreciation, QStringLiteral("折旧"));
    common::WriteBusinessLog(
        ctx, {.业务类型 = QStringLiteral("计提折旧"),
              .数量 = Text(depreciation),
              .业务代号 = types.类型(typeIndex),
              .摘要 = row[5] + QStringLiteral("厂房，第") + row[3] + QStringLiteral("号生产线，计提折旧") +
                      Text(depreciation) + QStringLiteral("W"),
              .TA = row[3],
              .TB = row[5],
              .TC = Text(depreciation),
              .TD = Text(value),
              .TE = row[4],
              .TF = kStep});
  }
}

}  // namespace engine
