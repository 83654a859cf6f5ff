/*
 * Loads each company's position for the instructor's corrections form and writes back only what
 * was edited. LoadCorrections joins each company except S1 with its cash, bankruptcy count,
 * disqualification and advertising flag, and takes the equity from the automatic statements.
 * ApplyCorrections matches the edited rows to the loaded ones by company name and books the
 * differences in one transaction. RaiseEquity checks all three new amounts against the 16-bit
 * range before writing, and BookingFor gives the ledger writers the company and time they need.
 */
#include "instructor/control/Corrections.h"

#include <algorithm>

#include "common/Database.h"
#include "common/Ledger.h"
#include "common/Numbers.h"
#include "common/OperationLog.h"
#include "common/Password.h"
#include "common/ProgramContext.h"
#include "common/Routines.h"
#include "engine/AdvertisingRefund.h"
#include "rules/RuleBook.h"
#include "statements/AutoStatements.h"

namespace instructor {

using common::Database;

namespace {

QString CurrentEquity(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& company) {
  const common::TextRows position =
      ctx.db().query(QStringLiteral("select 当前时间, 当前业务 from 公司信息 where 公司名称 = ?"), {company});
  // An unknown company gives "" and not an equity. The statements are computed at the company's
  // stored time and step.
  if (position.isEmpty()) return {};
  return statements::ComputeAutoStatements(ctx, book, company, position[0].value(0), position[0].value(1))
      .currentEquity();
}

// Sets CurrentCompany and CurrentTime for the ledger writers and empties them again afterwards.
class BookingFor {
 public:
  BookingFor(common::ProgramContext& ctx, const QString& company) : ctx_(ctx) {
    // The time is read for the company passed in, before CurrentCompany is set. The destructor
    // empties both fields, also when a writer throws, so they do not outlast the booking.
    ctx_.CurrentTime = common::GetCompanyTime(ctx_, company);
    ctx_.CurrentCompany = company;
  }
  ~BookingFor() {
    ctx_.CurrentTime.clear();
    ctx_.CurrentCompany.clear();
  }

