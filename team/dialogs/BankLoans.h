#pragma once
// The team's loan requests: long-term loans at the step 长期贷款, short-term loans at the steps
// 短期贷款, high-interest loans at any time. The engine grants or refuses against the credit line;
// here are the windows' lists and labels, the request checks and the refusal texts.
#include <QString>
#include <QStringList>

#include "engine/Engine.h"

namespace team {

inline const QString kLoanGranted = QStringLiteral("贷款申请成功");

// The amounts a loan window offers: 1 to 10 times the kind's smallest loan.
QStringList LoanAmounts(const rules::MaybeValue& smallest);

struct LongLoanForm {
  QStringList amounts;                                                                                        // Combo3
  QStringList years{QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("05")};  // Combo2
  QString timeLabel;                                                                                          // Label12
  QString interestLabel;                                                                                      // Label14
};
LongLoanForm LoadLongLoan(engine::Engine& e);

// The short-loan window serves short-term loans or, opened with "2", high-interest loans.
enum class ShortKind { Short, High };
ShortKind ShortKindOf(const QString& strLoan);
QString ShortKindName(ShortKind kind);  // "短期贷款" or "高利贷"

struct ShortLoanForm {
  ShortKind kind = ShortKind::Short;
  QString caption;        // the window's and the tab's caption
  QString timeLabel;      // Label13
  QStringList amounts;    // Combo2
  QString interestLabel;  // Label14
};
ShortLoanForm LoadShortLoan(engine::Engine& e, ShortKind kind);

// A request: "" when granted (with the loan, the cash, the journal row and the operation record in
// one transaction), else the message to show. A missing choice is refused before the engine is asked.
QString RequestLongLoan(engine::Engine& e, const QString& years, const QString& amount);
QString RequestShortLoan(engine::Engine& e, ShortKind kind, const QString& amount);

}  // namespace team
