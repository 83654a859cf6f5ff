#pragma once
// What every business operation and settlement of the step engine works with: the team program's
// context (its connection, CurrentCompany, CurrentTime, CurrentStep, the message routine) and its
// rule objects. The engine knows no widget: what it shows or asks goes through ctx.messages.
#include "common/ProgramContext.h"
#include "platform/Messages.h"
#include "rules/RuleBook.h"

namespace engine {

struct Engine {
  common::ProgramContext& ctx;
  const rules::RuleBook& rules;

  common::Database& db() { return ctx.db(); }
  platform::Messages& messages() { return *ctx.messages; }
};

}  // namespace engine
