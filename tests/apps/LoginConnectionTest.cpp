// What both programs' login windows say when the game's server cannot be reached or the settings
// file cannot be read, and that every attempt reads the database password from the settings file
// as it is now. The team's window has the 数据库密码 link as the instructor's has.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <iostream>

#include "apps/coachdesk/T1login.h"
#include "common/GameStore.h"
#include "common/LoginSettings.h"
#include "common/Password.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/ui/FileChooser.h"
#include "team/shell/ui/T1login.h"
#include "tests/support/GameDb.h"
#include "tests/support/Processes.h"

namespace {

using common::DbSettings;
using platform::Icon;

DbSettings Server(const QString& host, int port) {
  DbSettings s;
  s.backend = common::Backend::Postgres;
  s.host = host;
  s.port = port;
  return s;
}

TEST(ConnectionFailure, NamesTheLikelyCauseAboveTheServersOwnText) {
  const DbSettings server = Server("10.0.0.5", 5432);
  struct Case {
    QString serverText;
    QString cause;
  };
  const Case cases[] = {
      {"connection to server at \"10.0.0.5\", port 5432 failed: FATAL:  password authentication failed for user "
       "\"sa\"\nQPSQL: Unable to connect",
       "数据库密码不对或没有填写"},
      {"connection to server at \"10.0.0.5\", port 5432 failed: fe_sendauth: no password supplied\nQPSQL: Unable to "
       "connect",
       "数据库密码不对或没有填写"},
      {"connection to server at \"10.0.0.5\", port 5432 failed: FATAL:  no pg_hba.conf entry for host \"10.0.0.9\", "
       "user \"sa\", database \"新zi\", no encryption",
       "服务器的访问列表（pg_hba.conf）不允许本机连接"},
      {"connection to server at \"10.0.0.5\", port 5432 failed: Connection refused\n\tIs the server running on that "
       "host and accepting TCP/IP connections?",
       "无法连接服务器10.0.0.5:5432：请检查服务器地址是否正确，数据库服务器是否已经启动"},
      {"could not translate host name \"nowhere\" to address: Name or service not known",
       "无法连接服务器10.0.0.5:5432"},
      {"connection to server at \"10.0.0.5\", port 5432 failed: FATAL:  database \"新zi\" does not exist",
       "服务器上还没有游戏数据库“新zi”"},
      {"connection to server at \"10.0.0.5\", port 5432 failed: FATAL:  role \"sa\" does not exist",
       "服务器上没有数据库用户sa"},
      {"something else entirely", "请检查服务器地址、数据库密码和服务器的访问列表（pg_hba.conf）"},
  };
  for (const Case& c : cases) {
    const QString text = common::ConnectionFailureText(server, c.serverText);
    EXPECT_TRUE(text.startsWith(QStringLiteral("登录失败！"))) << text.toStdString();
    EXPECT_TRUE(text.section(QStringLiteral("\n\n"), 0, 0).contains(c.cause)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n\n") + c.serverText.trimmed())) << text.toStdString();
  }
  // The embedded game keeps the plain failure and its reason.
  DbSettings embedded;
  EXPECT_EQ(common::ConnectionFailureText(embedded, "没有发现标准数据库,请使用数据恢复功能!"),
            "登录失败！没有发现标准数据库,请使用数据恢复功能!");
}

// A program folder with its settings file and a context with scripted messages.
struct Program {
  Program() {
    ctx.messages = &messages;
    ctx.ProgramFolder = dir.path();
    ctx.DataFolder = dir.filePath("data");
    ctx.BackupFolder = dir.filePath("zi数据备份/");
    QDir().mkpath(ctx.BackupFolder + "csv");
  }
  QTemporaryDir dir;
  platform::ScriptedMessages messages;
  platform::ScriptedFileChooser files;
  common::ProgramContext ctx;
  std::vector<int> ended;
};

// Both login windows on a server that answers nothing and on a real one with a wrong password.
TEST(ConnectionFailure, BothLoginWindowsShowItWithAnErrorIcon) {
  for (const bool team : {false, true}) {
    SCOPED_TRACE(team ? "teamdesk" : "coachdesk");
    Program p;
    common::WriteIni(p.ctx, "DB", "IP", "127.0.0.1:1");
    std::unique_ptr<QWidget> window;
    std::function<void()> login;
    if (team) {
      auto* w = new team::T1login(p.ctx);
      window.reset(w);
      ASSERT_TRUE(w->Form_Load());
      w->txtUser->setText("U1");
      login = [w] { w->VistaButton1_Click(); };
    } else {
      auto* w = new coach::T1login(p.ctx, p.files);
      window.reset(w);
      ASSERT_TRUE(w->Form_Load());
      login = [w] { w->VistaButton1_Click(); };
    }
    login();
    ASSERT_EQ(p.messages.shown.size(), 1);
    EXPECT_TRUE(p.messages.last().startsWith("登录失败！无法连接服务器127.0.0.1:1：请检查服务器地址是否正确"))
        << p.messages.last().toStdString();
    EXPECT_EQ(p.messages.shown.back().icon, Icon::Critical);
    if (!testsupport::PostgresAvailable()) continue;
    const DbSettings pg = testsupport::PostgresSettings("postgres");
    common::WriteIni(p.ctx, "DB", "IP", QStringLiteral("%1:%2").arg(pg.host).arg(pg.port));
    window->findChild<QComboBox*>("Combo2")->setEditText(common::ReadIni(p.ctx, "DB", "IP"));
    common::WriteIni(p.ctx, "DB", "PASS", "not-the-password");
    p.messages.clear();
    login();
    ASSERT_EQ(p.messages.shown.size(), 1);
    EXPECT_TRUE(p.messages.last().startsWith("登录失败！数据库密码不对或没有填写")) << p.messages.last().toStdString();
    EXPECT_TRUE(p.messages.last().contains("password authentication failed")) << p.messages.last().toStdString();
    EXPECT_FALSE(p.messages.last().contains("not-the-password"));
    EXPECT_EQ(p.messages.shown.back().icon, Icon::Critical);
  }
}

// The team's login window on a fresh game database of each backend.
class TeamLoginWindow : public testsupport::BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped()) return;
    const DbSettings& s = game().settings();
    if (s.backend == common::Backend::Sqlite) {
      p.ctx.DataFolder = QFileInfo(s.sqliteFile).absolutePath();
      p.ctx.DatabaseName = QFileInfo(s.sqliteFile).completeBaseName();
      server = ".";
    } else {
      p.ctx.DatabaseName = s.database;
      server = s.host + QLatin1Char(':') + QString::number(s.port);
    }
    common::WriteIni(p.ctx, "DB", "IP", server);
    p.ctx.AutoStatementTotals = [](common::ProgramContext&) { return common::ClosingTotals{}; };
    // The company U1, with its team password set.
    db().insertRow(QStringLiteral("公司信息"),
                   {"U1", "U1", QString(), "50", "1", "广告业务", common::HashPassword("pw"), QString(), QString(),
                    QString(), QString(), QString(), QString(), QString(), QString(), QString(), "50", "0"});
    window = std::make_unique<team::T1login>(p.ctx);
    window->afterLogin = [this](common::ProgramContext&) { ++offices; };
    window->endProgram = [this](int code) { p.ended.push_back(code); };
  }
  QString pass() { return game().settings().password; }
  void login() {
    window->txtUser->setText("U1");
    window->Text1->setText("pw");
    window->VistaButton1_Click();
  }

  Program p;
  QString server;
  std::unique_ptr<team::T1login> window;
  int offices = 0;
};
MERIDEX_ON_BACKENDS(TeamLoginWindow);

