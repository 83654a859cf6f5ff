// The instructor's login window driven offscreen: settings file, login on both backends, restore
// and removal of the game database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "apps/coachdesk/Login.h"
#include "apps/coachdesk/T1login.h"
#include "common/Backup.h"
#include "common/GameStore.h"
#include "common/Password.h"
#include "platform/Messages.h"
#include "platform/ui/FileChooser.h"
#include "tests/support/GameDb.h"

using namespace common;
using coach::T1login;

namespace {

// A login window on a program folder of its own, its settings file naming serverText.
class LoginFixture {
 public:
  // The context is filled before the window is built because Form_Load reads the settings file and
  // shows its messages through ctx.messages. The backup folder path ends in '/' so that file names
  // can be appended to it directly, as standardBackup does.
  explicit LoginFixture(const QString& serverText) {
    ctx.messages = &messages;
    ctx.ProgramFolder = dir.path();
    ctx.DataFolder = dir.filePath(QStringLiteral("data"));
    ctx.BackupFolder = dir.filePath(QStringLiteral("zi数据备份")) + QLatin1Char('/');
    QDir().mkpath(ctx.BackupFolder);
    // Writing the IP key creates the settings file. The missing-file case deletes it again
    // afterwards so that Form_Load fails.
    WriteIni(ctx, QStringLiteral("DB"), QStringLiteral("IP"), serverText);
    // The window is declared after dir, messages, files and ctx, so it is destroyed before any of
    // them.
    window = std::make_unique<T1login>(ctx, files);
    // Counting logins here, instead of opening the main program, lets each test check that a
    // refused login left the count at 0.
    window->afterLogin = [this](ProgramContext&) { ++logins; };
    // Exit codes are recorded rather than acted on, so a failed Form_Load does not end the test
    // process.
    window->endProgram = [this](int code) { ended.push_back(code); };
  }

  // Each lookup searches the window's children by object name and returns null if the name is
  // missing.
  QComboBox* combo2() const { return window->findChild<QComboBox*>(QStringLiteral("Combo2")); }
  QLineEdit* text1() const { return window->findChild<QLineEdit*>(QStringLiteral("Text1")); }
  QString ini(const QString& key) const { return ReadIni(ctx, QStringLiteral("DB"), key); }
  // The texts are collected in combo order, so comparisons also check which server is listed
  // first.
  QStringList items() const {
    QStringList list;
    for (int i = 0; i < combo2()->count(); ++i) list << combo2()->itemText(i);
    return list;
  }
  // Both fields are filled before the OK handler is called directly, because the handler reads the
  // typed server and password.
  void login(const QString& server, const QString& password) {
    combo2()->setEditText(server);
    text1()->setText(password);
    window->VistaButton1_Click();
  }

