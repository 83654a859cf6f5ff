#pragma once
// The instructor's program's list of windows: every window of coachdesk opens through here by its
// form name, from one table.
#include "common/ui/WindowTable.h"
#include "rules/RuleBook.h"

namespace coach {

class CoachDesk : public common::WindowTable {
 public:
  CoachDesk(common::ProgramContext& ctx, rules::RuleBook& book);

 private:
  void addSetUpWindows();
  void addClassWindows();
  void addCompanyViews();

  common::ProgramContext& ctx_;
  rules::RuleBook& book_;
};

}  // namespace coach
