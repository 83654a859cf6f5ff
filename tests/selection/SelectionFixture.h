#pragma once
// One game database with the instructor's program and several team programs on it, each with its
// own connection, as the order selection runs in a classroom: the instructor's release control and
// turn server, and a seat for every company. Companies advertise, orders are put on the table, and
// `Second()` runs one second of every program.
#include <QDir>
#include <memory>
#include <vector>

#include "common/Database.h"
#include "engine/Engine.h"
#include "selection/ReleaseControl.h"
#include "selection/Seat.h"
#include "selection/TurnServer.h"
#include "statements/AutoStatements.h"
#include "tests/engine/EngineFixture.h"

namespace testsupport {

inline const QStringList kSelectionMarkets{"本地", "区域", "国内", "亚洲", "国际"};

struct TeamProgram {
  TeamProgram(GameDb& game, const rules::RuleBook& book, const QString& company) {
    ctx.DbConnection = game.connect();
    ctx.messages = &messages;
    ctx.CompanyCount = 6;
    common::BuildCompanyIds(ctx);
    common::InitMarketNames(ctx);
    statements::InstallAutoStatementCalculator(ctx, book);
    ctx.CurrentCompany = company;
    ctx.CurrentTime = QStringLiteral("1");
    ctx.CurrentStep = QStringLiteral("广告业务");
  }
  platform::ScriptedMessages messages;
  common::ProgramContext ctx;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<selection::SelectionSeat> seat;
};

class SelectionTest : public EngineTest {
 protected:
  // Companies U1..U<companies> (none holds a certificate), turns of 30 seconds, a release check every second, an
  // advertising unit of 1, no market leader precedence.
  void SetUpGame(int companies) {
    db().execute(QStringLiteral("update 规则库_重要参数 set 选单时间 = 30, 选单间隔时间 = 1, 广告投放倍数 = '1', "
                                "企业数量 = '%1'")
                     .arg(companies));
    db().execute("update 市场竞单辅助 set 停止指令 = '0', 秩序位置 = 0");
    for (int i = 1; i <= companies; ++i) {
      const QString code = QStringLiteral("U") + QString::number(i);
      if (i > 1) AddCompany(code, 50);  // U1 is there already
      for (const QString& market : kSelectionMarkets) {
        for (const char* year : {"1", "2"}) db().insertRow("广告费", {market, 0, 0, 0, 0, 0, 0, 0, code, year});
        db().insertRow("广告_选单次数", {code, 0, market});
        db().insertRow("广告_销售排名", {"1", 0, code, market});
        db().insertRow("广告_市场老大", {"1", market, code, "0"});
        db().insertRow("广告_投放时间", {"1", 9, code, market});
      }
    }
    coach.DbConnection = game().connect();
    coach.messages = &coachMessages;
    coach.CurrentYear = QStringLiteral("1");
    coach.MarketLeaderSetting = QStringLiteral("无");
    coach.HostingSetting = QStringLiteral("无");
    coach.BackupFolder = game().tempPath(QStringLiteral("backups"));
    QDir().mkpath(coach.BackupFolder);
    common::InitMarketNames(coach);
  }

  // The company's advertising of a market in year 1 (P1..P4) and its place among the submitters.
  void Advertise(const QString& company, const QString& market, std::vector<int> amounts, int place = 9) {
    amounts.resize(4);
    db().execute("update 广告费 set P1 = ?, P2 = ?, P3 = ?, P4 = ? where 公司 = ? and 市场 = ? and 年度 = '1'",
                 {amounts[0], amounts[1], amounts[2], amounts[3], company, market});
    db().execute("update 广告_投放时间 set 广告投放次序 = ? where 公司 = ?", {place, company});
  }

  struct Order {
    QString number, market = "本地", product = "P1";
    int quantity = 1, total = 10;
    QString term = "1", window = "", iso9000 = "", iso14000 = "", year = "1", holder = "";
  };
  void AddOrder(const Order& o) {
    db().insertRow("市场订单", {o.number, o.product, o.quantity, double(o.total) / o.quantity, o.total, o.term,
                                o.window, o.market, o.year, o.holder, "", "", "", o.iso9000, o.iso14000});
  }
  QString Holder(const QString& number) {
    return db().scalar("select coalesce(选择公司, '') from 市场订单 where 订单号 = ?", {number});
  }

  // A team program for each company named, each with its seat open.
  void OpenSeats(const QStringList& companies) {
    for (const QString& company : companies) {
      auto team = std::make_unique<TeamProgram>(game(), rules, company);
      team->engine = std::make_unique<engine::Engine>(engine::Engine{team->ctx, rules});
      team->seat = std::make_unique<selection::SelectionSeat>(*team->engine);
      teams.push_back(std::move(team));
    }
  }
  TeamProgram& Team(const QString& company) {
    for (auto& t : teams)
      if (t->ctx.CurrentCompany == company) return *t;
    throw std::logic_error("no such team");
  }
  selection::SelectionSeat& Seat(const QString& company) { return *Team(company).seat; }

  // The instructor opens the release control and starts the selection.
  selection::ReleaseControl::StartResult StartSelection(const selection::CountdownPanel& panel = {}) {
    control = std::make_unique<selection::ReleaseControl>(coach);
    control->countdown = panel;
    control->load();
    const auto result = control->start();
    server = std::make_unique<selection::TurnServer>(coach, coach.CurrentYear, control->settings().turnSeconds);
    return result;
  }

  // One second of every program: the release timer, the turn server, then every seat.
  selection::ReleaseControl::CheckResult Second() {
    const auto check = control->running() ? control->tick() : selection::ReleaseControl::CheckResult::Idle;
    if (server) server->tick();
    for (auto& t : teams) t->seat->tick();
    return check;
  }
  // Seconds until the release control closes the year (at most `limit`); false when it did not.
  bool RunToEnd(int limit = 2000) {
    for (int s = 0; s < limit; ++s)
      if (Second() == selection::ReleaseControl::CheckResult::Finished) return true;
    return false;
  }

  // The pool as (company, picks, time left, state, submitted) rows.
  common::TextRows Pool() {
    return db().query(
        "select 公司, 剩余选单次数, 剩余选单时间, 当前状态, coalesce(主动提交, '') from 市场竞单池 "
        "order by id");
  }

  platform::ScriptedMessages coachMessages;
  common::ProgramContext coach;
  std::unique_ptr<selection::ReleaseControl> control;
  std::unique_ptr<selection::TurnServer> server;
  std::vector<std::unique_ptr<TeamProgram>> teams;
};

}  // namespace testsupport