  // Removed with its contents when the fixture is destroyed; declared first, it is destroyed last.
  QTemporaryDir dir;
  platform::ScriptedMessages messages;
  platform::ScriptedFileChooser files;
  ProgramContext ctx;
  std::unique_ptr<T1login> window;
  int logins = 0;
  std::vector<int> ended;
};

// With "." only "." is offered. Another server is listed first, with "." after it, and stays the
// current text.
TEST(LoginWindow, ServerListAndSettingsFile) {
  struct Case {
    QString server;
    QStringList items;
  };
  for (const Case& c : {Case{".", {"."}}, Case{"db.school:5433", {"db.school:5433", "."}}}) {
    LoginFixture f(c.server);
    // PASS is written after construction but before Form_Load, which is the call the test expects
    // to copy it into ctx.DatabasePassword.
    WriteIni(f.ctx, "DB", "PASS", "sa-secret");
    ASSERT_TRUE(f.window->Form_Load());
    EXPECT_EQ(f.items(), c.items);
    EXPECT_EQ(f.combo2()->currentText(), c.server);
    EXPECT_EQ(f.ctx.DatabasePassword, "sa-secret");
    EXPECT_TRUE(f.messages.shown.isEmpty());
  }

  // Without a settings file, Form_Load returns false, shows exactly one message and asks to end
  // the program with code 0.
  LoginFixture missing(".");
  QFile::remove(missing.ctx.settingsFile());
  EXPECT_FALSE(missing.window->Form_Load());
  EXPECT_EQ(missing.messages.texts(), QStringList{"应用程序目录下没有找到配置文件config.ini，请检查其是否存在"});
  EXPECT_EQ(missing.ended, std::vector<int>{0});
}

TEST(LoginWindow, DatabasePasswordLinkWritesOnlyANewAnswer) {
  LoginFixture f(".");
  WriteIni(f.ctx, "DB", "PASS", "old");
  ASSERT_TRUE(f.window->Form_Load());
  struct Case {
    std::optional<QString> answer;
    QString stored;
  };
  // The preset answer and a cancelled prompt keep the password; any other answer, "" included, is stored.
  for (const Case& c : {Case{"********", "old"}, Case{std::nullopt, "old"}, Case{"n'ew", "n'ew"}, Case{"", ""}}) {
    // The same window is reused across cases, so each case starts from the previous stored value.
    // The "" case follows "n'ew" to show that an empty answer overwrites a non-empty one, and
    // "n'ew" shows that a quote is stored as typed.
    f.messages.inputs = {c.answer};
    f.window->Label5_Click();
    // The file and the context are both checked, so the two must stay in step after every answer.
    EXPECT_EQ(f.ini("PASS"), c.stored);
    EXPECT_EQ(f.ctx.DatabasePassword, c.stored);
    EXPECT_EQ(f.messages.last(), "请输入数据库的密码");
    EXPECT_EQ(f.messages.shown.back().caption, "密码输入");
  }
  // Because the database password is kept in the settings file, after all the writes it must be
  // readable by neither group nor others.
  EXPECT_EQ(QFile::permissions(f.ctx.settingsFile()) & (QFile::ReadGroup | QFile::ReadOther), 0);
}

// The box only saves when it really loses focus, so the window is shown and made active. Typing
// alone leaves IP at "." until focus moves to Text1.
TEST(LoginWindow, LeavingTheServerBoxSavesIt) {
  LoginFixture f(".");
  ASSERT_TRUE(f.window->Form_Load());
  f.window->show();
  QApplication::setActiveWindow(f.window.get());
  f.combo2()->setFocus();
  f.combo2()->setEditText("10.1.2.3");
  EXPECT_EQ(f.ini("IP"), ".");
  f.text1()->setFocus();
  EXPECT_EQ(f.ini("IP"), "10.1.2.3");
  EXPECT_EQ(f.ctx.ServerName, "10.1.2.3");
}

// Nothing answers on port 1 of the loopback address, so the connection fails. The single message
// must not reveal the stored password, and the typed server is saved even so.
TEST(LoginWindow, AServerThatDoesNotAnswerFailsTheLoginButIsSaved) {
  LoginFixture f(".");
  WriteIni(f.ctx, "DB", "PASS", "topsecret");
  ASSERT_TRUE(f.window->Form_Load());
  f.login("127.0.0.1:1", "x");
  ASSERT_EQ(f.messages.shown.size(), 1);
  EXPECT_TRUE(f.messages.last().startsWith("登录失败！")) << f.messages.last().toStdString();
  EXPECT_FALSE(f.messages.last().contains("topsecret"));
  EXPECT_EQ(f.ini("IP"), "127.0.0.1:1");
  EXPECT_EQ(f.logins, 0);
  EXPECT_FALSE(f.ctx.DbConnection);
}

// The login window on a fresh game database of each backend.
class LoginOnBackend : public testsupport::BackendTest {
 protected:
  // IsSkipped reports a skip made by BackendTest::SetUp. Returning then leaves f unset, and gtest
  // does not run the body of a skipped test.
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped()) return;
    const bool sqlite = GetParam() == Backend::Sqlite;
    // On SQLite the server is "."; on the other backend it comes from MERIDEX_TEST_PG.
    server = sqlite ? QStringLiteral(".") : qEnvironmentVariable("MERIDEX_TEST_PG");
    // The settings file names "elsewhere", so the tests can tell that the server typed in the box,
    // not the one in the file, is used and saved.
    f = std::make_unique<LoginFixture>(QStringLiteral("elsewhere"));
    // SQLite finds the game through the data folder. The other backend needs the server password
    // in the settings file before Form_Load reads it.
    if (sqlite)
      f->ctx.DataFolder = QFileInfo(game().settings().sqliteFile).absolutePath();
    else
      WriteIni(f->ctx, "DB", "PASS", game().settings().password);
    f->ctx.DatabaseName = game().settings().database;
    ASSERT_TRUE(f->window->Form_Load());
    f->combo2()->setEditText(server);  // the settings file still names "elsewhere"
    f->window->show();
  }
  // Only the hash is stored. The bound parameter keeps quotes in the password out of the SQL text.
  void setInstructorPassword(const QString& password) {
    db().execute(QStringLiteral("update 公司信息 set 密码 = ? where 公司 = 'S1'"), {HashPassword(password)});
  }
  // Each call opens its own connection, so it still works after db() has been closed.
  QString storedPassword() {
    return game().connect()->scalar(QStringLiteral("select 密码 from 公司信息 where 公司 = 'S1'"));
  }
  // The error must stay empty, so a false result means the game is absent, not that the check
  // failed.
  bool gameExists() {
    QString error;
    const bool exists = GameDatabaseExists(game().settings(), &error);
    EXPECT_EQ(error, "");
    return exists;
  }
  // db() is closed first. The restore and removal cases show that an open connection makes the
  // game count as in use.
  void dropGame() {
    db().close();
    QString error;
    ASSERT_TRUE(DropGameDatabase(game().settings(), &error)) << error.toStdString();
  }
  // A row the standard game database does not have.
  void addMarker() { db().insertRow(QStringLiteral("记录现金"), {QStringLiteral("U9"), 7}); }
  // "1" means the game holding the marker survived. "0" means it was replaced by the standard
  // game, which has no U9 row.
  QString markers() {
    return game().connect()->scalar(QStringLiteral("select count(*) from 记录现金 where 公司 = 'U9'"));
  }
  // QFile::copy does not overwrite an existing file, so repeated calls keep the first copy and
  // return the same path.
  QString standardBackup() {
    const QString path = f->ctx.BackupFolder + QStringLiteral("standard-game.db");
    QFile::copy(testsupport::StandardGameDbPath(), path);
    return path;
  }

  QString server;
  std::unique_ptr<LoginFixture> f;
};
MERIDEX_ON_BACKENDS(LoginOnBackend);

