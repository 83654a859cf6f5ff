#pragma once
// A team program at the step 财务报表 of year 1 (quarter counter 4) as company U1, whose opening
// position (year-0 statements included) is the teaching mode's, with the rule objects loaded as
// teamdesk loads them and the automatic statements installed. During the year U1 paid 4 of
// administration, so this year's statements are not all zero.
#include <gtest/gtest.h>

#include <ostream>

#include "common/Ledger.h"
#include "common/Numbers.h"
#include "rules/RuleBook.h"
#include "statements/AutoStatements.h"
#include "team/seat/StatementEntry.h"
#include "tests/statements/OpeningPosition.h"
#include "tests/support/GameDb.h"

// Readable texts in test output.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace seattest {

class StatementEntryTest : public testsupport::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    rules::LoadTeamRules(db(), book);
    statements::InstallAutoStatementCalculator(ctx, book);
    ctx.CompanyCount = 6;
    statementstest::SeedOpeningCompany(db(), QStringLiteral("U1"));
    statementstest::SeedOpeningCompany(db(), QStringLiteral("U2"));
    db().execute(QStringLiteral("update 公司信息 set 当前时间='4', 当前业务='财务报表'"));
    ctx.CurrentCompany = QStringLiteral("U1");
    ctx.CurrentTime = QStringLiteral("4");
    ctx.CurrentStep = QStringLiteral("财务报表");
    common::RecordExpense(ctx, QStringLiteral("管理费用"), 4, QString());
    common::UpdateCash(ctx, QStringLiteral("-"), 4);
  }

  statements::AutoStatements Automatic() {
    return statements::ComputeAutoStatements(ctx, book, ctx.CurrentCompany, ctx.CurrentTime, ctx.CurrentStep);
  }

  // The window's form with the automatic figures typed into the cells the players type (the
  // derived cells left as loaded: the routines recalculate them).
  team::StatementEntryForm TypedAutomatic() {
    team::StatementEntryForm form = team::LoadStatementEntry(ctx);
    const statements::AutoStatements a = Automatic();
    for (int r = 1; r <= 9; ++r) form.expense.setText(r, 1, a.expense.text(r, 1));
    for (int r : {1, 2, 6, 8, 9, 11}) form.income.setText(r, 2, a.income.text(r, 2));
    for (int r : {2, 3, 4, 5, 6, 9, 10, 11}) form.balance.setText(r, 2, a.balance.text(r, 2));
    for (int r : {2, 3, 4, 6, 9}) form.balance.setText(r, 5, a.balance.text(r, 5));
    return form;
  }

  QString Count(const QString& table, const QString& where = QStringLiteral("1=1"), const QVariantList& params = {}) {
    return db().scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where), params);
  }
  QString Flag(const QString& company = QStringLiteral("U1")) {
    return db().scalar(QStringLiteral("select 财务标志 from 公司业务标志信息 where 公司名称=?"), {company});
  }
  // The stored row of a statement table for U1 and a year, without company and year.
  common::TextRows Stored(const QString& table, const QString& year = QStringLiteral("1")) {
    common::TextRows rows =
        db().query(QStringLiteral("select * from %1 where 公司名称='U1' and 经营年度=?").arg(table), {year});
    for (common::TextRow& row : rows) row = row.mid(2);
    return rows;
  }

  rules::RuleBook book;
};

}  // namespace seattest
