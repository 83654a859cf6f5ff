/*
 * Reads the per-company status grid from 公司业务标志信息 joined with 公司信息, reads and sets 系统参数.业务停止点, and
 * computes and books manual timeout penalties in 记录罚分 with the weights of 分数规则. The item names
 * 广告业务 and 财务报表 choose both the stop point and the kind of penalty.
 */
#include "instructor/control/SubmissionMonitor.h"

#include "common/Database.h"
#include "common/Numbers.h"
#include "common/ProgramContext.h"
#include "common/TimeCounter.h"
#include "rules/ScoreRules.h"

namespace instructor {

using common::Database;

namespace {
const QString kAdItem = QStringLiteral("广告业务");
const QString kReportItem = QStringLiteral("财务报表");

// An empty sum means the company has no penalty rows and stays blank; otherwise its leading number
// is reformatted.
QString PenaltySum(const QString& sum) {
  return sum.isEmpty() ? QString() : common::FormatNumber(common::LeadingNumber(sum));
}
}  // namespace

QVector<MonitorRow> ReadSubmissionMonitor(common::ProgramContext& ctx) {
  Database& db = ctx.db();
  const QString year = ctx.CurrentYear;
  // The left outer join keeps companies that have no 公司信息 row; their position and 状态 columns come
  // back empty, so they show as offline.
  const common::TextRows rows = db.query(
      QStringLiteral(
          "select A.公司名称, A.广告标志, A.财务标志, B.当前时间, B.当前业务, "
          "(select sum(分数) from 记录罚分 where 公司 = A.公司名称 and 年度 = ? and 超时项目 = '广告超时'), "
          "(select sum(分数) from 记录罚分 where 公司 = A.公司名称 and 年度 = ? and 超时项目 in "
          "('报表超时','报表错误')), "
          "B.状态, "
          "(select count(*) from 记录费用 where 公司 = A.公司名称 and 年度 = ? and 支出项目 = '强行平账收费') "
          "from 公司业务标志信息 A left outer join 公司信息 B on A.公司名称 = B.公司名称 order by %1, A.公司名称")
          .arg(db.dialect().companyNumber(QStringLiteral("A.公司名称"))),
      {year, year, common::LeadingNumber(year)});
  QVector<MonitorRow> monitor;
  for (const common::TextRow& r : rows) {
    MonitorRow m;
    m.company = r.value(0);
    m.advertising = r.value(1) == QLatin1String("1") ? kTick : kMissing;
    // √√ means the statements are in and at least one 强行平账收费 fee was booked this year.
    m.statements = r.value(2) != QLatin1String("1") ? kMissing : (r.value(8).toInt() > 0 ? kForcedTick : kTick);
    // A step "产品研发1X" is cut to "产品研发".
    m.position = common::TimeToYearQuarterText(r.value(3)) + QStringLiteral("  ") + r.value(4).left(4);
    m.adPenalty = PenaltySum(r.value(5));
    m.reportPenalty = PenaltySum(r.value(6));
    // Any non-empty stamp counts as online, whatever its age; stale stamps disappear only when the
    // presence sweep clears them.
    m.online = r.value(7).isEmpty() ? kMissing : kTick;
    monitor.push_back(m);
  }
  return monitor;
}

QString ReadStopPoint(Database& db) { return db.scalar(QStringLiteral("select 业务停止点 from 系统参数")); }

void SetStopPoint(Database& db, const QString& stopPoint) {
  db.execute(QStringLiteral("update 系统参数 set 业务停止点 = ?"), {stopPoint});
}

double ManualPenaltyPoints(const rules::分数规则& score, const QString& item, const QString& minutes) {
  const double m = common::LeadingNumber(minutes);
  // With a per-minute weight of 2 and minutes "5", the result is 10 points; any other item gives
  // 0.
  if (item == kAdItem) return score.T21广告延时扣分.number() * m;
  if (item == kReportItem) return score.T22报表延时扣分.number() * m;
  return 0;
}

QString BookManualPenalty(common::ProgramContext& ctx, const rules::分数规则& score, const QString& company,
                          const QString& item, const QString& minutes) {
  if (company.isEmpty()) return QStringLiteral("请选择要扣分的公司");
  if (item != kAdItem && item != kReportItem) return QStringLiteral("请选择业务");
  const double m = common::LeadingNumber(minutes);
  // !(m > 0) rejects zero, negative values and NaN alike.
  if (!(m > 0)) return QStringLiteral("添写超时分钟数不合法");
  const QString kind = item == kAdItem ? QStringLiteral("广告超时") : QStringLiteral("报表超时");
  ctx.db().insertRow(QStringLiteral("记录罚分"),
                     {company, ctx.CurrentYear, kind, ManualPenaltyPoints(score, item, minutes), m});
  return {};
}

}  // namespace instructor
