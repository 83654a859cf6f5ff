#pragma once
// A team program's view of a fresh standard game database: the rule objects loaded as teamdesk
// loads them, a context for one company, and a bare company (no factories, loans or stock) that a
// test dresses with the rows it needs.
#include <gtest/gtest.h>

#include <memory>

#include "common/ProgramContext.h"
#include "engine/Engine.h"
#include "platform/Messages.h"
#include "rules/RuleBook.h"
#include "statements/AutoStatements.h"
#include "tests/support/GameDb.h"

namespace testsupport {

// Makes a context with its connection that of another team program of `company` at year 1's
// advertising: what a test needs to run a second program beside the fixture's.
inline void ActAsTeam(common::ProgramContext& ctx, const rules::RuleBook& rules, const QString& company) {
  ctx.CompanyCount = 6;
  ctx.CurrentCompany = company;
  ctx.CurrentTime = QStringLiteral("1");
  ctx.CurrentStep = QStringLiteral("广告业务");
  statements::InstallAutoStatementCalculator(ctx, rules);
}

// That program on `connection` (made in the thread that uses it).
struct OtherTeamProgram {
  OtherTeamProgram(std::unique_ptr<common::Database> connection, const rules::RuleBook& rules, const QString& company)
      : engine{ctx, rules} {
    ctx.DbConnection = std::move(connection);
    ActAsTeam(ctx, rules, company);
  }
  common::ProgramContext ctx;
  engine::Engine engine;
};

class EngineTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    rules::LoadTeamRules(db(), rules);
    statements::InstallAutoStatementCalculator(ctx, rules);  // as teamdesk installs it at start-up
    ctx.CompanyCount = 6;
    common::BuildCompanyIds(ctx);
    common::InitMarketNames(ctx);
    AddCompany(QStringLiteral("U1"), 50);
    UseCompany(QStringLiteral("U1"), QStringLiteral("1"), QStringLiteral("广告业务"));
  }

  // A company at the start of year 1 with this much cash and nothing else.
  void AddCompany(const QString& code, double cash) {
    common::Database& d = db();
    d.insertRow(QStringLiteral("公司信息"),
                {code, code, QString(), QStringLiteral("50"), QStringLiteral("1"), QStringLiteral("广告业务"),
                 QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                 QString(), QStringLiteral("50"), QStringLiteral("0")});
    d.insertRow(QStringLiteral("记录现金"), {code, cash});
    d.insertRow(QStringLiteral("公司业务标志信息"), {code, "0", "0", 1, "0"});
    d.insertRow(QStringLiteral("记录取消比赛资格"), {code, "0"});
    d.insertRow(QStringLiteral("记录原材料"), {code, 0, 0, 0, 0, 0});
    d.insertRow(QStringLiteral("记录产成品"), {code, 0, 0, 0, 0, 0});
    d.insertRow(QStringLiteral("记录研发"), {code, "1", "", "", "", "", "1", "", "", "", "", "", ""});
    d.insertRow(QStringLiteral("生产线完工情况"), {code, QStringLiteral("未完")});
  }

  // The context stamps rows for this company at this quarter counter and step.
  void UseCompany(const QString& code, const QString& time, const QString& step) {
    ctx.CurrentCompany = code;
    ctx.CurrentTime = time;
    ctx.CurrentStep = step;
  }

  QString Cash(const QString& code = QStringLiteral("U1")) {
    return db().scalar(QStringLiteral("select 现金 from 记录现金 where 公司 = ?"), {code});
  }

  rules::RuleBook rules;
  engine::Engine engine{ctx, rules};
};

}  // namespace testsupport
