#pragma once
// The year advance of the instructor's main window: a backup of the whole game first, then the next
// year opened for every company. The year shown, CurrentYear and 系统参数.年度业务点 move together.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace common {
class Database;
struct ProgramContext;
}  // namespace common

namespace instructor {

// The companies whose statements of the year are not in, in company-number order.
QStringList CompaniesWithoutStatements(common::Database& db);

// The Yes/No question of the advance, naming those companies ("[U2,U10]组还没有提交本年度报表！...").
QString YearAdvanceQuestion(const QStringList& late);

// "第" + year + "年底推进下一年业务" + yyyyMMddhhmmss + ".bak"
QString YearEndBackupName(int year, const QDateTime& at);

// The stored game year (系统参数.年度业务点) as a whole number; 0 when there is none.
int StoredGameYear(common::Database& db);

// Opens the year after `year`: 年度业务点, stop point "广告业务", every company's four year flags,
// an empty selection pool, in one transaction with the operation record. Answers "" when opened
// (ctx.CurrentYear is then the new year), else the message to show (the planned years are over).
QString OpenNextYear(common::ProgramContext& ctx, int year, int operatingYears);

enum class YearAdvanceResult { Cancelled, BackupFailed, AllYearsPlayed, Advanced };

// The whole advance from the year ctx.CurrentYear: the question, the backup into ctx.BackupFolder
// (taken at `now`), then OpenNextYear. A backup that cannot be written stops the advance with a
// message and changes nothing. The refusal of the last year is shown here; what follows a success
// (countdown, message, monitor) is the window's.
YearAdvanceResult AdvanceYear(common::ProgramContext& ctx, const QDateTime& now);

}  // namespace instructor