// The year is changed before logging in, so CurrentYear must come from the database rather than
// from a default.
TEST_P(LoginOnBackend, LoginFillsTheSettingsOpensTheSharedConnectionAndCloses) {
  setInstructorPassword("secret");
  db().execute(QStringLiteral("update 系统参数 set 年度业务点 = '3'"));
  f->combo2()->setEditText(server);
  f->text1()->setText("secret");
  emit f->text1()->returnPressed();  // Enter logs in as 确定 does
  EXPECT_TRUE(f->messages.shown.isEmpty()) << f->messages.last().toStdString();
  EXPECT_EQ(f->logins, 1);
  EXPECT_FALSE(f->window->isVisible());
  ASSERT_TRUE(f->ctx.DbConnection);
  // The shared connection must still be open after the window has closed.
  EXPECT_TRUE(f->ctx.DbConnection->isOpen());
  EXPECT_EQ(f->ctx.CurrentYear, "3");
  EXPECT_EQ(f->ctx.CompanyCount, 6);
  EXPECT_EQ(f->ctx.CompanyIds.size(), 7);
  EXPECT_EQ(f->ctx.DatabaseVersion, "V6.71");
  EXPECT_EQ(f->ctx.ServerName, server);
  EXPECT_EQ(f->ini("IP"), server);
}

