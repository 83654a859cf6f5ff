#pragma once
// The submission monitor: per company, whether its advertising and statements of the year are in,
// where it stands, its penalty points of the year and whether its program runs; the stop point at
// which every team is held; penalties booked by hand when the deadlines are not automatic.
#include <QString>
#include <QVector>

namespace common {
class Database;
struct ProgramContext;
}  // namespace common
namespace rules {
class 分数规则;
}

namespace instructor {

inline const QString kTick = QStringLiteral("√");
inline const QString kForcedTick = QStringLiteral("√√");
inline const QString kMissing = QStringLiteral("N");

struct MonitorRow {
  QString company;
  QString advertising;    // √ or N
  QString statements;     // √, √√ (forced for a fee this year) or N
  QString position;       // year and quarter, two blanks, the first four characters of the step
  QString adPenalty;      // the year's "广告超时" points, "" when none
  QString reportPenalty;  // the year's "报表超时" and "报表错误" points, "" when none
  QString online;         // √ while the team program runs, else N
};

// One row per company of 公司业务标志信息 in company-number order, for the year ctx.CurrentYear.
QVector<MonitorRow> ReadSubmissionMonitor(common::ProgramContext& ctx);

QString ReadStopPoint(common::Database& db);
// "广告业务" or "财务报表".
void SetStopPoint(common::Database& db, const QString& stopPoint);

// The preview of a manual penalty: the item's per-minute weight times the minutes typed.
double ManualPenaltyPoints(const rules::分数规则& score, const QString& item, const QString& minutes);

// Books a manual penalty of `minutes` for the company in the year ctx.CurrentYear: item "广告业务"
// books "广告超时", "财务报表" books "报表超时". "" when booked, else the refusal.
QString BookManualPenalty(common::ProgramContext& ctx, const rules::分数规则& score, const QString& company,
                          const QString& item, const QString& minutes);

}  // namespace instructor
