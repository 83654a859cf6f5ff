#pragma once
// The financing frame: the three loan types of 规则库_融资1, receivable discounting (规则库_融资2),
// the stock-sale discounts (规则库_融资3) and the payables bounds (规则库_融资4).
#include <QString>
#include <QStringList>
#include <array>

#include "ruleeditor/Refusal.h"

namespace common {
class Database;
}

namespace ruleeditor {

struct LoanRow {
  QString type;  // 长期贷款, 短期贷款, 高利贷款
  bool present = false;
  QString term, mode, maxAmount, minAmount, rate, interestTime;  // 贷款时间 .. 付息时间
};

struct FinanceForm {
  std::array<LoanRow, 3> loans;
  std::array<QString, 4> discountRates;  // 规则库_融资2 positions 0..3
  QString discountMode;                  // 贴现模式
  QString materialDiscount, productDiscount;
  std::array<QString, 8> payables;  // 规则库_融资4 positions 0..7
  QString payableMode;              // 应付模式
};

FinanceForm LoadFinanceForm(common::Database& db);
// Numbers not below 0 in every box of the present loans, the discounts and the payables.
Refusal CheckFinanceForm(const FinanceForm& form);
// Writes every loan row (贷款模式 on the 长期贷款 row only) and the three single-row tables, one
// transaction.
void SaveFinanceForm(common::Database& db, const FinanceForm& form);

}  // namespace ruleeditor