// Each typed text is either wrong or an attempt to break out of the SQL. All must get the same
// refusal, leave the stored hash and the row count of 公司信息 unchanged, keep the window open, and
// still save the server.
TEST_P(LoginOnBackend, WrongOrQuotedPasswordsAreRefusedAndTheServerIsStillSaved) {
  setInstructorPassword("it's");
  const QString before = storedPassword();
  const QString rows = db().scalar(QStringLiteral("select count(*) from 公司信息"));
  for (const QString& typed : {QStringLiteral("wrong"), QStringLiteral("' or '1'='1"), QStringLiteral("it'"),
                               QStringLiteral("x'; delete from 公司信息; --")}) {
    f->messages.clear();
    f->login(server, typed);
    EXPECT_EQ(f->messages.texts(), QStringList{"输入有误"}) << typed.toStdString();
    EXPECT_EQ(f->messages.shown.back().icon, platform::Icon::Information);
    EXPECT_EQ(f->ini("IP"), server);
    EXPECT_TRUE(f->window->isVisible());
  }
  EXPECT_EQ(f->logins, 0);
  EXPECT_FALSE(f->ctx.DbConnection);
  EXPECT_EQ(storedPassword(), before);
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from 公司信息")), rows);

  f->messages.clear();
  f->login(server, "it's");  // the quote is part of the password, compared as typed
  EXPECT_TRUE(f->messages.shown.isEmpty()) << f->messages.last().toStdString();
  EXPECT_EQ(f->logins, 1);
}

// The version check comes before the shared connection is set and before the company ids are
// loaded, so both stay empty.
TEST_P(LoginOnBackend, ADatabaseOfAnotherVersionIsRefusedBeforeAnySharedConnection) {
  setInstructorPassword("secret");
  db().execute(QStringLiteral("update 规则库_重要参数 set 数据库版本 = 'V6.70'"));
  f->login(server, "secret");
  EXPECT_EQ(f->messages.texts(), QStringList{"软件版本与数据库版本不相符！"});
  EXPECT_FALSE(f->ctx.DbConnection);
  EXPECT_TRUE(f->ctx.CompanyIds.isEmpty());
  EXPECT_EQ(f->logins, 0);
  EXPECT_TRUE(f->window->isVisible());
}

TEST_P(LoginOnBackend, TheFirstLoginWithoutAPasswordAsksForOne) {
  ASSERT_EQ(storedPassword(), "");  // as shipped
  struct Case {
    std::deque<std::optional<QString>> inputs;
    QString message;  // the last text shown
  };
  // Answers are consumed in prompt order. The cases are: the first prompt cancelled, an empty
  // password, 11 characters (one over the limit of 10), a repeat that differs, and the repeat
  // prompt cancelled. Each leaves the stored password empty.
  const Case refused[] = {
      {{std::nullopt}, "首次登录，请设置新密码"},  {{""}, "新密码不能为空"},
      {{"12345678901"}, "新密码不能超过10个字符"}, {{"abc", "abd"}, "新密码两次输入不同，请重新输入"},
      {{"abc", std::nullopt}, "重复新密码"},
  };
  for (const Case& c : refused) {
    f->messages.clear();
    f->messages.inputs = c.inputs;
    f->login(server, "");
    EXPECT_EQ(f->messages.last(), c.message);
    EXPECT_EQ(storedPassword(), "");
    EXPECT_FALSE(f->ctx.DbConnection);
  }
  f->messages.clear();
  f->login(server, "typed");  // with no password set, only the empty one logs in
  EXPECT_EQ(f->messages.texts(), QStringList{"输入有误"});
  EXPECT_EQ(f->logins, 0);

  f->messages.clear();
  // A non-ASCII password containing a quote must be stored hashed, never as typed, and must still
  // verify with CheckPassword.
  f->messages.inputs = {"新的'pw", "新的'pw"};
  f->login(server, "");
  EXPECT_EQ(f->messages.texts(), (QStringList{"首次登录，请设置新密码", "重复新密码", "新密码设定成功，请牢记"}));
  EXPECT_EQ(f->logins, 1);
  EXPECT_TRUE(CheckPassword(storedPassword(), "新的'pw"));
  EXPECT_NE(storedPassword(), "新的'pw");
}

