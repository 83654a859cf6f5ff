#pragma once
// A game database with the program's context (scripted messages, six companies) and the
// instructor's rule objects loaded.
#include <gtest/gtest.h>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"
#include "tests/statements/OpeningPosition.h"
#include "tests/support/GameDb.h"

namespace statementstest {

class StatementsTest : public testsupport::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    ctx.CompanyCount = 6;
    rules::LoadCoachRules(ctx.db(), book);
  }

  // The teaching-mode opening position of a company (OpeningPosition.h).
  void SeedOpeningCompany(const QString& u) { statementstest::SeedOpeningCompany(ctx.db(), u); }

  rules::RuleBook book;
};

}  // namespace statementstest
