/*
 * Runs one piece of selection work at a time. It catches lost connections and other database
 * errors, records whether the server was reached, and shows each repeated timer failure only once
 * until a second succeeds.
 */
#include "selection/SecondGuard.h"

#include "common/Database.h"
#include "common/ProgramContext.h"

namespace selection {

bool SecondGuard::runOnce(common::ProgramContext& ctx, const std::function<void()>& work, bool aSecond) {
  if (busy_) return false;
  // Busy resets busy_ on every exit, including an exception that is not caught here.
  struct Busy {
    bool& flag;
    ~Busy() { flag = false; }
  } busy{busy_ = true};
  try {
    work();
  } catch (const common::LostConnection& e) {
    serverAway_ = true;
    if (!aSecond) ctx.messages->show(e.message(), platform::Icon::Critical);
    return false;
  } catch (const common::DbError& e) {
    serverAway_ = false;  // the server answered, with a refusal
    if (aSecond) {
      // The same failure on a later second is not shown again.
      if (e.message() == shownForSeconds_) return false;
      shownForSeconds_ = e.message();
    }
    ctx.messages->show(e.message(), platform::Icon::Critical);
    return false;
  }
  serverAway_ = false;
  // Clearing this lets the same failure be shown again after a success.
  if (aSecond) shownForSeconds_.clear();
  return true;
}

}  // namespace selection
