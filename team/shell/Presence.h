#pragma once
// The presence stamp of a logged-in company (公司信息.状态): the server's time as text, a space and
// the login's token while a team program holds the company, empty otherwise. The login claims it, the
// office timer renews it every second, the office's closing clears it; the instructor's program
// clears stamps left standing. The token tells two logins of one company apart: a program whose
// stamp carries another login's token has lost the company and acts for it no more.
#include <QString>
#include <memory>

class QTimer;

#include "common/Database.h"

namespace team {

// A stamp older than this (by the database's clock) belongs to a program that no longer runs: the
// instructor's sweep clears it and a login takes the company as if it were free.
inline constexpr int kPresenceLapseSeconds = 3;

// A fresh token for one login.
QString NewPresenceToken();

// Takes the company for this login: one conditional update that stamps the company only while its
// stamp is empty or lapsed (a program that ended without giving it back, a restarted server, the
// instructor's program not running), or carries this token (a claim of the same program whose answer
// a broken connection cut off). False when another program holds it (also when two claim at the same
// moment: exactly one of them gets it).
bool ClaimPresence(common::Database& db, const QString& company, const QString& token);

// The heartbeat: renews the stamp of this login's own company, and of no other row, while the stamp
// carries this login's token or is empty (cleared by the instructor's sweep after a stall, and taken
// by no one since). False when another login holds the company: it was taken over.
bool RenewPresence(common::Database& db, const QString& company, const QString& token);

// The check of every write transaction of this login's program (Database::setWriteCheck): refused
// with kTakenOver once another login's token stamps the company, so a click queued during a stall
// books nothing for a company the program no longer holds. An empty stamp (cleared by the
// instructor's sweep, taken by no one since) refuses nothing, as for the heartbeat.
common::WriteCheck TakenOverCheck(const QString& company, const QString& token);

// Gives the company up (a closing office, a login refused after its claim), unless another login
// holds it by now.
void ReleasePresence(common::Database& db, const QString& company, const QString& token);

// Holds a login's claim while its program waits for the user before the office's heartbeat runs
// (the first password's prompt): for as long as the object lives, a timer renews the stamp every
// second while a dialog's event loop runs. No transaction may be open on db meanwhile.
class HeldPresence {
 public:
  HeldPresence(common::Database& db, const QString& company, const QString& token);
  ~HeldPresence();
  HeldPresence(const HeldPresence&) = delete;
  HeldPresence& operator=(const HeldPresence&) = delete;

 private:
  std::unique_ptr<QTimer> timer_;
};

}  // namespace team
