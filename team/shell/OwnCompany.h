#pragma once
// While a window shows another company (the market intelligence, a board of another company), the
// context's CurrentCompany, CurrentTime and CurrentStep are that company's. What the program does
// for itself (heartbeat, deadline states, empty advertising) runs inside an OwnCompany scope, which
// puts the own company's values into the context and the shown company's back afterwards.
#include <QString>

#include "common/ProgramContext.h"

namespace team {

class OwnCompany {
 public:
  OwnCompany(common::ProgramContext& ctx, const QString& company);
  ~OwnCompany();
  OwnCompany(const OwnCompany&) = delete;
  OwnCompany& operator=(const OwnCompany&) = delete;

 private:
  common::ProgramContext& ctx_;
  bool swapped_ = false;
  QString company_, time_, step_;
};

}  // namespace team