TEST_P(TeamLoginWindow, TheDatabasePasswordLinkAndARetryUseTheSettingsFileAsItIsNow) {
  ASSERT_TRUE(window->Form_Load());
  window->show();
  auto* link = window->findChild<QLabel*>("Label5");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->text(), "数据库密码");
  EXPECT_EQ(link->pos(), QPoint(324, 134));  // 4860, 2010 twips: right of the server box
  const QString path = QDir(testsupport::ArtifactFolder()).filePath("team-T1login-database-password.png");
  EXPECT_TRUE(window->grab().save(path));

  // The link writes the answer into the settings file, as the instructor's does.
  p.messages.inputs = {QStringLiteral("typed-by-link")};
  window->Label5_Click();
  EXPECT_EQ(p.messages.last(), "请输入数据库的密码");
  EXPECT_EQ(common::ReadIni(p.ctx, "DB", "PASS"), "typed-by-link");
  EXPECT_EQ(p.ctx.DatabasePassword, "typed-by-link");

  if (GetParam() == common::Backend::Postgres) {
    // The server refuses the wrong password; PASS= then put into the file by hand is what the next
    // attempt uses, the window still open.
    p.messages.clear();
    login();
    EXPECT_TRUE(p.messages.last().startsWith("登录失败！数据库密码不对或没有填写")) << p.messages.last().toStdString();
    EXPECT_EQ(offices, 0);
    QFile::remove(p.ctx.settingsFile());
    QFile file(p.ctx.settingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[DB]\nIP=%1\nPASS=%2\n").arg(server, pass()).toUtf8());
    file.close();
  }
  p.messages.clear();
  login();
  EXPECT_EQ(p.messages.texts(), QStringList()) << p.messages.last().toStdString();
  EXPECT_EQ(offices, 1);
}

