#pragma once
// The market-development and certification frames: the five markets of 规则库_市场开拓 and the two
// certificates of 规则库_资格认证.
#include <QString>
#include <array>

#include "ruleeditor/Refusal.h"

namespace common {
class Database;
}

namespace ruleeditor {

struct MarketRow {
  QString name;          // 本地, 区域, 国内, 亚洲, 国际
  bool present = false;  // the table holds the row
  bool enabled = false;
  QString fee, years;  // 开发费用 (W per year), 开发时间 (years)
};

struct MarketForm {
  std::array<MarketRow, 5> rows;
};

struct CertificationRow {
  QString type;  // ISO9000, ISO14000
  bool present = false;
  QString years, fee;  // 认证时间, 认证费用
};

struct CertificationForm {
  std::array<CertificationRow, 2> rows;
};

MarketForm LoadMarketForm(common::Database& db);
// Per present market: 开发费用 not below 0, 开发时间 at least 1 year.
Refusal CheckMarketForm(const MarketForm& form);
void SaveMarketForm(common::Database& db, const MarketForm& form);  // one transaction

CertificationForm LoadCertificationForm(common::Database& db);
// Per present certificate: 认证时间 at least 1 year, 认证费用 not below 0.
Refusal CheckCertificationForm(const CertificationForm& form);
void SaveCertificationForm(common::Database& db, const CertificationForm& form);  // one transaction

}  // namespace ruleeditor
