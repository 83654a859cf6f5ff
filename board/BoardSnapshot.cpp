#include "board/BoardSnapshot.h"

#include <cmath>

#include "board/BoardContext.h"
#include "common/Database.h"
#include "common/Numbers.h"
#include "common/TimeCounter.h"

namespace board {

bool BeforeRawMaterialReceipt(const QString& step) {
  return StepKind(step) == QStringLiteral("广告业务") || step == QStringLiteral("长期贷款") ||
         StepKind(step) == QStringLiteral("短期贷款");
}

void 盘面信息::获取ISO认证(common::Database& db) {
  const common::TextRows rows =
      db.query(QStringLiteral("select ISO9000, ISO14000 from 记录研发 where 公司 = ? order by 序号 limit 1"), {v公司});
  认证ISO9000 = rows.isEmpty() ? QString() : rows[0].value(0);
  认证ISO14000 = rows.isEmpty() ? QString() : rows[0].value(1);
}

void 盘面信息::获取原料订单数量(common::Database& db, const QString& step) {
  const int64_t t = common::TimeCounterValue(v时间);
  const bool early = BeforeRawMaterialReceipt(step);
  // The next receipt is due at t while this quarter's has not come yet, else at t + 1.
  const int64_t next = early ? t : t + 1;
  double* first[] = {&R1数量1期, &R2数量1期, &R3数量1期, &R4数量1期, &R5数量1期};
  double* second[] = {nullptr, nullptr, &R3数量2期, &R4数量2期, &R5数量2期};
  for (int i = 0; i < 5; ++i) {
    *first[i] = 0;
    if (second[i]) *second[i] = 0;
  }
  const common::TextRows rows = db.query(
      QStringLiteral("select 材料名称, 数量, 到期时间 from 原材料业务 where 完毕标志 = '0' and 公司 = ? order by 序号"),
      {v公司});
  for (const common::TextRow& row : rows) {
    const QString material = row.value(0);
    const int i = material.size() == 2 && material[0] == QLatin1Char('R') ? material[1].digitValue() - 1 : -1;
    if (i < 0 || i > 4) continue;
    const int64_t d = common::TimeCounterValue(row.value(2)) - t;
    if (i < 2) {
      // One period: only what arrives at the next receipt; whole units, as stored.
      if (d == next - t) *first[i] += std::trunc(common::LeadingNumber(row.value(1)));
      continue;
    }
    const double quantity = common::LeadingNumber(row.value(1));
    // Two periods; an order still open after this quarter's receipt counts in the first.
    if (d == 0 || (d == 1 && !early))
      *first[i] += quantity;
    else if (d == 2 || (d == 1 && early))
      *second[i] += quantity;
  }
}

}  // namespace board