TEST_P(TeamLoginWindow, AClosedWindowPromptKeepsThePasswordAndAnUnwritableFileIsSaid) {
  common::WriteIni(p.ctx, "DB", "PASS", "old");
  ASSERT_TRUE(window->Form_Load());
  p.messages.inputs = {std::nullopt, QStringLiteral("********")};
  window->Label5_Click();
  window->Label5_Click();
  EXPECT_EQ(common::ReadIni(p.ctx, "DB", "PASS"), "old");
  // A settings file that cannot be written (here: a folder in its place) keeps nothing and says so.
  QFile::remove(p.ctx.settingsFile());
  QDir().mkpath(p.ctx.settingsFile());
  p.messages.clear();
  p.messages.inputs = {QStringLiteral("new")};
  window->Label5_Click();
  EXPECT_EQ(p.messages.texts().value(1),
            QStringLiteral("无法写入配置文件：%1\n数据库密码没有保存。").arg(p.ctx.settingsFile()));
  EXPECT_EQ(p.ctx.DatabasePassword, "old");
}

// Another account's settings file, readable by its owner only: both programs say that it cannot be
// read and where it lies, at the window's loading and at an attempt. Run as an account without
// rights over it: a child process that gives up root, or, when the tests do not run as root, with
// the file made unreadable.
TEST(UnreadableSettings, BothProgramsSayWhereTheFileIsAndEndOrStop) {
  QTemporaryDir dir;
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                        QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
  const QString config = dir.filePath("config.ini");
  ASSERT_TRUE(platform::writeProfileString(config, "DB", "IP", ".", /*ownerOnly=*/true));
  ASSERT_TRUE(platform::writeProfileString(config, "DB", "PASS", "secret", /*ownerOnly=*/true));
  const auto asAnotherAccount = [] {
    if (::geteuid() == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(3);
    }
  };
  if (::geteuid() != 0) QFile::setPermissions(config, QFileDevice::Permissions());
  const QString expected = common::SettingsUnreadableMessage(config);
  EXPECT_EQ(expected, "无法读取配置文件：" + config + "\n请确认当前用户有权读取这个文件。");

  // Each check in a child process; it writes the messages it was shown and exits with 0 when the
  // program would end (loading) or stop (an attempt) as it should.
  const auto check = [&](bool team) {
    asAnotherAccount();
    Program p;
    p.ctx.ProgramFolder = dir.path();
    bool loaded = true;
    if (team) {
      team::T1login w(p.ctx);
      w.endProgram = [&](int code) { p.ended.push_back(code); };
      loaded = w.Form_Load();
    } else {
      coach::T1login w(p.ctx, p.files);
      w.endProgram = [&](int code) { p.ended.push_back(code); };
      loaded = w.Form_Load();
      // 恢复数据 stops before anything when the password cannot be read again.
      p.messages.clear();
      w.Command3_Click();
    }
    std::cerr << p.messages.texts().join("|").toStdString() << std::endl;
    const bool fileKept = !platform::writeProfileString(config, "DB", "IP", "elsewhere");
    std::_Exit(
        !loaded && p.ended == std::vector<int>{0} && p.messages.texts() == QStringList{expected} && fileKept ? 0 : 1);
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // (The child makes its own folder: the message names the file of that folder.)
  EXPECT_EXIT(check(true), ::testing::ExitedWithCode(0), ::testing::HasSubstr("无法读取配置文件："));
  EXPECT_EXIT(check(false), ::testing::ExitedWithCode(0), ::testing::HasSubstr("无法读取配置文件："));
  // The file is as it was.
  if (::geteuid() != 0) QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(platform::readProfileString(config, "DB", "PASS"), "secret");
  EXPECT_EQ(platform::readProfileString(config, "DB", "IP"), ".");
}

// The login window's checks and a restore open connections to databases without the game's tables
// (the server's maintenance database, the game just created): such a connection sends no statement
// that fails, so the server logs no error. A failed statement ends its transaction in a rollback,
// which the server counts per database.
TEST(ServerLog, AConnectionToADatabaseWithoutTheGameSendsNothingThatFails) {
  if (!testsupport::PostgresAvailable()) GTEST_SKIP() << "no PostgreSQL server named (MERIDEX_TEST_PG)";
  const DbSettings empty = testsupport::PostgresSettings(testsupport::UniqueName("nogame"));
  QString error;
  ASSERT_TRUE(common::CreateEmptyGameDatabase(empty, &error)) << error.toStdString();
  for (int i = 0; i < 2; ++i) {
    common::Database db(empty);
    ASSERT_TRUE(db.open(&error)) << error.toStdString();
  }
  common::Database admin(testsupport::PostgresSettings("postgres"));
  ASSERT_TRUE(admin.open(&error)) << error.toStdString();
  const auto rollbacks = [&] {
    admin.execute("select pg_stat_clear_snapshot()");
    return admin.scalar("select xact_rollback from pg_stat_database where datname = ?", {empty.database});
  };
  // The closed sessions hand their counts over as they end: wait a little for any.
  EXPECT_FALSE(testsupport::WaitUntil([&] { return rollbacks() != "0"; }, 3000)) << rollbacks().toStdString();
  EXPECT_TRUE(common::DropGameDatabase(empty, &error)) << error.toStdString();
}

}  // namespace