// With no game, the login shows only the restore hint and does not log in.
TEST_P(LoginOnBackend, WithoutAGameDatabaseTheLoginPointsToTheRestore) {
  dropGame();
  f->login(server, "");
  EXPECT_EQ(f->messages.texts(), QStringList{"没有发现标准数据库,请使用数据恢复功能!"});
  EXPECT_EQ(f->logins, 0);
}

// With no game there is no instructor password to check, so the restore goes straight to the file
// dialog, which starts in the backup folder.
TEST_P(LoginOnBackend, RestoreWithoutAGameDatabaseAsksNothingAndCreatesIt) {
  dropGame();
  // Cancelling the file dialog changes nothing.
  f->window->Command3_Click();
  EXPECT_TRUE(f->messages.shown.isEmpty());
  EXPECT_EQ(f->files.startFolders, QStringList{f->ctx.BackupFolder});
  EXPECT_FALSE(gameExists());

  // A file that is no game database leaves no game database behind either.
  const QString foreign = f->dir.filePath("foreign.db");
  QFile file(foreign);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a game");
  file.close();
  f->files.answers = {foreign};
  f->window->Command3_Click();
  ASSERT_EQ(f->messages.shown.size(), 1);
  EXPECT_TRUE(f->messages.last().startsWith("数据库恢复没有成功，原因【")) << f->messages.last().toStdString();
  EXPECT_TRUE(f->messages.last().endsWith("】，请确认所有学生端都已关闭"));
  EXPECT_EQ(f->messages.shown.back().icon, platform::Icon::Critical);
  EXPECT_FALSE(gameExists());

  f->messages.clear();
  f->files.answers = {standardBackup()};
  f->window->Command3_Click();
  EXPECT_EQ(f->messages.texts(), QStringList{"指定数据库恢复完毕"});
  EXPECT_TRUE(gameExists());
  f->messages.clear();
  // The restored standard game has no instructor password, so the first login asks for a new one
  // twice.
  f->messages.inputs = {"pw", "pw"};
  f->login(server, "");
  EXPECT_EQ(f->logins, 1) << f->messages.texts().join('|').toStdString();
}

TEST_P(LoginOnBackend, RestoreOverAnExistingGameKeepsItUntilAGoodFileIsCopied) {
  addMarker();
  setInstructorPassword("secret");
  const QString ask = QStringLiteral("请输入教师密码");
  const QString question = QStringLiteral("目前存在数据,是否要恢复为指定的数据内容");
  // A wrong password: nothing is asked further.
  f->messages.inputs = {"wrong"};
  f->window->Command3_Click();
  EXPECT_EQ(f->messages.texts(), (QStringList{ask, "输入有误"}));
  EXPECT_TRUE(f->files.startFolders.isEmpty());
  // No (the default button): nothing is asked further.
  f->messages.clear();
  f->messages.inputs = {"secret"};
  // false answers No; the question must make No its default button.
  f->messages.answers = {false};
  f->window->Command3_Click();
  EXPECT_EQ(f->messages.texts(), (QStringList{ask, question}));
  EXPECT_TRUE(f->messages.shown[1].defaultNo);
  EXPECT_TRUE(f->files.startFolders.isEmpty());
  // Yes, then the dialog cancelled.
  f->messages.clear();
  f->messages.inputs = {"secret"};
  f->window->Command3_Click();
  EXPECT_EQ(f->messages.texts(), (QStringList{ask, question}));
  // The marker row is still there, so a cancelled dialog leaves the game untouched.
  EXPECT_EQ(markers(), "1");

  // Yes, then a backup of another version: refused, the game stays.
  const QString old = f->dir.filePath("old.db");
  ASSERT_TRUE(QFile::copy(testsupport::StandardGameDbPath(), old));
  // The copy is made writable by its owner so that the version can be changed in it.
  QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner);
  {
    // The block ends the Database object before the restore reads the file.
    Database file(DbSettings::standaloneFile(old, false));
    QString error;
    ASSERT_TRUE(file.open(&error));
    file.execute(QStringLiteral("update 规则库_重要参数 set 数据库版本 = 'V5.00'"));
  }
  f->messages.clear();
  f->messages.inputs = {"secret"};
  f->files.answers = {old};
  f->window->Command3_Click();
  EXPECT_EQ(f->messages.texts(),
            (QStringList{ask, question,
                         "数据库恢复没有成功，原因【软件版本与数据库版本不相符！】，请确认所有学生端都已关闭"}));
  EXPECT_EQ(markers(), "1");

  // Yes, then the standard game while another program (here the test's connection) has the game
  // open: refused, the game stays.
  f->messages.clear();
  f->messages.inputs = {"secret"};
  f->files.answers = {standardBackup()};
  f->window->Command3_Click();
  EXPECT_EQ(f->messages.texts(),
            (QStringList{ask, question, "数据库恢复没有成功，原因【" + kGameInUse + "】，请确认所有学生端都已关闭"}));
  EXPECT_EQ(markers(), "1");

  // Everyone gone: replaced.
  db().close();
  f->messages.clear();
  f->messages.inputs = {"secret"};
  f->files.answers = {standardBackup()};
  f->window->Command3_Click();
  EXPECT_EQ(f->messages.texts(), (QStringList{ask, question, "指定数据库恢复完毕"}));
  EXPECT_EQ(markers(), "0");
}

