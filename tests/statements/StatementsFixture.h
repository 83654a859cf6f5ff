#pragma once
// A game database with the program's context (scripted messages, six companies) and the
// instructor's rule objects loaded.
#include <gtest/gtest.h>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"
#include "tests/statements/OpeningPosition.h"
#include "tests/support/GameDb.h"

namespace statementstest {

class StatementsTest : public testsupport::BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped()) return;
    ctx.DbConnection = game().connect();
    ctx.messages = &messages;
    ctx.CompanyCount = 6;
    rules::LoadCoachRules(ctx.db(), book);
  }
  void TearDown() override {
    ctx.DbConnection.reset();
    BackendTest::TearDown();
  }

  // The teaching-mode opening position of a company (OpeningPosition.h).
  void SeedOpeningCompany(const QString& u) { statementstest::SeedOpeningCompany(ctx.db(), u); }

  common::ProgramContext ctx;
  rules::RuleBook book;
  platform::ScriptedMessages messages;
};

}  // namespace statementstest
