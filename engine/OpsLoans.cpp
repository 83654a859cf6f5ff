/*
 * Grants long, short and high-interest loans and computes the credit lines they are measured
 * against. Each Take function parses the request into a whole number within a range, compares it
 * with BankLoanLine or HighLoanHeadroom, and books it through BookLoan. BookLoan writes the loan
 * row, the cash and the journal row in one transaction. The bank lines are rule multiples of
 * LastYearEquity less OpenLoans of the covered types; the high-interest line is a fixed amount
 * less its open loans. Line16 and Line32 round each line half to even and throw DbError for a
 * value outside their width. Due times count quarters on the time counter.
 */
#include "engine/OpsLoans.h"

#include <QStringList>
#include <cmath>
#include <limits>
#include <optional>

#include "common/Database.h"
#include "common/Ledger.h"
#include "common/Numbers.h"
#include "common/Routines.h"
#include "common/TimeCounter.h"
#include "engine/WholeNumbers.h"

namespace engine {
namespace {

const QString kLong = QStringLiteral("长期贷款");
const QString kShort = QStringLiteral("短期贷款");
const QString kHigh = QStringLiteral("高利贷");

// The open loans of the given types, each amount taken as a whole number as the database's integer
// cast takes it (toward zero), so a malformed amount counts 0 instead of failing the sum.
double OpenLoans(Engine& e, const QStringList& types) {
  // Each type is summed with its own query, and the results are added.
  double sum = 0;
  for (const QString& type : types)
    sum += common::SumOfWholeNumbers(
        e.db(), QStringLiteral("select 数量 from 贷款融资 where 公司 = ? and 偿还标志 = '0' and 贷款类型 = ?"),
        {e.ctx.CurrentCompany, type});
  return sum;
}

// Owners' equity of the previous game year's balance sheet (year 0 is the opening position); 0
// without that row.
double LastYearEquity(Engine& e) {
  // In game year 3 the balance sheet of 经营年度 "2" is read.
  const QString year = QString::number(common::YearOfTime(e.ctx.CurrentTime) - 1);
  const common::TextRows rows = e.db().query(
      QStringLiteral(
          "select 股东资本, 利润留存, 年度净利 from T资产负债表 where 公司名称 = ? and 经营年度 = ? limit 1"),
      {e.ctx.CurrentCompany, year});
  if (rows.isEmpty()) return 0;
  const common::TextRow& row = rows.front();
  // Equity is share capital plus retained profit plus the year's net profit; a column that is not
  // a number counts through LeadingNumber.
  return common::LeadingNumber(row.value(0)) + common::LeadingNumber(row.value(1)) +
         common::LeadingNumber(row.value(2));
}

[[noreturn]] void OutOfRange(const char* line, double value) {
  throw common::DbError(QStringLiteral("%1 %2 lies outside the range it can be given in")
                            .arg(QString::fromUtf8(line), common::FormatNumber(value)));
}

int16_t Line16(const char* name, double value) {
  const auto line = common::ToInt16(value);
  // The rounded value is reported, so the error shows the same number the check used.
  if (!line) OutOfRange(name, common::RoundHalfEven(value));
  return *line;
}

int32_t Line32(const char* name, double value) {
  const double rounded = common::RoundHalfEven(value);
  // The range test is written negated so that a NaN also fails it and throws.
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) OutOfRange(name, rounded);
  return static_cast<int32_t>(rounded);
}

// The three ledger writes of a granted loan, in one transaction.
void BookLoan(Engine& e, const QString& type, double amount, int64_t dueTime, const QString& logType,
              const QString& reference, const QString& summary) {
  // All three writes commit together; an exception before commit leaves none of them.
  common::Transaction transaction(e.db());
  common::AddLoanRecord(e.ctx, type, common::FormatNumber(amount), QString::number(dueTime), e.ctx.CurrentCompany,
                        e.ctx.CurrentTime, QStringLiteral("1"), QStringLiteral("0"));
  common::UpdateCash(e.ctx, QStringLiteral("+"), amount);
  common::WriteBusinessLog(e.ctx, {.业务类型 = logType,
                                   .数量 = amount,
                                   .业务代号 = reference,
                                   .收付类型 = QStringLiteral("收"),
                                   .摘要 = summary,
                                   .TB = QStringLiteral("C"),
                                   .TC = amount,
                                   .TF = type});
  transaction.commit();
}

}  // namespace