TEST_P(LoginOnBackend, RestoreNeedsTheBackupFolder) {
  QDir(f->ctx.BackupFolder).removeRecursively();
  // A title is set so the test can check that this message uses it as its caption.
  f->ctx.ProgramTitle = "Meridex（教师端）";
  f->window->Command3_Click();
  ASSERT_EQ(f->messages.shown.size(), 1);
  EXPECT_EQ(f->messages.last(), "文件不全，请将执行文件拷贝到安装目录下！");
  EXPECT_EQ(f->messages.shown[0].caption, "Meridex（教师端）");
  EXPECT_TRUE(f->files.startFolders.isEmpty());
}

// Removal follows the same path as restore: password, a question defaulting to No, then the
// removal itself, which fails while any connection is open.
TEST_P(LoginOnBackend, Removal) {
  setInstructorPassword("secret");
  const QString ask = QStringLiteral("请输入教师密码");
  const QString question = QStringLiteral("你确定要删除指定的数据库吗？");
  f->messages.inputs = {"wrong"};
  f->window->Command4_Click();
  EXPECT_EQ(f->messages.texts(), (QStringList{ask, "输入有误"}));
  EXPECT_TRUE(gameExists());

  f->messages.clear();
  f->messages.inputs = {"secret"};
  f->messages.answers = {false};
  f->window->Command4_Click();
  EXPECT_EQ(f->messages.texts(), (QStringList{ask, question}));
  EXPECT_TRUE(f->messages.shown[1].defaultNo);
  EXPECT_TRUE(gameExists());

  // Another program (here the test's connection) has the game open: refused, the game stays usable.
  f->messages.clear();
  f->messages.inputs = {"secret"};
  f->window->Command4_Click();
  EXPECT_EQ(f->messages.texts(),
            (QStringList{ask, question, "数据库删除没有成功，原因【" + kGameInUse + "】，请确认所有学生端都已关闭"}));
  EXPECT_EQ(f->messages.shown.back().icon, platform::Icon::Critical);
  EXPECT_TRUE(gameExists());
  // The marker can still be written, so the game stays usable after a refused removal.
  addMarker();
  EXPECT_EQ(markers(), "1");

  db().close();
  f->messages.clear();
  f->messages.inputs = {"secret"};
  f->window->Command4_Click();
  EXPECT_EQ(f->messages.texts(), (QStringList{ask, question, "数据库删除完毕"}));
  EXPECT_FALSE(gameExists());

  // With the game gone, the click asks for no password and only says there is nothing to remove.
  f->messages.clear();
  f->window->Command4_Click();
  EXPECT_EQ(f->messages.texts(), QStringList{"目前没有数据，不能进行删除"});
  EXPECT_EQ(f->messages.shown[0].icon, platform::Icon::Critical);
}

}  // namespace
