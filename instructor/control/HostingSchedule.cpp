/*
 * Builds, loads and saves the hosting plan and its timetable. The plan lists items with their
 * minute gaps. TimetableRows lays out one order meeting plus every 业务链 step for each game year,
 * and ComputeStartTimes walks those rows from the base time, adding the minutes of each matching
 * plan item. LoadHosting rebuilds the form from 业务执行时间 and 业务控制, taking the mode from the number
 * of saved plan rows. SaveHosting checks the form, rewrites both tables and the 托管设置 switch in one
 * transaction, and then sets ctx.HostingSetting.
 */
#include "instructor/control/HostingSchedule.h"

#include <cmath>

#include "common/Database.h"
#include "common/Numbers.h"
#include "common/ProgramContext.h"

namespace instructor {

using common::Database;

namespace {

// The plan row of the base time: kept beside the plan so a reopened plan recomputes the same
// timetable. Its number 0 keeps it out of the plan's rows, whose count tells the mode.
const QString kBaseTimeItem = QStringLiteral("基准时间");

// Only whole numbers within ±1e6 pass, so the int cast and the 60-second product stay in range:
// "10" gives 10, while "2.5" or unreadable text gives nullopt.
std::optional<int> WholeMinutes(const QString& text) {
  const std::optional<double> m = common::ParseNumber(text);
  if (!m || *m != std::floor(*m) || std::abs(*m) > 1e6) return std::nullopt;
  return static_cast<int>(*m);
}

}  // namespace

QVector<PlanRow> DefaultPlan(bool yearEndOnly) {
  // The year-end mode has two items and the full mode seven; LoadHosting reads a count of seven
  // saved rows as the full mode.
  if (yearEndOnly) return {{kOrderMeeting, QStringLiteral("5")}, {QStringLiteral("财务报表"), QStringLiteral("55")}};
  return {{QStringLiteral("广告业务"), QStringLiteral("3")},    {kOrderMeeting, QStringLiteral("10")},
          {QStringLiteral("产品研发1X"), QStringLiteral("10")}, {QStringLiteral("产品研发2X"), QStringLiteral("10")},
          {QStringLiteral("产品研发3X"), QStringLiteral("10")}, {QStringLiteral("产品研发4X"), QStringLiteral("10")},
          {QStringLiteral("财务报表"), QStringLiteral("7")}};
}

QVector<TimetableRow> TimetableRows(Database& db, int years) {
  const common::TextRows chain = db.query(QStringLiteral("select 业务名称 from 业务链 order by 序号"));
  QVector<TimetableRow> rows;
  for (int y = 1; y <= years; ++y) {
    // Numbers run on across years: with three chain steps, year 1 takes 1 to 4 and year 2 starts
    // at 5.
    rows.push_back({rows.size() + 1, y, kOrderMeeting, {}});
    for (const common::TextRow& step : chain) rows.push_back({rows.size() + 1, y, step.value(0), {}});
  }
  return rows;
}

void ComputeStartTimes(HostingForm& form) {
  QDateTime t = QDateTime::fromString(form.baseTime.trimmed(), kDateTimeFormat);
  for (TimetableRow& row : form.timetable) {
    row.startTime.clear();
    if (!t.isValid()) continue;
    for (const PlanRow& p : form.plan) {
      if (p.item != row.item) continue;
      // t carries over from row to row, so gaps add up. In year-end mode, base 08:00:00 with 5 and
      // 55 minutes gives the order meeting 08:05:00 and the 财务报表 step 09:00:00, and the next
      // year's meeting 09:05:00. An item not in the plan gets no time and adds nothing, and
      // unreadable minutes add 0.
      t = t.addSecs(60LL * WholeMinutes(p.minutes).value_or(0));
      row.startTime = t.toString(kDateTimeFormat);
      break;
    }
  }
}

HostingForm LoadHosting(common::ProgramContext& ctx) {
  Database& db = ctx.db();
  HostingForm form;
  const common::TextRows saved =
      db.query(QStringLiteral("select 时间间隔 from 业务执行时间 where 序号 >= 1 order by 序号"));
  // Any count other than seven, including none, selects the year-end-only mode; the base-time row
  // is excluded by 序号 >= 1.
  form.yearEndOnly = saved.size() != 7;
  form.plan = DefaultPlan(form.yearEndOnly);
  // Saved minutes are copied by position, while the item names come from DefaultPlan and not from
  // the table.
  for (int i = 0; i < form.plan.size(); ++i) form.plan[i].minutes = i < saved.size() ? saved[i].value(0) : QString();
  form.timetable = TimetableRows(db, static_cast<int>(common::LeadingNumber(ctx.OperatingYears)));
  const common::TextRows times = db.query(QStringLiteral("select 年度, 业务规则, 开始时间 from 业务控制"));
  for (const common::TextRow& t : times)
    for (TimetableRow& row : form.timetable)
      if (row.year == t.value(0).toInt() && row.item == t.value(1)) row.startTime = t.value(2);
  const common::TextRows firstYear =
      db.query(QStringLiteral("select 开始时间 from 业务控制 where 年度 = 1 order by 开始时间"));
  // Hosting is taken as on when 业务控制 has any year-1 row; 托管设置 is not read here.
  form.hosting = !firstYear.isEmpty();
  if (form.hosting) {
    form.baseTime =
        db.scalar(QStringLiteral("select 时间间隔 from 业务执行时间 where 序号 = 0 and 业务名称 = ?"), {kBaseTimeItem});
    if (form.baseTime.isEmpty() && !saved.isEmpty()) {
      // A plan saved without its base time: the first start time less the first minutes.
      const QDateTime first = QDateTime::fromString(firstYear[0].value(0), kDateTimeFormat);
      if (first.isValid())
        form.baseTime = first.addSecs(-60LL * WholeMinutes(saved[0].value(0)).value_or(0)).toString(kDateTimeFormat);
    }
  }
  return form;
}

QString SaveHosting(common::ProgramContext& ctx, const HostingForm& form) {
  // With hosting off, nothing is checked and the plan is stored empty.
  if (form.hosting) {
    if (!QDateTime::fromString(form.baseTime.trimmed(), kDateTimeFormat).isValid())
      return QStringLiteral("请设置系统时间，或设置格式不正确！");
    for (const PlanRow& p : form.plan)
      if (!WholeMinutes(p.minutes)) return p.item + QStringLiteral("的时间间隔设置不正确");
  }
  Database& db = ctx.db();
  common::Transaction tx(db);
  db.execute(QStringLiteral("delete from 业务执行时间"));
  for (int i = 0; i < form.plan.size(); ++i) {
    const PlanRow& p = form.plan[i];
    // With hosting off, the rows keep their numbers 1..n but hold empty texts, so the row count
    // still tells LoadHosting the mode.
    db.insertRow(QStringLiteral("业务执行时间"),
                 {i + 1, form.hosting ? p.item : QString(), form.hosting ? p.minutes.trimmed() : QString()});
  }
  if (form.hosting) db.insertRow(QStringLiteral("业务执行时间"), {0, kBaseTimeItem, form.baseTime.trimmed()});
  db.execute(QStringLiteral("delete from 业务控制"));
  if (form.hosting) {
    for (const TimetableRow& row : form.timetable)
      if (QDateTime::fromString(row.startTime, kDateTimeFormat).isValid())
        db.insertRow(QStringLiteral("业务控制"), {row.number, row.year, row.item, row.startTime, QStringLiteral("0")});
  }
  const QString setting = form.hosting ? QStringLiteral("有") : QStringLiteral("无");
  db.execute(QStringLiteral("update 规则库_重要参数 set 托管设置 = ?"), {setting});
  tx.commit();
  // The context changes only after the commit, so a failed commit leaves the old setting in place.
  ctx.HostingSetting = setting;
  return {};
}

}  // namespace instructor
