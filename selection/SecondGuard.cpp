#include "selection/SecondGuard.h"

#include "common/Database.h"
#include "common/ProgramContext.h"

namespace selection {

bool SecondGuard::runOnce(common::ProgramContext& ctx, const std::function<void()>& work, bool quietWhenServerAway) {
  if (busy_) return false;
  struct Busy {
    bool& flag;
    ~Busy() { flag = false; }
  } busy{busy_ = true};
  try {
    work();
  } catch (const common::LostConnection& e) {
    if (!quietWhenServerAway) ctx.messages->show(e.message(), platform::Icon::Critical);
    return false;
  } catch (const common::DbError& e) {
    ctx.messages->show(e.message(), platform::Icon::Critical);
    return false;
  }
  return true;
}

}  // namespace selection
