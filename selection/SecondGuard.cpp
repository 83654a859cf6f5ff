#include "selection/SecondGuard.h"

#include "common/Database.h"
#include "common/ProgramContext.h"

namespace selection {

bool SecondGuard::run(common::ProgramContext& ctx, const std::function<void()>& second) {
  if (busy_) return false;
  struct Busy {
    bool& flag;
    ~Busy() { flag = false; }
  } busy{busy_ = true};
  bool done = true;
  try {
    second();
  } catch (const common::LostConnection&) {
    // The program's message panel says the server is away and when it is back; the next second
    // tries again. A box here would come back every second.
    done = false;
  } catch (const common::DbError& e) {
    done = false;
    ctx.messages->show(e.message(), platform::Icon::Critical);
  }
  return done;
}

}  // namespace selection
