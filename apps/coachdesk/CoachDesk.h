#pragma once
// The instructor's program's list of windows: every window of coachdesk opens through here by its
// form name.
#include "common/ProgramContext.h"
#include "common/ui/Desk.h"
#include "rules/RuleBook.h"

namespace coach {

class CoachDesk : public common::Desk {
 public:
  CoachDesk(common::ProgramContext& ctx, rules::RuleBook& book) : ctx_(ctx), book_(book) {}

  bool open(const QString& form, const QString& argument = QString(), QWidget* parent = nullptr) override;

 private:
  common::ProgramContext& ctx_;
  rules::RuleBook& book_;
};

}  // namespace coach
