/*
 * Loads, checks and saves the development rules of the five markets and the two certification
 * types, finding each row by its name in its table. A name without a row keeps present false, adds
 * no check and is not written; where several rows match, only the first is read. Fees must be
 * numbers not below 0 and times must be at least 1, checked in market or certification order.
 */
#include "ruleeditor/MarketRulesForm.h"

#include "common/Database.h"
#include "common/Numbers.h"

namespace ruleeditor {

namespace {
// Index k ties market kMarkets[k] to its fee box kFeeBoxes[k] and time box kYearBoxes[k].
const char* const kMarkets[5] = {"本地", "区域", "国内", "亚洲", "国际"};
const char* const kFeeBoxes[5] = {"U本地费用", "U区域费用", "U国内费用", "U亚洲费用", "U国际费用"};
const char* const kYearBoxes[5] = {"U本地时间", "U区域时间", "U国内时间", "U亚洲时间", "U国际时间"};
}  // namespace

MarketForm LoadMarketForm(common::Database& db) {
  MarketForm form;
  for (int k = 0; k < 5; ++k) {
    MarketRow& row = form.rows[k];
    row.name = QString::fromUtf8(kMarkets[k]);
    const common::TextRows found =
        db.query(QStringLiteral("select 启用, 开发费用, 开发时间 from 规则库_市场开拓 where 市场名称 = ?"), {row.name});
    if (found.isEmpty()) continue;
    row.present = true;
    // 启用 counts as enabled only when its leading number is exactly 1.
    row.enabled = common::LeadingNumber(found[0][0]) == 1;
    row.fee = found[0][1];
    row.years = found[0][2];
  }
  return form;
}

Refusal CheckMarketForm(const MarketForm& form) {
  FieldChecks checks;
  for (int k = 0; k < 5; ++k) {
    const MarketRow& row = form.rows[k];
    if (!row.present) continue;
    checks.number(row.fee, row.name + QStringLiteral("市场的开发费"), QString::fromUtf8(kFeeBoxes[k]),
                  NumberKind::NotNegative);
    checks.number(row.years, row.name + QStringLiteral("市场的开发时间"), QString::fromUtf8(kYearBoxes[k]),
                  NumberKind::AtLeastOne);
  }
  // Returns the refusal the FieldChecks holds in first, or whatever it holds when every box
  // passed.
  return checks.first;
}

void SaveMarketForm(common::Database& db, const MarketForm& form) {
  common::Transaction transaction(db);
  for (const MarketRow& row : form.rows)
    if (row.present)
      db.execute(QStringLiteral("update 规则库_市场开拓 set 启用 = ?, 开发费用 = ?, 开发时间 = ? where 市场名称 = ?"),
                 {row.enabled ? 1 : 0, CheckedNumber(row.fee), CheckedNumber(row.years), row.name});
  transaction.commit();
}

CertificationForm LoadCertificationForm(common::Database& db) {
  CertificationForm form;
  // Row 0 is ISO9000 and row 1 is ISO14000; the box names in CheckCertificationForm follow the
  // same index.
  const char* types[2] = {"ISO9000", "ISO14000"};
  for (int k = 0; k < 2; ++k) {
    CertificationRow& row = form.rows[k];
    row.type = QString::fromUtf8(types[k]);
    const common::TextRows found =
        db.query(QStringLiteral("select 认证时间, 认证费用 from 规则库_资格认证 where 认证类型 = ?"), {row.type});
    if (found.isEmpty()) continue;
    row.present = true;
    row.years = found[0][0];
    row.fee = found[0][1];
  }
  return form;
}

Refusal CheckCertificationForm(const CertificationForm& form) {
  FieldChecks checks;
  const char* yearBoxes[2] = {"U9K时间", "U14k时间"};
  const char* feeBoxes[2] = {"U9K费用", "U14k费用"};
  for (int k = 0; k < 2; ++k) {
    const CertificationRow& row = form.rows[k];
    if (!row.present) continue;
    // Certification time uses AtLeastOne, so 0 is refused, while a fee of 0 passes.
    checks.number(row.years, row.type + QStringLiteral("的认证时间"), QString::fromUtf8(yearBoxes[k]),
                  NumberKind::AtLeastOne);
    checks.number(row.fee, row.type + QStringLiteral("的认证费用"), QString::fromUtf8(feeBoxes[k]),
                  NumberKind::NotNegative);
  }
  return checks.first;
}

// Updates only rows that already exist, so no certification type is added here.
void SaveCertificationForm(common::Database& db, const CertificationForm& form) {
  common::Transaction transaction(db);
  for (const CertificationRow& row : form.rows)
    if (row.present)
      db.execute(QStringLiteral("update 规则库_资格认证 set 认证时间 = ?, 认证费用 = ? where 认证类型 = ?"),
                 {CheckedNumber(row.years), CheckedNumber(row.fee), row.type});
  transaction.commit();
}

}  // namespace ruleeditor
