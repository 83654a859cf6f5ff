#pragma once
// The office's one-second timer as a plain object: the presence heartbeat, the board settings every
// sixth tick, the instructor's pause lock and the deadline countdown's state, and the countdown's own
// second (one timer does both, so they cannot drift apart). It acts for the logged-in company only,
// whatever company a window shows meanwhile, and only while its login holds the company.
#include <QString>
#include <cstdint>

#include "engine/Engine.h"
#include "team/shell/Countdown.h"
#include "team/shell/OfficeState.h"

namespace team {

class OfficeTimer {
 public:
  // Renews the presence of ownCompany under the context's PresenceToken (the login's).
  OfficeTimer(engine::Engine& e, const QString& ownCompany);

  struct Tick {
    bool settingsReloaded = false;  // settings() holds the new board settings
    bool countdownShown = false;    // automatic penalties: the countdown is on screen
    bool locked = false;            // the instructor has paused the game: the lock sign covers the office
    bool hideHelp = false;          // the countdown's help box closes
    bool exitProgram = false;       // "退出比赛" has run out: the program ends without asking
    bool takenOver = false;         // another login holds the company: nothing else was done
  };
  Tick tick(int64_t nowMs);

  const Countdown& countdown() const { return countdown_; }
  const BoardSettings& settings() const { return settings_; }
  void setSettings(const BoardSettings& settings) { settings_ = settings; }
  const QString& company() const { return company_; }
  const QString& token() const { return token_; }

 private:
  engine::Engine& e_;
  QString company_;
  QString token_;
  int counter_ = 0;
  BoardSettings settings_;
  Countdown countdown_;
};

}  // namespace team