 private:
  common::ProgramContext& ctx_;
};

// A new amount in 16 bits, or the refusal.
std::optional<int16_t> NewAmount(double stored, double increase) { return common::ToInt16(stored + increase); }

// Raises the company's equity, share capital and cash by the increase; "" or the refusal.
QString RaiseEquity(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& company, double n,
                    const QString& bankruptcyNumber) {
  Database& db = ctx.db();
  const double equity = common::LeadingNumber(CurrentEquity(ctx, book, company));
  const double capital =
      common::LeadingNumber(db.scalar(QStringLiteral("select 股本 from 公司信息 where 公司名称 = ?"), {company}));
  const double cash =
      common::LeadingNumber(db.scalar(QStringLiteral("select 现金 from 记录现金 where 公司 = ?"), {company}));
  const auto newEquity = NewAmount(equity, n), newCapital = NewAmount(capital, n), newCash = NewAmount(cash, n);
  // All three amounts are checked before any write, so one out-of-range amount leaves equity,
  // capital and cash unchanged.
  if (!newEquity || !newCapital || !newCash)
    return company + QStringLiteral("公司的权益、股本或现金超出范围（-32768～32767），没有修改");
  db.execute(QStringLiteral("update 公司信息 set 当前权益 = ?, 股本 = ? where 公司名称 = ?"),
             {QString::number(*newEquity), QString::number(*newCapital), company});
  const QString amount = common::FormatNumber(n);
  // Set up after the 公司信息 update and before the cash and log writes that need CurrentCompany and
  // CurrentTime; it empties them when RaiseEquity returns.
  BookingFor booking(ctx, company);
  // Added to the cash as stored when written, as every payment of the team is taken from it.
  common::UpdateCash(ctx, QStringLiteral("+"), n);
  common::WriteBusinessLog(ctx, {.业务类型 = QStringLiteral("增加权益"),
                                 .数量 = n,
                                 .业务代号 = bankruptcyNumber,
                                 .收付类型 = QStringLiteral("收"),
                                 .摘要 = QStringLiteral("增加权益") + amount + QStringLiteral("W"),
                                 .TC = n,
                                 .TF = QStringLiteral("其他业务")});
  common::RecordInstructorOperation(ctx, QStringLiteral("增加公司权益"), n,
                                    company + QStringLiteral("公司增加权益") + amount + QStringLiteral("W"));
  return {};
}

}  // namespace

CorrectionsForm LoadCorrections(common::ProgramContext& ctx, const rules::RuleBook& book) {
  Database& db = ctx.db();
  const common::TextRows rows =
      db.query(QStringLiteral("select A.公司名称, B.现金, A.股本, "
                              "(select count(*) from 记录破产 C where C.公司 = A.公司名称), D.比赛资格, E.广告标志 "
                              "from 公司信息 A "
                              "left outer join 记录现金 B on A.公司名称 = B.公司 "
                              "left outer join 记录取消比赛资格 D on A.公司名称 = D.公司 "
                              "left outer join 公司业务标志信息 E on A.公司名称 = E.公司名称 "
                              "where A.公司名称 <> 'S1' order by %1, A.公司名称")
                   .arg(db.dialect().companyNumber(QStringLiteral("A.公司名称"))));
  CorrectionsForm form;
  for (const common::TextRow& r : rows) {
    CorrectionRow row;
    row.company = r.value(0);
    row.equity = CurrentEquity(ctx, book, row.company);
    row.cash = r.value(1);
    row.capital = r.value(2);
    // This counts 记录破产 rows, so several records still give one mark. A missing joined row reads as
    // empty, so its flags are false.
    row.bankrupt = r.value(3).toInt() > 0;
    row.disqualified = r.value(4) == QLatin1String("1");
    row.advertised = r.value(5) == QLatin1String("1");
    form.rows.push_back(row);
  }
  return form;
}

QString ApplyCorrections(common::ProgramContext& ctx, const rules::RuleBook& book, const CorrectionsForm& loaded,
                         const CorrectionsForm& edited) {
  Database& db = ctx.db();
  common::Transaction tx(db);
  for (const CorrectionRow& row : edited.rows) {
    const auto before = std::find_if(loaded.rows.begin(), loaded.rows.end(),
                                     [&](const CorrectionRow& r) { return r.company == row.company; });
    // An edited company that is not in the loaded form is skipped.
    if (before == loaded.rows.end()) continue;
    const QString& co = row.company;

    if (row.bankrupt != before->bankrupt) {
      if (row.bankrupt)
        db.insertRow(QStringLiteral("记录破产"), {co, QStringLiteral("0")});
      else
        db.execute(QStringLiteral("delete from 记录破产 where 公司 = ?"), {co});
    }
    // Read after a possible insert, so the newest bankruptcy number becomes the equity raise's
    // 业务代号; without the mark it is empty.
    const QString bankruptcyNumber =
        row.bankrupt ? db.scalar(QStringLiteral("select max(序号) from 记录破产 where 公司 = ?"), {co}) : QString();

    if (row.disqualified != before->disqualified)
      db.execute(QStringLiteral("update 记录取消比赛资格 set 比赛资格 = ? where 公司 = ?"),
                 {row.disqualified ? QStringLiteral("1") : QStringLiteral("0"), co});

    // Only a flag that was turned off refunds and clears; a flag turned on writes nothing.
    if (before->advertised && !row.advertised) {
      engine::RefundYearAdvertising(db, co, ctx.CurrentYear);
      db.execute(QStringLiteral("update 公司业务标志信息 set 广告标志 = '0' where 公司名称 = ?"), {co});
    }

    if (!row.increase.isEmpty()) {
      const QString refusal = RaiseEquity(ctx, book, co, common::LeadingNumber(row.increase), bankruptcyNumber);
      // Earlier companies' changes in this call are rolled back as well, so a refusal writes
      // nothing at all.
      if (!refusal.isEmpty()) return refusal;  // the transaction rolls back
    }

    if (!row.password.isEmpty())
      db.execute(QStringLiteral("update 公司信息 set 密码 = ? where 公司名称 = ?"),
                 {common::HashPassword(row.password), co});
  }
  tx.commit();
  return {};
}

}  // namespace instructor
