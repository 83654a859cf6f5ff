#pragma once
// The hosting plan: minutes per scheduled item, and from them and one base time the timetable of
// every game year (the order meeting and each step of 业务链), stored with the switch 托管设置 for
// unattended running. Nothing in either program carries the timetable out.
#include <QDateTime>
#include <QString>
#include <QVector>

namespace common {
class Database;
struct ProgramContext;
}  // namespace common

namespace instructor {

inline const QString kOrderMeeting = QStringLiteral("参加订货会");
inline const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

struct PlanRow {
  QString item;
  QString minutes;  // the gap before this item, whole minutes
};

struct TimetableRow {
  int number = 0;  // running row number over all years
  int year = 0;
  QString item;       // "参加订货会" or a step of 业务链
  QString startTime;  // "" when the item is not scheduled
};

struct HostingForm {
  bool hosting = false;     // 托管设置 "有"
  bool yearEndOnly = true;  // only the order meeting and the statements of each year
  QString baseTime;         // the time the timetable starts from
  QVector<PlanRow> plan;
  QVector<TimetableRow> timetable;
};

// The plan items of a mode with their default minutes.
QVector<PlanRow> DefaultPlan(bool yearEndOnly);

// The timetable rows of `years` game years, without start times.
QVector<TimetableRow> TimetableRows(common::Database& db, int years);

// Fills the start times: from the base time, each scheduled item in grid order adds its minutes.
// An empty or unreadable base time empties them all.
void ComputeStartTimes(HostingForm& form);

// The saved plan, timetable, base time and switch.
HostingForm LoadHosting(common::ProgramContext& ctx);

// Saves plan, base time, timetable and switch in one transaction (with hosting off: an empty plan
// of the mode's row count and no timetable). "" when saved, else the refusal.
QString SaveHosting(common::ProgramContext& ctx, const HostingForm& form);

}  // namespace instructor
