#pragma once
// A game database on the test server cut off its programs, as a server that restarts, stops or
// drops off the network leaves them: every connection to the game ends, and for as long as the
// outage lasts new ones are refused. Other games on the server go on (tests run side by side).
#include <QtGlobal>

#include "common/DbSettings.h"

namespace testsupport {

// Ends every connection to the game at once (or only the one its server process `only` serves);
// each program notices at its next statement.
void DropConnections(const common::DbSettings& game, qint64 only = 0);

class ServerOutage {
 public:
  // New connections are refused from now on; the game's connections end (or only the one its server
  // process `only` serves, the others going on as a network break of one program leaves them).
  explicit ServerOutage(const common::DbSettings& game, qint64 only = 0);
  ~ServerOutage();
  ServerOutage(const ServerOutage&) = delete;
  ServerOutage& operator=(const ServerOutage&) = delete;
  // The server answers again.
  void end();

 private:
  common::DbSettings game_;
  bool on_ = true;
};

}  // namespace testsupport
