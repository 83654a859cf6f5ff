// The team's login: refusals in their order with their texts, the first password of a company, the
// presence claim and heartbeat, and a login that lost its company to another.
#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <barrier>
#include <chrono>
#include <latch>
#include <thread>

#include "common/InstructorPassword.h"
#include "common/Password.h"
#include "engine/OpsLoans.h"
#include "engine/StepWalk.h"
#include "instructor/control/PresenceSweep.h"
#include "team/shell/OfficeTimer.h"
#include "team/shell/Presence.h"
#include "team/shell/TeamLogin.h"
#include "tests/support/LockWaits.h"
#include "tests/support/ServerOutage.h"
#include "tests/team/TeamFixture.h"

namespace {

using team::LoginOutcome;
using team::TeamLogin;

const QString kFirst = "首次登录，请设置新密码", kRepeat = "重复新密码";

// Scripted messages that let another program work while the first password prompt is open.
struct PromptedMessages : platform::ScriptedMessages {
  std::function<void()> whilePrompted;  // runs once, at the first prompt

 protected:
  std::optional<QString> askValue(const QString& prompt, const QString& caption, const QString& initial,
                                  bool secret) override {
    if (secret && whilePrompted) std::exchange(whilePrompted, nullptr)();
    return ScriptedMessages::askValue(prompt, caption, initial, secret);
  }
};

class Login : public teamtest::TeamTest {
 protected:
  // A login by a program of its own on the test's game database.
  struct Program {
    PromptedMessages messages;
    common::ProgramContext ctx;
    int officesShown = 0;
  };
  std::unique_ptr<Program> NewProgram() {
    auto p = std::make_unique<Program>();
    p->ctx.messages = &p->messages;
    PointAtGame(p->ctx);
    return p;
  }
  LoginOutcome LogIn(Program& p, const QString& code, const QString& password = QString(),
                     const team::AfterLogin& officeShown = {}, const team::RuleLoader& loadRules = {}) {
    return TeamLogin(
        p.ctx, server, code, password,
        [&p, officeShown](common::ProgramContext& c) {
          ++p.officesShown;
          if (officeShown) officeShown(c);
        },
        loadRules);
  }
  int LoginRecords() { return db().scalar("select count(*) from 记录操作 where 当前窗体 = '登录'").toInt(); }
  // The company's stamp with a login's token, made `seconds` after the database's present time.
  // A stamp kRenewing ahead is one a running program keeps renewing: fresh, however slowly the test
  // itself runs between its statements.
  static constexpr int kRenewing = 3600;
  void Stamped(int seconds, const QString& token) {
    db().execute("update 公司信息 set 状态 = ? where 公司 = 'U1'",
                 {instructor::DatabaseNow(db()).addSecs(seconds).toString("yyyy-MM-dd HH:mm:ss") + " " + token});
  }
  void StampedBySomeoneElse(int seconds) { Stamped(seconds, "other"); }
  // The time of the company's stamp, by the database's clock that wrote it.
  QDateTime StampTime() { return QDateTime::fromString(Field("状态").left(19), "yyyy-MM-dd HH:mm:ss"); }
};

TEST_P(Login, RefusalsComeInTheirOrderWithTheirTexts) {
  db().execute("update 公司信息 set 密码 = ? where 公司 = 'U1'", {common::HashPassword("pw")});
  struct Case {
    const char* what;
    std::function<void()> arrange;
    QString code, password;
    LoginOutcome outcome;
    QString message;
  };
  const Case cases[] = {
      {"version before the code is looked at", [&] { db().execute("update 规则库_重要参数 set 数据库版本 = 'V6.70'"); },
       "nobody", "", LoginOutcome::Refused, team::kVersionMismatch},
      {"wrong password", [] {}, "U1", "px", LoginOutcome::FocusCode, team::kWrongCompanyOrPassword},
      {"no such company", [] {}, "U9", "", LoginOutcome::FocusCode, team::kWrongCompanyOrPassword},
      {"the instructor's row is no company", [] {}, "S1", "", LoginOutcome::FocusCode, team::kWrongCompanyOrPassword},
      {"present elsewhere", [&] { StampedBySomeoneElse(3600); }, "U1", "pw", LoginOutcome::FocusCode,
       team::kAlreadyLoggedIn},
      {"disqualified", [&] { db().execute("update 记录取消比赛资格 set 比赛资格 = '1' where 公司 = 'U1'"); }, "u1",
       "pw", LoginOutcome::FocusCode, team::kDisqualified},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db().execute("update 规则库_重要参数 set 数据库版本 = 'V6.71'");
    db().execute("update 公司信息 set 状态 = ''");
    db().execute("update 记录取消比赛资格 set 比赛资格 = '0'");
    c.arrange();
    auto p = NewProgram();
    EXPECT_EQ(LogIn(*p, c.code, c.password), c.outcome);
    EXPECT_EQ(p->messages.texts(), QStringList{c.message});
    EXPECT_EQ(p->officesShown, 0);
    EXPECT_EQ(p->ctx.DbConnection, nullptr);
  }
  // The disqualified company's rollback ability was reset all the same, and its claim given back.
  EXPECT_EQ(Field("回退能力"), "1");
  EXPECT_EQ(Field("状态"), "");
  EXPECT_EQ(messages.texts(), QStringList());
}

TEST_P(Login, ALowerCaseCodeLogsTheCompanyInAndClaimsIt) {
  db().execute(
      "update 公司信息 set 公司名 = '星辰', 当前时间 = '6', 当前业务 = '短期贷款2X', 密码 = ? where 公司 = 'U2'",
      {common::HashPassword("pw2")});
  QDir().mkpath(ctx.BackupFolder + "csv");
  QFile old(ctx.BackupFolder + "csv/U2_old.csv");
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.close();
  auto p = NewProgram();
  ASSERT_EQ(LogIn(*p, "u2", "pw2"), LoginOutcome::LoggedIn) << p->messages.texts().join("|").toStdString();
  EXPECT_EQ(p->messages.texts(), QStringList());
  EXPECT_EQ(p->officesShown, 1);
  EXPECT_EQ(p->ctx.CurrentCompany, "U2");
  EXPECT_EQ(p->ctx.CompanyDisplayName, "星辰");
  EXPECT_EQ(p->ctx.CurrentTime, "6");
  EXPECT_EQ(p->ctx.CurrentStep, "短期贷款2X");
  EXPECT_EQ(p->ctx.CompanyCount, 6);
  EXPECT_EQ(p->ctx.BoardMode, "Kx");
  EXPECT_TRUE(p->ctx.DbConnection && p->ctx.DbConnection->isOpen());
  EXPECT_EQ(common::ReadIni(p->ctx, "DB", "IP"), server);
  EXPECT_NE(Field("状态", "U2"), "");
  EXPECT_EQ(Field("状态", "U1"), "");
  // 回退能力 was "0": the snapshot folder was emptied.
  EXPECT_EQ(Field("回退能力", "U2"), "1");
  EXPECT_FALSE(old.exists());
  EXPECT_EQ(db().query("select 公司, 当前窗体, 数量, 摘要 from 记录操作"),
            (common::TextRows{{"U2", "登录", "0", "U2登录成功"}}));
}

TEST_P(Login, OfTwoProgramsLoggingInAsOneCompanyExactlyOneGetsIn) {
  db().execute("update 公司信息 set 密码 = ? where 公司 = 'U1'", {common::HashPassword("pw")});
  auto first = NewProgram();
  auto second = NewProgram();
  // The claim of the first keeps the second out, for as long as the first renews it (its heartbeat
  // is the test's here: the stamp it claimed, dated ahead).
  ASSERT_EQ(LogIn(*first, "U1", "pw"), LoginOutcome::LoggedIn);
  EXPECT_TRUE(Field("状态").endsWith(" " + first->ctx.PresenceToken));
  Stamped(kRenewing, first->ctx.PresenceToken);
  EXPECT_EQ(LogIn(*second, "U1", "pw"), LoginOutcome::FocusCode);
  EXPECT_EQ(second->messages.texts(), QStringList{team::kAlreadyLoggedIn});
  // Once the stamp is cleared (the office closed, or the instructor's sweep) the company gets in.
  team::ReleasePresence(db(), "U1", first->ctx.PresenceToken);
  second->messages.clear();
  EXPECT_EQ(LogIn(*second, "U1", "pw"), LoginOutcome::LoggedIn);
  EXPECT_NE(first->ctx.PresenceToken, second->ctx.PresenceToken);
}

TEST_P(Login, AStampLeftByAProgramThatNoLongerRunsDoesNotKeepTheCompanyOut) {
  // No instructor's sweep runs here: a stamp that lapsed by the database's clock is free, so the
  // refusal's "10秒" holds after a server restart or with the instructor's program closed.
  db().execute("update 公司信息 set 密码 = ? where 公司 = 'U1'", {common::HashPassword("pw")});
  struct Case {
    const char* what;
    int stampedAt;  // seconds after the database's present time
    LoginOutcome outcome;
    QStringList messages;
  };
  const Case cases[] = {
      {"a stamp of an hour ago", -3600, LoginOutcome::LoggedIn, {}},
      {"a stamp of ten seconds ago", -10, LoginOutcome::LoggedIn, {}},
      {"a stamp being renewed", 3600, LoginOutcome::FocusCode, {team::kAlreadyLoggedIn}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StampedBySomeoneElse(c.stampedAt);
    auto p = NewProgram();
    EXPECT_EQ(LogIn(*p, "U1", "pw"), c.outcome);
    EXPECT_EQ(p->messages.texts(), c.messages);
    EXPECT_EQ(Field("状态").endsWith(" " + p->ctx.PresenceToken), c.outcome == LoginOutcome::LoggedIn);
  }
}

// A claim whose answer a broken connection cut off may have stamped the company with the program's
// token: the same program asking again takes the company, another login's fresh stamp still keeps it
// out. The program keeps its token from one attempt to the next.
TEST_P(Login, ARetryOfTheSameProgramTakesTheCompanyItsOwnCutOffClaimStamped) {
  db().execute("update 公司信息 set 密码 = ? where 公司 = 'U1'", {common::HashPassword("pw")});
  auto p = NewProgram();
  StampedBySomeoneElse(kRenewing);
  ASSERT_EQ(LogIn(*p, "U1", "pw"), LoginOutcome::FocusCode);
  const QString token = p->ctx.PresenceToken;
  ASSERT_FALSE(token.isEmpty());
  struct Case {
    const char* what;
    QString stampedBy;
    LoginOutcome outcome;
    QStringList messages;
  };
  const Case cases[] = {
      {"another login's fresh stamp", "other", LoginOutcome::FocusCode, {team::kAlreadyLoggedIn}},
      {"this program's own fresh stamp, as its cut-off claim left it", token, LoginOutcome::LoggedIn, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stamped(kRenewing, c.stampedBy);
    p->messages.clear();
    EXPECT_EQ(LogIn(*p, "U1", "pw"), c.outcome);
    EXPECT_EQ(p->messages.texts(), c.messages);
    EXPECT_EQ(p->officesShown, c.outcome == LoginOutcome::LoggedIn ? 1 : 0);
    EXPECT_EQ(p->ctx.PresenceToken, token);
  }
  // The retry's claim stamped the company anew.
  EXPECT_TRUE(Field("状态").endsWith(" " + token));
  EXPECT_LE(StampTime(), instructor::DatabaseNow(db()));
}

// A login whose connection breaks on its way (here the server goes away while the first password is
// typed) says that the connection was lost and to log in again: there is nothing for the student to
// look at, and the next attempt gets in.
TEST_P(Login, ALoginCutOffByALostServerSaysToLogInAgain) {
  if (GetParam() != common::Backend::Postgres) GTEST_SKIP() << "only a server connection can be lost";
  auto p = NewProgram();
  p->messages.inputs = {"abc", "abc"};
  std::unique_ptr<testsupport::ServerOutage> outage;
  p->messages.whilePrompted = [&] { outage = std::make_unique<testsupport::ServerOutage>(game().settings()); };
  EXPECT_EQ(LogIn(*p, "U1"), LoginOutcome::Refused);
  EXPECT_EQ(p->messages.texts(), (QStringList{kFirst, kRepeat, team::kLoginConnectionLost}));
  outage.reset();
  p->messages.clear();
  p->messages.inputs = {"abc", "abc"};
  EXPECT_EQ(LogIn(*p, "U1"), LoginOutcome::LoggedIn);
  EXPECT_EQ(p->officesShown, 1);
}

// Every write of the login comes before the office is shown: the office finds the login's record
// written. Whatever showing the office then meets (the server going away, a failure of its
// loading) is the office's to say: the login has succeeded and keeps the company.
TEST_P(Login, WhatTheOfficeMeetsOnceShownNeitherFailsTheLoginNorGivesTheCompanyUp) {
  db().execute("update 公司信息 set 密码 = ? where 公司 = 'U1'", {common::HashPassword("pw")});
  std::unique_ptr<testsupport::ServerOutage> outage;
  struct Case {
    const char* what;
    std::function<void()> officeMeets;
    QStringList messages;
  };
  const Case cases[] = {
      {"the office's loading fails", [] { throw common::DbError("盘面读取失败"); }, {"盘面读取失败"}},
      {"the server goes away as the office is shown",
       [&] {
         if (GetParam() == common::Backend::Postgres) outage = std::make_unique<testsupport::ServerOutage>(game().settings());
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db().execute("update 公司信息 set 状态 = '' where 公司 = 'U1'");
    auto p = NewProgram();
    int recordsSeenByTheOffice = -1;
    EXPECT_EQ(LogIn(*p, "U1", "pw",
                    [&](common::ProgramContext&) {
                      recordsSeenByTheOffice = LoginRecords();
                      c.officeMeets();
                    }),
              LoginOutcome::LoggedIn);
    EXPECT_EQ(p->messages.texts(), c.messages);
    outage.reset();
    EXPECT_EQ(recordsSeenByTheOffice, LoginRecords());
    EXPECT_TRUE(Field("状态").endsWith(" " + p->ctx.PresenceToken)) << Field("状态").toStdString();
  }
  EXPECT_EQ(LoginRecords(), 2);
}

// The login's last write, its record, cut off by the server going away: no office is shown, the
// login says to log in again and gives the company back, so that the next login gets in at once.
TEST_P(Login, ALoginCutOffAtItsRecordShowsNoOfficeAndGivesTheCompanyBack) {
  if (GetParam() != common::Backend::Postgres) GTEST_SKIP() << "only a server connection can be lost";
  db().execute("update 公司信息 set 密码 = ? where 公司 = 'U1'", {common::HashPassword("pw")});
  auto p = NewProgram();
  std::unique_ptr<testsupport::ServerOutage> outage;
  // The shared connection goes with the server; the login's own, opened before, gives the claim back.
  const auto serverGoes = [&](common::ProgramContext& c) {
    const qint64 pid = c.db().scalar("select pg_backend_pid()").toLongLong();
    outage = std::make_unique<testsupport::ServerOutage>(game().settings(), pid);
  };
  EXPECT_EQ(LogIn(*p, "U1", "pw", {}, serverGoes), LoginOutcome::Refused);
  EXPECT_EQ(p->messages.texts(), QStringList{team::kLoginConnectionLost});
  EXPECT_EQ(p->officesShown, 0);
  EXPECT_EQ(Field("状态"), "");
  outage.reset();
  auto next = NewProgram();
  EXPECT_EQ(LogIn(*next, "U1", "pw"), LoginOutcome::LoggedIn) << next->messages.texts().join("|").toStdString();
  EXPECT_EQ(LoginRecords(), 1);
}

// The login's connection breaks after its claim while the server stays up (ended under a read the
// login waits in): the login says to log in again and gives its claim back; another program gets in
// at once.
TEST_P(Login, ALoginWhoseConnectionBreaksAfterItsClaimGivesTheCompanyBack) {
  if (GetParam() != common::Backend::Postgres) GTEST_SKIP() << "only a server connection can be lost";
  db().execute("update 公司信息 set 密码 = ? where 公司 = 'U1'", {common::HashPassword("pw")});
  std::latch locked(1);
  std::atomic<bool> loginEnded{false};
  std::string failure;
  // Holds the disqualification table locked until the login waits for it, then ends the login's
  // connection.
  std::thread breaker([&] {
    try {
      auto holder = game().connect();
      common::Transaction transaction(*holder);
      holder->execute("lock table 记录取消比赛资格 in access exclusive mode");
      locked.count_down();
      testsupport::WaitUntilAnotherWaitsOrEnded(game().settings(), loginEnded);
      if (loginEnded) return;
      const qint64 waiting = holder->scalar("select pid from pg_stat_activity where datname = current_database() "
                                            "and wait_event_type = 'Lock' limit 1")
                                 .toLongLong();
      testsupport::DropConnections(game().settings(), waiting);
    } catch (const std::exception& e) {
      failure = e.what();
      locked.count_down();
    }
  });
  locked.wait();
  auto p = NewProgram();
  EXPECT_EQ(LogIn(*p, "U1", "pw"), LoginOutcome::Refused);
  loginEnded = true;
  breaker.join();
  ASSERT_EQ(failure, "");
  EXPECT_EQ(p->messages.texts(), QStringList{team::kLoginConnectionLost});
  EXPECT_EQ(p->officesShown, 0);
  EXPECT_EQ(Field("状态"), "");
  auto next = NewProgram();
  EXPECT_EQ(LogIn(*next, "U1", "pw"), LoginOutcome::LoggedIn) << next->messages.texts().join("|").toStdString();
}

TEST_P(Login, ACompanyWithoutAPasswordSetsOneAtItsFirstLogin) {
  struct Case {
    const char* what;
    std::deque<std::optional<QString>> typed;
    LoginOutcome outcome;
    QStringList messages;
  };
  const Case cases[] = {
      {"cancelled", {std::nullopt}, LoginOutcome::FocusCode, {kFirst}},
      {"empty", {""}, LoginOutcome::FocusCode, {kFirst, "新密码不能为空"}},
      {"too long", {"12345678901"}, LoginOutcome::FocusCode, {kFirst, "新密码不能超过10个字符"}},
      {"repeated wrongly",
       {"abc", "abd"},
       LoginOutcome::FocusCode,
       {kFirst, kRepeat, "新密码两次输入不同，请重新输入"}},
      {"repeat cancelled", {"abc", std::nullopt}, LoginOutcome::FocusCode, {kFirst, kRepeat}},
      {"set", {"abc", "abc"}, LoginOutcome::LoggedIn, {kFirst, kRepeat, "新密码设定成功，请牢记"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = NewProgram();
    p->messages.inputs = c.typed;
    EXPECT_EQ(LogIn(*p, "U1"), c.outcome);
    EXPECT_EQ(p->messages.texts(), c.messages);
    EXPECT_EQ(p->officesShown, c.outcome == LoginOutcome::LoggedIn ? 1 : 0);
    if (c.outcome != LoginOutcome::LoggedIn) {
      // Refused: no password stored, and the company is free for the next attempt.
      EXPECT_EQ(Field("密码"), "");
      EXPECT_EQ(Field("状态"), "");
    }
  }
  EXPECT_TRUE(common::CheckPassword(Field("密码"), "abc"));
  // From now on the empty password no longer opens the company, the new one does.
  db().execute("update 公司信息 set 状态 = '' where 公司 = 'U1'");
  auto other = NewProgram();
  EXPECT_EQ(LogIn(*other, "U1"), LoginOutcome::FocusCode);
  EXPECT_EQ(other->messages.texts(), QStringList{team::kWrongCompanyOrPassword});
  other->messages.clear();
  EXPECT_EQ(LogIn(*other, "U1", "abc"), LoginOutcome::LoggedIn);
  EXPECT_EQ(other->messages.texts(), QStringList());
}

TEST_P(Login, TheClaimIsHeldWhileTheFirstPasswordIsTyped) {
  auto first = NewProgram();
  auto second = NewProgram();
  first->messages.inputs = {"abc", "abc"};
  second->messages.inputs = {"xyz", "xyz"};
  first->messages.whilePrompted = [&] {
    // The student takes more than the sweep's limit to type: the prompt's dialog keeps its event
    // loop turning meanwhile, and the stamp is renewed past the time the claim would have lapsed
    // (by the database's clock that writes it, however slow the machine).
    const QDateTime claimed = StampTime();
    ASSERT_TRUE(claimed.isValid());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (StampTime() <= claimed.addSecs(team::kPresenceLapseSeconds) &&
           std::chrono::steady_clock::now() < deadline) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GT(StampTime(), claimed.addSecs(team::kPresenceLapseSeconds));
    EXPECT_TRUE(Field("状态").endsWith(" " + first->ctx.PresenceToken));
    // A teammate's login of the company is refused meanwhile (the renewed stamp dated ahead, so that
    // the test's own pace does not lapse it before the teammate's claim).
    Stamped(kRenewing, first->ctx.PresenceToken);
    EXPECT_EQ(LogIn(*second, "U1"), LoginOutcome::FocusCode);
  };
  EXPECT_EQ(LogIn(*first, "U1"), LoginOutcome::LoggedIn);
  EXPECT_EQ(first->messages.texts(), (QStringList{kFirst, kRepeat, "新密码设定成功，请牢记"}));
  EXPECT_EQ(second->messages.texts(), QStringList{team::kAlreadyLoggedIn});
  EXPECT_TRUE(common::CheckPassword(Field("密码"), "abc"));
  EXPECT_TRUE(Field("状态").endsWith(" " + first->ctx.PresenceToken));
}

TEST_P(Login, AFirstPasswordTypedWhileAnotherLoginTookTheCompanyIsNotStoredAndSaysWhy) {
  struct Case {
    const char* what;
    bool otherLeft;  // the other login set its password and closed its office again
  };
  for (const Case c : {Case{"the other login holds the company", false}, Case{"the other login left", true}}) {
    SCOPED_TRACE(c.what);
    db().execute("update 公司信息 set 密码 = '', 状态 = '' where 公司 = 'U1'");
    auto first = NewProgram();
    auto second = NewProgram();
    first->messages.inputs = {"abc", "abc"};
    second->messages.inputs = {"xyz", "xyz"};
    first->messages.whilePrompted = [&] {
      // The first program stalls at its prompt (no event loop turns): the sweep clears its claim and
      // a teammate's login reaches the prompt too, and sets the company's password.
      EXPECT_EQ(instructor::SweepPresence(db(), instructor::DatabaseNow(db()).addSecs(4)), 1);
      EXPECT_EQ(LogIn(*second, "U1"), LoginOutcome::LoggedIn);
      if (c.otherLeft) team::ReleasePresence(db(), "U1", second->ctx.PresenceToken);
    };
    EXPECT_EQ(LogIn(*first, "U1"), LoginOutcome::FocusCode);
    EXPECT_EQ(first->messages.texts(), (QStringList{kFirst, kRepeat, team::kFirstPasswordPreempted}));
    EXPECT_EQ(first->officesShown, 0);
    EXPECT_TRUE(common::CheckPassword(Field("密码"), "xyz"));
    if (c.otherLeft)
      EXPECT_EQ(Field("状态"), "");
    else
      EXPECT_TRUE(Field("状态").endsWith(" " + second->ctx.PresenceToken));
  }
}

TEST_P(Login, OfTwoFirstPasswordsStoredAtOnceTheFirstIsKept) {
  // The first store's transaction is held open while the second is sent.
  testsupport::HeldTransaction held(
      game(), [](common::ProgramContext& other) { EXPECT_TRUE(common::StoreFirstPassword(other.db(), "U1", "abc")); });
  held.waitForWork();
  EXPECT_FALSE(common::StoreFirstPassword(db(), "U1", "xyz"));
  EXPECT_EQ(held.release(), "");
  EXPECT_TRUE(common::CheckPassword(Field("密码"), "abc"));
}

// What one program does that logged in: its own context, engine and office timer.
struct LoggedIn {
  LoggedIn(common::ProgramContext& ctx, rules::RuleBook& rules)
      : engine{ctx, rules}, timer(engine, ctx.CurrentCompany) {}
  engine::Engine engine;
  team::OfficeTimer timer;
};

TEST_P(Login, AProgramWhoseCompanyWasTakenOverAfterAStallStopsActingForIt) {
  db().execute("update 公司信息 set 密码 = ? where 公司 = 'U1'", {common::HashPassword("pw")});
  auto first = NewProgram();
  auto second = NewProgram();
  ASSERT_EQ(LogIn(*first, "U1", "pw"), LoginOutcome::LoggedIn);
  LoggedIn firstOffice(first->ctx, rules);
  EXPECT_FALSE(firstOffice.timer.tick(1000).takenOver);

  // The first program stalls for more than three seconds: the instructor's sweep clears its stamp.
  // Nobody took the company meanwhile, so the first program's next second takes it back.
  // The sweep's clock is the test's: four seconds after the stamp's own time.
  const auto sweptAfterAStall = [&] { return instructor::SweepPresence(db(), StampTime().addSecs(4)); };
  EXPECT_EQ(sweptAfterAStall(), 1);
  EXPECT_FALSE(firstOffice.timer.tick(2000).takenOver);
  EXPECT_TRUE(Field("状态").endsWith(" " + first->ctx.PresenceToken)) << Field("状态").toStdString();
  // Its heartbeat goes on (the test's: the stamp dated ahead), and keeps another login out.
  Stamped(kRenewing, first->ctx.PresenceToken);
  EXPECT_EQ(LogIn(*second, "U1", "pw"), LoginOutcome::FocusCode);
  EXPECT_EQ(second->messages.texts(), QStringList{team::kAlreadyLoggedIn});

  // It stalls again, and this time a second program logs in as the company before it wakes up.
  EXPECT_EQ(sweptAfterAStall(), 1);
  second->messages.clear();
  ASSERT_EQ(LogIn(*second, "U1", "pw"), LoginOutcome::LoggedIn);
  LoggedIn secondOffice(second->ctx, rules);
  const QString secondsStamp = Field("状态");
  EXPECT_TRUE(firstOffice.timer.tick(3000).takenOver);
  EXPECT_EQ(Field("状态"), secondsStamp);
  // Its closing gives back nothing that is no longer its own.
  team::ReleasePresence(first->ctx.db(), "U1", first->ctx.PresenceToken);
  EXPECT_EQ(Field("状态"), secondsStamp);
  EXPECT_FALSE(secondOffice.timer.tick(1000).takenOver);
  EXPECT_TRUE(Field("状态").endsWith(" " + second->ctx.PresenceToken));
  // The instructor's sweep keeps a fresh stamp with its token (swept at the stamp's own time).
  const QDateTime stamped = QDateTime::fromString(Field("状态").left(19), "yyyy-MM-dd HH:mm:ss");
  ASSERT_TRUE(stamped.isValid());
  EXPECT_EQ(instructor::SweepPresence(db(), stamped), 0);
}

// A program that lost its company to another login while it stalled books nothing more for it:
// its step change and its bookings are refused inside their transactions, whatever its office timer
// has yet to notice; the new holder goes on.
TEST_P(Login, WritesOfAProgramWhoseCompanyWasTakenOverAreRefused) {
  db().execute("update 公司信息 set 密码 = ?, 当前业务 = '原料订单1X', 当前时间 = '1' where 公司 = 'U1'",
               {common::HashPassword("pw")});
  auto first = NewProgram();
  auto second = NewProgram();
  ASSERT_EQ(LogIn(*first, "U1", "pw"), LoginOutcome::LoggedIn);
  LoggedIn firstOffice(first->ctx, rules);
  EXPECT_EQ(instructor::SweepPresence(db(), instructor::DatabaseNow(db()).addSecs(4)), 1);
  ASSERT_EQ(LogIn(*second, "U1", "pw"), LoginOutcome::LoggedIn);
  const auto booked = [&] {
    return db().query(
        "select (select count(*) from 贷款融资), (select count(*) from 记录操作), "
        "(select 现金 from 记录现金 where 公司 = 'U1'), "
        "(select 当前业务 || 当前时间 from 公司信息 where 公司 = 'U1')");
  };
  const common::TextRows before = booked();
  EXPECT_FALSE(first->ctx.db().writeRefused());

  first->messages.clear();
  engine::AdvanceStep(firstOffice.engine);
  EXPECT_EQ(first->messages.texts(), QStringList{team::kTakenOver});
  try {
    engine::TakeHighLoan(firstOffice.engine, "10");
    ADD_FAILURE() << "the loan was granted";
  } catch (const common::DbError& error) {
    EXPECT_EQ(error.message(), team::kTakenOver);
  }
  EXPECT_EQ(booked(), before);
  EXPECT_TRUE(first->ctx.db().writeRefused());
  EXPECT_FALSE(first->ctx.db().inTransaction());

  LoggedIn secondOffice(second->ctx, rules);
  EXPECT_TRUE(engine::AdvanceStep(secondOffice.engine));
  EXPECT_EQ(Field("当前业务"), "购买厂房1X");
  EXPECT_TRUE(engine::TakeHighLoan(secondOffice.engine, "10"));
  EXPECT_EQ(second->messages.texts(), QStringList());
  EXPECT_FALSE(second->ctx.db().writeRefused());
}

TEST_P(Login, TheClaimIsOneConditionalUpdateEvenWhenProgramsRace) {
  // Two threads, each with its own connection, claim the same company at the same moment, free or
  // left with a lapsed stamp.
  for (int round = 0; round < 8; ++round) {
    db().execute("update 公司信息 set 状态 = ? where 公司 = 'U1'",
                 {round % 2 == 0 ? QString("") : QString("2000-01-01 08:00:00 gone")});
    std::atomic<int> winners = 0, failures = 0;
    std::barrier start(2);
    auto claim = [&] {
      try {
        auto connection = game().connect();
        start.arrive_and_wait();
        if (team::ClaimPresence(*connection, "U1", team::NewPresenceToken())) ++winners;
      } catch (...) {
        ++failures;
      }
    };
    std::unique_ptr<QThread> a(QThread::create(claim)), b(QThread::create(claim));
    a->start();
    b->start();
    a->wait();
    b->wait();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(winners.load(), 1) << "round " << round;
  }
}

TEST_P(Login, TheHeartbeatWritesOnlyTheProgramsOwnCompany) {
  team::OfficeTimer timer(engine, "U1");
  // The context shows another company (a board of U2): the timer still acts for U1.
  UseCompany("U2", "1", "广告业务");
  timer.tick(0);
  EXPECT_NE(Field("状态", "U1"), "");
  EXPECT_EQ(Field("状态", "U2"), "");
  EXPECT_EQ(ctx.CurrentCompany, "U2");
}

MERIDEX_ON_BACKENDS(Login);

}  // namespace
