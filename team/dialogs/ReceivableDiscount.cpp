/*
 * Lists a company's open receivables with their terms, previews what discounting an amount of one
 * line yields, and books that discount. LoadRebate builds the list: one row per receivable under
 * "单笔贴现", otherwise one row per due time with the group's sum. PreviewDiscount turns a line and an
 * amount into cash, interest and remainder. DiscountReceivable re-reads the line inside a
 * transaction and feeds the current amount back through PreviewDiscount. It then books cash, the
 * journal row, the 贴息 expense, the lowered receivable rows and the operation record before
 * committing. The mode given to DiscountReceivable must be the one the list was loaded with, since
 * a line's key and due stand for a group only in grouped mode.
 */
#include "team/dialogs/ReceivableDiscount.h"

#include <cmath>
#include <limits>
#include <optional>

#include "common/Ledger.h"
#include "common/Numbers.h"
#include "common/OperationLog.h"
#include "common/RoundByRule.h"
#include "common/Routines.h"
#include "common/TimeCounter.h"
#include "engine/WholeNumbers.h"
#include "statements/StatementFlags.h"

namespace team {
namespace {

// The only mode that is not grouped; any other value, an empty one included, groups.
const QString kSingle = QStringLiteral("单笔贴现");

// Every mode but "单笔贴现" lists, and discounts, the receivables of one due time together.
bool Grouped(const QString& mode) { return mode != kSingle; }

// The rate of a term as the list shows it; none for a term outside 0..4 or not whole.
std::optional<double> RateOfTerm(const rules::融资规则& f, double term) {
  // A term of 0, a receivable due in the very quarter the step already moves, takes the 1-term
  // rate; a negative or fractional term matches no branch and gets no rate.
  if (term == 0 || term == 1) return f.W1Q1贴现率.number();
  if (term == 2) return f.W2Q2贴现率.number();
  if (term == 3) return f.W3Q3贴现率.number();
  if (term == 4) return f.W4Q4贴现率.number();
  return std::nullopt;
}

// amount × rate / 100 without the binary residue that would push a whole interest (7 from 1000 at
// 0.7%) over to the next whole number when the rule rounds up.
double InterestBeforeRounding(double amount, double rate) { return std::round(amount * rate / 100 * 1e9) / 1e9; }

// What is left of the line now: the row's amount, or the group's sum; nullopt when nothing is left.
std::optional<double> LineAmountNow(engine::Engine& e, const QString& mode, const ReceivableLine& line) {
  // The company and the line's due or key are passed as numbers, matching how the list query read
  // them.
  common::Database& db = e.db();
  const QString company = e.ctx.CurrentCompany;
  const QString amount = Grouped(mode)
                             ? db.scalar(QStringLiteral("select sum(应收账款数量) from 记录应收账款 "
                                                        "where 公司 = ? and 到期日 = ? and 应收账款数量 <> 0"),
                                         {company, common::LeadingNumber(line.due)})
                             : db.scalar(QStringLiteral("select 应收账款数量 from 记录应收账款 "
                                                        "where 公司 = ? and 序号 = ? and 应收账款数量 <> 0"),
                                         {company, common::LeadingNumber(line.key)});
  // An empty scalar (no nonzero row for the key, or a sum over no rows) means the line is gone
  // since the list was shown.
  if (amount.isEmpty()) return std::nullopt;
  return common::LeadingNumber(amount);
}

}  // namespace

// Locked mirrors IsReportDone at load time; DiscountReceivable checks it again inside its
// transaction.
RebateForm LoadRebate(engine::Engine& e) {
  common::ProgramContext& ctx = e.ctx;
  common::Database& db = e.db();
  const rules::融资规则& f = e.rules.FinanceRules;
  RebateForm form;
  form.locked = statements::IsReportDone(ctx, ctx.CurrentCompany);
  if (form.locked) form.notice = kDiscountLocked;
  // The mode read here decides both the list's grouping and which query DiscountReceivable must
  // use for the same line.
  form.mode = common::GetImportantParam(ctx, QStringLiteral("贴现方式"));
  form.wholeOnly = f.W5贴现模式 == QStringLiteral("仅能全部");

  // The term counts from the quarter whose receivables the current step already moves.
  const double position = common::LeadingNumber(
      db.scalar(QStringLiteral("select 应收账款位置 from 业务链 where 业务名称 = ?"), {ctx.CurrentStep}));
  // Term = due − (time counter − the step's receivable position); with counter 6 and position 1
  // the shift is 5, so a receivable due at 7 shows term 2.
  const double shift = static_cast<double>(common::TimeCounterValue(ctx.CurrentTime)) - position;
  // Zero rows are left out; grouped rows use the largest 序号 of each due time as the line's key,
  // and their column order matches ReceivableLine's amount, term, due, key.
  const common::TextRows rows =
      Grouped(form.mode)
          ? db.query(QStringLiteral("select sum(应收账款数量), 到期日, max(序号) from 记录应收账款 "
                                    "where 公司 = ? and 应收账款数量 <> 0 group by 到期日 order by 到期日"),
                     {ctx.CurrentCompany})
          : db.query(QStringLiteral("select 应收账款数量, 到期日, 序号 from 记录应收账款 "
                                    "where 公司 = ? and 应收账款数量 <> 0 order by 到期日, 序号"),
                     {ctx.CurrentCompany});
  for (const common::TextRow& row : rows) {
    // Terms above 4 are shown as "4" and so take the 4-term rate in PreviewDiscount; lower terms
    // keep their exact formatted value.
    const double term = common::LeadingNumber(row.value(1)) - shift;
    form.lines.push_back(
        {row.value(0), term > 4 ? QStringLiteral("4") : common::FormatNumber(term), row.value(1), row.value(2)});
  }
  // Terms 1 and 3 share one line, 2 and 4 the other, each pair split by ten spaces and ending in a
  // space.
  form.rateLine2 = QStringLiteral("1期应收账款贴现率") + f.W1Q1贴现率.text() + QStringLiteral("%") +
                   QString(10, QLatin1Char(' ')) + QStringLiteral("3期应收账款贴现率") + f.W3Q3贴现率.text() +
                   QStringLiteral("% ");
  form.rateLine3 = QStringLiteral("2期应收账款贴现率") + f.W2Q2贴现率.text() + QStringLiteral("%") +
                   QString(10, QLatin1Char(' ')) + QStringLiteral("4期应收账款贴现率") + f.W4Q4贴现率.text() +
                   QStringLiteral("% ");
  return form;
}

DiscountPreview PreviewDiscount(engine::Engine& e, const ReceivableLine& line, double amount) {
  const std::optional<double> rate = RateOfTerm(e.rules.FinanceRules, common::LeadingNumber(line.term));
  const double interest =
      rate ? common::RoundByRule(e.ctx, InterestBeforeRounding(amount, *rate), QStringLiteral("贴现利息")) : 0;
  return {line.term, common::FormatNumber(amount - interest), common::FormatNumber(interest),
          common::FormatNumber(common::LeadingNumber(line.amount) - amount)};
}

// The amount must be a whole number from 1 to the int32 maximum, and an empty key means no line
// was chosen; both give kNoReceivableChosen before any database work.
QString DiscountReceivable(engine::Engine& e, const QString& mode, const ReceivableLine& line, const QString& amount) {
  common::ProgramContext& ctx = e.ctx;
  common::Database& db = e.db();
  const std::optional<int64_t> chosen = engine::WholeNumberIn(amount, 1, std::numeric_limits<int32_t>::max());
  if (!chosen || line.key.isEmpty()) return kNoReceivableChosen;
  // The lock check and every read below run inside the transaction, so an early return leaves it
  // uncommitted and nothing is written.
  common::Transaction transaction(db);
  if (statements::IsReportDone(ctx, ctx.CurrentCompany)) return kDiscountLocked;
  // The line as it is now, not as the list showed it.
  const std::optional<double> left = LineAmountNow(e, mode, line);
  if (!left || static_cast<double>(*chosen) > *left) return kNoReceivableChosen;
  // The preview runs on the current amount so the remainder written below is measured against what
  // is left now.
  ReceivableLine now = line;
  now.amount = common::FormatNumber(*left);
  const DiscountPreview p = PreviewDiscount(e, now, static_cast<double>(*chosen));
  const double cash = common::LeadingNumber(p.cash);
  const double interest = common::LeadingNumber(p.interest);

  common::UpdateCash(ctx, QStringLiteral("+"), cash);
  // In grouped mode the order comes from the key row alone, the group's largest 序号.
  const QString order =
      db.scalar(QStringLiteral("select 来自订单 from 记录应收账款 where 序号 = ?"), {common::LeadingNumber(line.key)});
  common::WriteBusinessLog(ctx, {.业务类型 = QStringLiteral("应收账款贴现"),
                                 .数量 = cash,
                                 .收付类型 = QStringLiteral("收"),
                                 .摘要 = QStringLiteral("应收账款贴现获得现金") + p.cash + QStringLiteral("W"),
                                 .TB = QStringLiteral("C"),
                                 .TC = cash,
                                 .TD = p.interest,
                                 .TE = order,
                                 .TF = ctx.CurrentStep.left(4)});
  common::RecordExpense(ctx, QStringLiteral("贴息"), interest, QStringLiteral("贴息"));
  // The line's key row keeps what remains of the whole line; the other rows of a group drop to 0.
  if (Grouped(mode))
    db.execute(QStringLiteral("update 记录应收账款 set 应收账款数量 = 0 where 公司 = ? and 序号 <> ? and 到期日 = ?"),
               {ctx.CurrentCompany, common::LeadingNumber(line.key), common::LeadingNumber(line.due)});
  // Example: one due time holds rows of 300 and 700, the 700 row being the key; discounting 600
  // sets the 300 row to 0 and the key row to 400.
  db.execute(QStringLiteral("update 记录应收账款 set 应收账款数量 = ? where 公司 = ? and 序号 = ?"),
             {common::LeadingNumber(p.remainder), ctx.CurrentCompany, common::LeadingNumber(line.key)});
  common::RecordTeamOperation(ctx, QStringLiteral("应收账款贴现"), p.cash,
                              QStringLiteral("应收账款贴现获得现金") + p.cash + QStringLiteral("W，贴现额：") +
                                  QString::number(*chosen) + QStringLiteral(" ，贴息：") + p.interest);
  transaction.commit();
  return {};
}

}  // namespace team
