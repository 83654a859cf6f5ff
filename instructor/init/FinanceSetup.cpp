/*
 * Loads the template company U1's opening finance position into the texts of the finance centre
 * set-up, and saves a typed position for every company. Loading reads cash through the statements
 * getters, buckets the three loan types by due time and takes the first receivable and payable of
 * each term. Saving parses every field and then asks for confirmation. Then, in one transaction,
 * it replaces the loans, receivables and payables of all companies with one row per non-zero
 * bucket and company, and sets every cash row.
 */
#include "instructor/init/FinanceSetup.h"

#include "common/Numbers.h"
#include "instructor/init/OpeningPosition.h"
#include "instructor/init/SetupCommon.h"
#include "statements/Getters.h"

namespace instructor {

namespace {

const QString kLong = QStringLiteral("长期贷款");
const QString kShort = QStringLiteral("短期贷款");
const QString kHigh = QStringLiteral("高利贷");

// 数量 and 到期时间 of U1's loans of one type, in row order.
common::TextRows loans(common::Database& db, const QString& type) {
  return db.query(QStringLiteral("select 数量, 到期时间 from 贷款融资 where 公司 = ? and 贷款类型 = ? order by 序号"),
                  {kTemplateCompany, type});
}

// A total of 0 shows as an empty field, so an empty bucket and one whose amounts sum to 0 look the
// same.
QString shown(double total) { return total == 0 ? QString() : common::FormatNumber(total); }

// The first value of U1's rows of one term.
QString firstOfTerm(common::Database& db, const QString& sql, int term) {
  return db.scalar(sql, {kTemplateCompany, QString::number(term)});
}

}  // namespace

FinanceTemplate LoadFinanceTemplate(common::Database& db) {
  FinanceTemplate t;
  t.cash = common::FormatNumber(statements::GetCash(db, kTemplateCompany));

  std::array<double, 5> longTotals{};
  for (const common::TextRow& row : loans(db, kLong)) {
    const double due = common::LeadingNumber(row[1]);
    // A long loan falls into FY i when it is due within 4i+1..4i+4. Due 7 goes to FY1 (5..8) and
    // due 13 to FY3 (13..16); due 3 or 25 matches no bucket and is not shown.
    for (int i = 1; i <= 5; ++i)
      if (due >= 4 * i + 1 && due <= 4 * i + 4) longTotals[i - 1] += common::LeadingNumber(row[0]);
  }
  for (int i = 0; i < 5; ++i) t.longLoans[i] = shown(longTotals[i]);

  std::array<double, 4> shortTotals{};
  for (const common::TextRow& row : loans(db, kShort)) {
    const double due = common::LeadingNumber(row[1]);
    // Short loans count only when their due time equals a quarter 1..4 exactly, and loans due in
    // the same quarter are added up.
    for (int q = 1; q <= 4; ++q)
      if (due == q) shortTotals[q - 1] += common::LeadingNumber(row[0]);
  }
  for (int q = 0; q < 4; ++q) t.shortLoans[q] = shown(shortTotals[q]);

  // Several high-interest loans due in one quarter: the last one read stands.
  std::array<double, 4> high{};
  for (const common::TextRow& row : loans(db, kHigh)) {
    const double due = common::LeadingNumber(row[1]);
    for (int q = 1; q <= 4; ++q)
      if (due == q) high[q - 1] = common::LeadingNumber(row[0]);
  }
  for (int q = 0; q < 4; ++q) t.highLoans[q] = shown(high[q]);

  for (int q = 1; q <= 4; ++q) {
    // Only the first row by 序号 of each term is shown; further receivables or payables of that term
    // do not appear.
    t.receivables[q - 1] = firstOfTerm(
        db,
        QStringLiteral(
            "select 应收账款数量 from 记录应收账款 where 公司 = ? and 应收账款期数 = ? order by 序号 limit 1"),
        q);
    t.payables[q - 1] = firstOfTerm(
        db, QStringLiteral("select 数量 from 记录应付账款 where 公司 = ? and 账期 = ? order by 序号 limit 1"), q);
  }
  return t;
}

bool SaveFinanceTemplate(common::ProgramContext& ctx, const FinanceTemplate& p) {
  // Every typed number first: nothing is written while one of them is refused.
  const auto cash = TypedNumberOrRefuse(ctx, p.cash, QStringLiteral("现金"));
  if (!cash) return false;
  std::array<double, 5> longLoans{};
  std::array<double, 4> shortLoans{}, highLoans{}, receivables{}, payables{};
  for (int i = 0; i < 5; ++i) {
    const auto v = TypedNumberOrRefuse(ctx, p.longLoans[i], QStringLiteral("长期贷款FY%1").arg(i + 1));
    if (!v) return false;
    longLoans[i] = *v;
  }
  // Binds each quarterly text array to its parsed array and to the label used when a value is
  // refused, such as "短期贷款2Q" for q = 1.
  struct Quarterly {
    const std::array<QString, 4>& typed;
    std::array<double, 4>& value;
    const char* what;
  };
  for (const Quarterly& g :
       {Quarterly{p.shortLoans, shortLoans, "短期贷款"}, Quarterly{p.highLoans, highLoans, "高利贷"},
        Quarterly{p.receivables, receivables, "应收账款"}, Quarterly{p.payables, payables, "应付账款"}}) {
    for (int q = 0; q < 4; ++q) {
      const auto v = TypedNumberOrRefuse(ctx, g.typed[q], QString::fromUtf8(g.what) + QStringLiteral("%1Q").arg(q + 1));
      if (!v) return false;
      g.value[q] = *v;
    }
  }
  // The confirmation comes only after all 25 texts have parsed.
  if (!ConfirmTemplateRewrite(ctx)) return false;

  common::Database& db = ctx.db();
  // Rows are written for companies 1..CompanyCount as CompanyCode names them; the deletes below
  // reach every company regardless.
  const int n = ctx.CompanyCount;
  common::Transaction transaction(db);
  // No where clause: every row of 记录现金 gets the same cash.
  db.execute(QStringLiteral("update 记录现金 set 现金 = ?"), {*cash});

  // Deleting by type removes that type's loans of every company, U1 included, before one row per
  // company and bucket is written again.
  db.execute(QStringLiteral("delete from 贷款融资 where 贷款类型 = ?"), {kLong});
  for (int i = 1; i <= 5; ++i)
    if (longLoans[i - 1] > 0)
      for (int j = 1; j <= n; ++j)
        db.insertRow(QStringLiteral("贷款融资"),
                     {kLong, common::FormatNumber(longLoans[i - 1]), 4 * i + 1, CompanyCode(j), "0", "1", "0"});
  // Short and high-interest loans share one pattern: the due time is the quarter itself, so a 2Q
  // amount is written with due 2.
  for (const auto& [type, amounts] : {std::pair{kShort, shortLoans}, std::pair{kHigh, highLoans}}) {
    db.execute(QStringLiteral("delete from 贷款融资 where 贷款类型 = ?"), {type});
    for (int q = 1; q <= 4; ++q)
      if (amounts[q - 1] > 0)
        for (int j = 1; j <= n; ++j)
          db.insertRow(QStringLiteral("贷款融资"),
                       {type, common::FormatNumber(amounts[q - 1]), q, CompanyCode(j), "0", "1", "0"});
  }

  // All receivables and payables of every company are removed, not only the templated ones, so
  // each term keeps at most the single row written here.
  db.execute(QStringLiteral("delete from 记录应收账款"));
  for (int q = 1; q <= 4; ++q)
    if (receivables[q - 1] > 0)
      for (int j = 1; j <= n; ++j)
        db.insertRow(QStringLiteral("记录应收账款"),
                     {CompanyCode(j), "0", "0", receivables[q - 1], QString::number(q), q, "0",
                      common::FormatNumber(receivables[q - 1]), QStringLiteral("无")});

  db.execute(QStringLiteral("delete from 记录应付账款"));
  for (int q = 1; q <= 4; ++q)
    if (payables[q - 1] > 0)
      for (int j = 1; j <= n; ++j)
        db.insertRow(QStringLiteral("记录应付账款"), {CompanyCode(j), "0", "0", common::FormatNumber(payables[q - 1]),
                                                      QString::number(q), QString::number(q)});
  transaction.commit();
  // The message follows the commit, so it appears only once everything is stored.
  ctx.messages->show(kFinanceSaved, platform::Icon::Information);
  return true;
}

}  // namespace instructor
