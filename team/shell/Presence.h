#pragma once
// The presence stamp of a logged-in company (公司信息.状态): the server's time as text while a team
// program holds the company, empty otherwise. The login claims it, the office timer renews it every
// second, the office's closing clears it; the instructor's program clears stamps left standing.
#include <QString>

namespace common {
class Database;
}

namespace team {

// Takes the company for this program: one conditional update that stamps the company only while
// its stamp is empty. False when another program holds it (also when two claim at the same moment:
// exactly one of them gets it).
bool ClaimPresence(common::Database& db, const QString& company);

// The heartbeat: renews the stamp of this program's own company, and of no other row.
void RenewPresence(common::Database& db, const QString& company);

// Gives the company up (a closing office, a login refused after its claim).
void ReleasePresence(common::Database& db, const QString& company);

}  // namespace team