int16_t ShortLoanHeadroom(Engine& e) {
  // For example, a 短贷最大额度 of 2, equity 60 and 50 in open short loans give a line of 70.
  const double line = e.rules.FinanceRules.T42短贷最大额度.number() * LastYearEquity(e) - OpenLoans(e, {kShort});
  return Line16("ShortLoanHeadroom", line);
}

int16_t LongLoanHeadroom(Engine& e) {
  const double line = e.rules.FinanceRules.T41长贷最大额度.number() * LastYearEquity(e) - OpenLoans(e, {kLong});
  return Line16("LongLoanHeadroom", line);
}

int32_t JointLoanHeadroom(Engine& e) {
  // The joint line applies the long-loan multiple to long and short loans together.
  const double line = e.rules.FinanceRules.T41长贷最大额度.number() * LastYearEquity(e) - OpenLoans(e, {kLong, kShort});
  return Line32("JointLoanHeadroom", line);
}

int16_t HighLoanHeadroom(Engine& e) {
  // No equity enters here: the line is the rule's fixed 高贷最大额度 less the open high-interest loans.
  const double line = e.rules.FinanceRules.T43高贷最大额度.number() - OpenLoans(e, {kHigh});
  return Line16("HighLoanHeadroom", line);
}

int32_t BankLoanLine(Engine& e, bool longLoan) {
  const rules::MaybeValue& mode = e.rules.FinanceRules.T31长贷模式;
  if (mode == QStringLiteral("分模式")) return longLoan ? LongLoanHeadroom(e) : ShortLoanHeadroom(e);
  if (mode == QStringLiteral("和模式")) return JointLoanHeadroom(e);
  // Under an unknown mode the line is 0, so every request of 1 or more is refused.
  return 0;
}

namespace {

// A loan amount of a request: a whole number from 1 up; nullopt, with the refusal shown, otherwise.
std::optional<int64_t> RequestedNumber(Engine& e, const QString& text, int64_t low, int64_t high) {
  const std::optional<int64_t> value = WholeNumberIn(text, low, high);
  // Only invalid input is reported here; a request above the line returns false without a message.
  if (!value) e.messages().show(QStringLiteral("贷款申请数据无效！"), platform::Icon::Critical);
  return value;
}

// Requests are capped at the largest 32-bit integer.
constexpr int64_t kLargestAmount = std::numeric_limits<int32_t>::max();

}  // namespace

bool TakeLongLoan(Engine& e, const QString& request) {
  const QStringList parts = request.split(QLatin1Char(':'));
  // The dialog offers 2 to 5 years.
  const std::optional<int64_t> years = RequestedNumber(e, parts.value(0), 2, 5);
  if (!years) return false;
  const std::optional<int64_t> amount = RequestedNumber(e, parts.value(1), 1, kLargestAmount);
  if (!amount) return false;
  // The amount is compared with the line before anything is written.
  if (*amount > BankLoanLine(e, true)) return false;
  // Due is four quarters per year on from now: 3 years at counter 10 gives 22.
  const int64_t due = *years * 4 + common::TimeCounterValue(e.ctx.CurrentTime);
  BookLoan(e, kLong, *amount, due, QStringLiteral("长期贷款收现"), QString(),
           QStringLiteral("从银行借入") + common::FormatNumber(*amount) + QStringLiteral("W长期贷款"));
  return true;
}

bool TakeShortLoan(Engine& e, const QString& request) {
  const std::optional<int64_t> amount = RequestedNumber(e, request, 1, kLargestAmount);
  if (!amount) return false;
  if (*amount > BankLoanLine(e, false)) return false;
  const int64_t due = common::TimeCounterValue(e.ctx.CurrentTime) + 4;
  BookLoan(e, kShort, *amount, due, QStringLiteral("短期贷款收现"), QString(),
           QStringLiteral("从银行借入") + common::FormatNumber(*amount) + QStringLiteral("W短期贷款 "));
  return true;
}

bool TakeHighLoan(Engine& e, const QString& request) {
  const std::optional<int64_t> found = RequestedNumber(e, request, 1, kLargestAmount);
  if (!found) return false;
  // Converted to double because HighLoanHeadroom is compared and FormatNumber is used as a double.
  const double amount = static_cast<double>(*found);
  if (amount > HighLoanHeadroom(e)) return false;
  const int64_t due = common::TimeCounterValue(e.ctx.CurrentTime) + 4;
  // Unlike the bank loans, the journal row takes "增加" as its reference and the loan type as its
  // business type.
  BookLoan(e, kHigh, amount, due, kHigh, QStringLiteral("增加"),
           QStringLiteral("从高利贷借入") + common::FormatNumber(amount) + QStringLiteral("W"));
  return true;
}

}  // namespace engine
