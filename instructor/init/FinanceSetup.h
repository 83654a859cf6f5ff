#pragma once
// The opening finance position of the template company U1, as the finance centre set-up shows and
// saves it: cash, long loans by fiscal year (FY1..FY5 = due 5..8, 9..12, ..., 21..24), short and
// high-interest loans by the quarter they fall due (1..4), receivables and payables by term (1..4).
#include <QString>
#include <array>

#include "common/ProgramContext.h"

namespace instructor {

struct FinanceTemplate {
  QString cash;
  std::array<QString, 5> longLoans;    // FY1..FY5; "" for a bucket without loans
  std::array<QString, 4> shortLoans;   // 1Q..4Q
  std::array<QString, 4> highLoans;    // 1Q..4Q
  std::array<QString, 4> receivables;  // term 1Q..4Q
  std::array<QString, 4> payables;     // term 1Q..4Q
};

// The six loaders on U1: cash (0 without a row); loans summed per bucket (a bucket totalling 0 is
// empty, loans due outside the buckets are not shown), the high-interest loans of one quarter
// taking the last row read; the first receivable and payable of each term as stored.
FinanceTemplate LoadFinanceTemplate(common::Database& db);

inline const QString kFinanceSaved = QStringLiteral("财务中心数据初始化完毕");

// The save: every company gets the shown position (the same cash; one loan per type and bucket
// whose amount is above 0, due at the bucket's first time; one receivable and one payable per term
// above 0); every other loan of the three types, receivable and payable of every company is
// removed. Typed numbers are parsed first: a text that is no number refuses the save with a
// message and writes nothing. Asks first when a company has moved. One transaction; shows
// kFinanceSaved. Returns whether it saved.
bool SaveFinanceTemplate(common::ProgramContext& ctx, const FinanceTemplate& position);

}  // namespace instructor
