// The instructor's program of the process scenarios, on the game database the test has reset: each
// year it waits for every company's advertising, puts the year's orders on the table and runs the
// order selection (release control and turn server, a second every 20 ms), which releases the stop
// point; it keeps its company list fresh (the automatic statements of every company) while the teams
// play, and lets the year end once every company has submitted its statements.
// Usage: scenario_coach_driver GAME COMPANIES SECONDS [selection]
// GAME: a SQLite file or "postgres:NAME" (DriverDatabase.h). With "selection" it ends after the
// first year's order selection. Exits 0 when done; 1 on a failure; 2 for a wait past SECONDS.
// Two settings in the environment serve the scenarios of a meeting broken off:
// MERIDEX_SCENARIO_ORDERS_ON_TABLE=1: the test has put the year's orders on the table, none are added;
// MERIDEX_SCENARIO_COACH_DIES_AFTER=n: the program kills itself (SIGKILL) in the order selection once
// n orders of the year are taken, as a program that dies mid-release.
#include <QCoreApplication>
#include <QThread>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <functional>

#include "common/Database.h"
#include "common/Numbers.h"
#include "common/OperationLog.h"
#include "scenario/ScenarioPlayer.h"
#include "statements/AutoStatements.h"
#include "tests/scenarios/DriverDatabase.h"

namespace {

struct TimedOut {
  QString what;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 4 && args.size() != 5) {
    std::fprintf(stderr, "usage: scenario_coach_driver GAME COMPANIES SECONDS [selection]\n");
    return 2;
  }
  const bool selectionOnly = args.size() == 5 && args[4] == QStringLiteral("selection");
  const int companies = args[2].toInt();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(args[3].toInt());
  const auto fail = [](const QString& text, int code) {
    std::fprintf(stderr, "S1: %s\n", qPrintable(text));
    return code;
  };

  auto connection = std::make_unique<common::Database>(DriverDatabase(args[1]));
  QString error;
  if (!connection->open(&error)) return fail(QStringLiteral("cannot open the game database: ") + error, 1);

  const bool ordersOnTable = qEnvironmentVariableIntValue("MERIDEX_SCENARIO_ORDERS_ON_TABLE") == 1;
  const int diesAfter = qEnvironmentVariableIntValue("MERIDEX_SCENARIO_COACH_DIES_AFTER");
  int refreshes = 0;
  try {
    scenario::CoachSeat coach(std::move(connection));
    common::Database& db = coach.ctx.db();
    const auto count = [&](const QString& sql, const QVariantList& params) {
      return static_cast<int>(common::LeadingNumber(db.scalar(sql, params)));
    };
    // The company list: every company's automatic statements at its present position.
    const auto refresh = [&] {
      for (const common::TextRow& row : db.query(QStringLiteral("select 公司, 当前时间, 当前业务 from 公司信息 "
                                                                "where 公司 <> 'S1' order by 序号")))
        statements::ComputeAutoStatements(coach.ctx, coach.rules, row[0], row[1], row[2]);
      ++refreshes;
    };
    const auto waitFor = [&](const QString& what, const std::function<bool()>& ready) {
      while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline) throw TimedOut{what};
        refresh();
        QThread::msleep(20);
      }
    };

    for (int year = 1; year <= scenario::kYears; ++year) {
      const QString y = QString::number(year);
      coach.ctx.CurrentYear = y;
      waitFor(QStringLiteral("the advertising of year ") + y, [&] {
        return count(QStringLiteral("select count(distinct 公司) from 记录费用 where 费用类型 = '广告费' and 年度 = ?"),
                     {year}) == companies;
      });
      if (!ordersOnTable) scenario::CreateYearOrders(db, year, companies);
      common::RecordInstructorOperation(coach.ctx, QStringLiteral("市场订单"), 0,
                                        QStringLiteral("第") + y + QStringLiteral("年放单"));
      scenario::ServeSelection(coach, year, true, [&] {
        if (std::chrono::steady_clock::now() > deadline) throw TimedOut{QStringLiteral("the order selection")};
        if (diesAfter > 0 && count(QStringLiteral("select count(*) from 市场订单 where 年度 = ? and "
                                                  "coalesce(选择公司, '') <> ''"),
                                   {y}) >= diesAfter)
          std::raise(SIGKILL);
        QThread::msleep(20);
      });
      if (selectionOnly) break;

      waitFor(QStringLiteral("the statements of year ") + y, [&] {
        return count(QStringLiteral("select count(distinct 公司名称) from T资产负债表 where 经营年度 = ?"), {y}) ==
               companies;
      });
      common::RecordInstructorOperation(coach.ctx, QStringLiteral("业务控制"), 0,
                                        QStringLiteral("第") + y + QStringLiteral("年结束"));
      scenario::SetStopPoint(db, QStringLiteral("广告业务"));
    }
    if (!selectionOnly)
      waitFor(QStringLiteral("the teams' last step"), [&] {
        return count(QStringLiteral("select count(*) from 公司信息 where 公司 <> 'S1' and 当前时间 = ?"),
                     {QString::number(4 * scenario::kYears + 1)}) == companies;
      });
  } catch (const TimedOut& t) {
    return fail(QStringLiteral("timed out waiting for ") + t.what, 2);
  } catch (const scenario::ScenarioFailure& f) {
    return fail(f.text, 1);
  } catch (const common::DbError& e) {
    return fail(e.message(), 1);
  }
  std::printf("S1: %d refreshes of the company list\n", refreshes);
  return 0;
}
