/*
 * Implements the instructor's start-up and login steps without any window: the operating-system
 * warning, seeding the backup folder with the shipped standard database, the login itself, and
 * restoring or removing the game database. Every message goes through ctx.messages. Each database
 * routine builds its settings from the server text, checks whether the game database exists, and
 * uses short-lived connections for password checks. Only a complete login opens the shared
 * connection and then runs the afterLogin hook. Restore (when a game exists) and removal both
 * require the instructor password and then a confirmation that defaults to No.
 */
#include "apps/coachdesk/Login.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include "common/Backup.h"
#include "common/Database.h"
#include "common/Folders.h"
#include "common/GameStore.h"
#include "common/InstructorPassword.h"
#include "common/Numbers.h"
#include "common/Password.h"

namespace coach {

using common::Database;
using common::DbError;
using common::ProgramContext;
using platform::Icon;

namespace {

platform::Messages& messagesOf(const ProgramContext& ctx) {
  // Each routine calls this before its try block, so this logic_error reaches the caller rather
  // than being shown as a message.
  if (!ctx.messages) throw std::logic_error("the program context has no message routine");
  return *ctx.messages;
}

// The instructor's row "S1" has no password yet (a new game database): the instructor chooses one
// before anything opens. False when cancelled or refused; the stored value then stays empty.
bool SetFirstInstructorPassword(ProgramContext& ctx, const common::DbSettings& settings) {
  platform::Messages& m = messagesOf(ctx);
  const std::optional<QString> first = common::AskFirstPassword(m);
  // A cancelled or refused first password writes nothing.
  if (!first) return false;
  Database db(settings);
  QString error;
  // In the login path this DbError is caught by InstructorLogin and shown as a failed login.
  if (!db.open(&error)) throw DbError(error);
  // Only the hash is stored; the typed password is not kept.
  db.execute(QStringLiteral("update 公司信息 set 密码 = ? where 公司 = 'S1'"), {common::HashPassword(*first)});
  m.show(common::PasswordChangeMessage(common::PasswordChange::Changed), Icon::Information);
  return true;
}

// The stored value of the instructor's password when the typed one matches it.
std::optional<QString> MatchingInstructorPassword(Database& db, const QString& typed) {
  const common::TextRows s1 = db.query(QStringLiteral("select 密码 from 公司信息 where 公司 = 'S1'"));
  // A missing S1 row is treated like a wrong password. The stored value is returned so the login
  // can tell whether it is still empty.
  if (s1.isEmpty() || !common::CheckPassword(s1[0].value(0), typed)) return std::nullopt;
  return s1[0].value(0);
}

// Removing or replacing a game destroys a class's work: whoever sits at the login window must know
// the instructor's password first. False when cancelled or wrong (then "输入有误" was shown).
bool InstructorPasswordGiven(ProgramContext& ctx, const common::DbSettings& settings) {
  platform::Messages& m = messagesOf(ctx);
  const std::optional<QString> typed = m.secret(QStringLiteral("请输入教师密码"));
  if (!typed) return false;
  Database game(settings);
  QString error;
  // Throws DbError; RestoreGame and RemoveGame catch it around their call.
  if (!game.open(&error)) throw DbError(error);
  if (MatchingInstructorPassword(game, *typed)) return true;
  m.show(QStringLiteral("输入有误"), Icon::Information);
  return false;
}

}  // namespace

QString OsWarning(const QString& productName) {
  // The match is case-sensitive, so a product name containing "server" only in lower case still
  // gets the warning.
  if (productName.contains(QLatin1String("Server"), Qt::CaseSensitive)) return {};
  return QStringLiteral("当操作系统是【") + productName + QStringLiteral("】，学生端会有连接数量限制。");
}

void OfferStandardBackup(const ProgramContext& ctx) {
  const QFileInfo shipped(common::StandardGameDatabase(ctx));
  // Without the shipped file or the backup folder, this does nothing and shows nothing.
  if (!shipped.isFile() || !QFileInfo(ctx.BackupFolder).isDir()) return;
  const QString target = QDir(ctx.BackupFolder).filePath(kStandardBackupName);
  const QFileInfo present(target);
  // The copy is skipped only when the existing backup has the same size and is not older. With the
  // same size but an older time it is recopied, and with a different size it is recopied whatever
  // its time.
  if (present.isFile() && present.size() == shipped.size() && present.lastModified() >= shipped.lastModified()) return;
  // Written aside and renamed, so a half copy never carries the name.
  const QString partial = target + QStringLiteral(".partial");
  // A leftover partial file from an interrupted copy is removed first, because QFile::copy does
  // not overwrite an existing file.
  QFile::remove(partial);
  if (!QFile::copy(shipped.filePath(), partial)) return;
  // The copy is made owner-writable so that a later run can remove and replace it.
  QFile::setPermissions(partial, QFile::ReadOwner | QFile::WriteOwner);
  // QFile::rename does not overwrite either, so the old backup is removed before the rename.
  QFile::remove(target);
  if (!QFile::rename(partial, target)) QFile::remove(partial);
}

LoginOutcome InstructorLogin(ProgramContext& ctx, const QString& server, const QString& password,
                             const AfterLogin& afterLogin) {
  platform::Messages& m = messagesOf(ctx);
  const auto failed = [&](const QString& why) {
    m.show(QStringLiteral("登录失败！") + why, Icon::Information);
    return LoginOutcome::Refused;
  };
  try {
    // Saved before any check, so a failed login keeps the server too.
    common::SaveServer(ctx, server);
    const common::DbSettings settings = common::GameSettings(ctx, ctx.ServerName);
    QString error;
    const auto unreachable = [&] {
      common::ShowConnectionFailure(ctx, settings, error);
      return LoginOutcome::Refused;
    };
    // A non-empty error means the server could not be asked at all. An empty error with false
    // means the server answered and has no game, which points the user to restoring one.
    const bool exists = common::GameDatabaseExists(settings, &error);
    if (!error.isEmpty()) return unreachable();
    if (!exists) {
      m.show(QStringLiteral("没有发现标准数据库,请使用数据恢复功能!"), Icon::Information);
      return LoginOutcome::FocusPassword;
    }

    // Declared outside the block so the stored value outlives the login connection, which closes
    // at the block's end.
    QString storedPassword;
    {
      // The login's own connection; the shared one opens only once everything has been checked.
      Database login(settings);
      if (!login.open(&error)) return unreachable();
      const std::optional<QString> stored = MatchingInstructorPassword(login, password);
      if (!stored) {
        m.show(QStringLiteral("输入有误"), Icon::Information);
        return LoginOutcome::FocusPassword;
      }
      storedPassword = *stored;

      ctx.CurrentYear = login.scalar(QStringLiteral("select 年度业务点 from 系统参数"));
      const common::TextRows params = login.query(
          QStringLiteral("select 企业数量,经营年度,盘面模式,托管设置,扣分模式,市场老大,数据库版本,教学模式,厂房上限 "
                         "from 规则库_重要参数"));
      if (params.isEmpty()) return failed(QStringLiteral("规则库_重要参数没有数据"));
      const common::TextRow& p = params[0];
      // The count must fit an int16 after its leading number is taken. For example, "40000" is
      // refused, because it exceeds 32767.
      const std::optional<int16_t> count = common::ToInt16(common::LeadingNumber(p.value(0)));
      if (!count) return failed(QStringLiteral("企业数量超出范围: ") + p.value(0));
      ctx.CompanyCount = *count;
      ctx.OperatingYears = p.value(1);
      ctx.BoardMode = p.value(2);
      ctx.HostingSetting = p.value(3);
      ctx.PenaltyMode = p.value(4);
      ctx.MarketLeaderSetting = p.value(5);
      ctx.DatabaseVersion = p.value(6);
      ctx.TeachingMode = p.value(7);
      ctx.FactoryLimit = p.value(8);
    }
    // Checked only after the login connection has closed. The context fields read above remain set
    // even when this refuses.
    if (ctx.ProgramVersion != ctx.DatabaseVersion) {
      m.show(QStringLiteral("软件版本与数据库版本不相符！"), Icon::Information);
      return LoginOutcome::Refused;
    }
    // The first password is asked only once the versions agree. If it is cancelled, the value
    // stays empty and the next attempt asks again.
    if (storedPassword.isEmpty() && !SetFirstInstructorPassword(ctx, settings)) return LoginOutcome::FocusPassword;

    // Set before OpenDatabase, which receives only the context.
    ctx.ConnectionString = settings;
    // Opening may take a while (a server across the network): on screen the wait cursor shows it.
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const bool opened = common::OpenDatabase(ctx);
    if (gui) QGuiApplication::restoreOverrideCursor();
    if (!opened) return LoginOutcome::EndProgram;
    // A DbError thrown by the hook is caught below and reported as a failed login, even though the
    // shared connection is already open.
    if (afterLogin) afterLogin(ctx);
    return LoginOutcome::LoggedIn;
  } catch (const DbError& e) {
    return failed(e.message());
  } catch (const std::exception& e) {
    return failed(QString::fromUtf8(e.what()));
  }
}

bool RestoreGame(ProgramContext& ctx, const QString& server, platform::FileChooser& files, QWidget* parent) {
  platform::Messages& m = messagesOf(ctx);
  if (!QFileInfo(ctx.BackupFolder).isDir()) {
    m.show(QStringLiteral("文件不全，请将执行文件拷贝到安装目录下！"), Icon::None, ctx.ProgramTitle);
    return false;
  }
  const auto failed = [&](const QString& why) {
    m.show(QStringLiteral("数据库恢复没有成功，原因【") + why + QStringLiteral("】，请确认所有学生端都已关闭"),
           Icon::Critical);
    return false;
  };
  const common::DbSettings settings = common::GameSettings(ctx, server);
  QString error;
  const bool exists = common::GameDatabaseExists(settings, &error);
  if (!error.isEmpty()) return failed(error);
  try {
    // A password is asked only when a game exists, so an empty server can be restored without one.
    if (exists && !InstructorPasswordGiven(ctx, settings)) return false;
  } catch (const DbError& e) {
    return failed(e.message());
  }
  if (exists && !m.askDefaultNo(QStringLiteral("目前存在数据,是否要恢复为指定的数据内容"))) return false;
  const std::optional<QString> file =
      files.openFile(parent, QStringLiteral("恢复数据"), ctx.BackupFolder, QStringLiteral("所有文件 (*)"));
  if (!file) return false;
  // The file is checked and copied before the old game goes: a bad file leaves the game as it was.
  if (!common::RestoreGameDatabase(settings, *file, ctx.ProgramVersion, &error)) {
    // When a game existed before, it is left untouched, because the restore checks the file before
    // replacing anything.
    if (!exists) {
      QString ignored;
      common::DropGameDatabase(settings, &ignored);  // no half-made game database left behind
    }
    return failed(error);
  }
  m.show(QStringLiteral("指定数据库恢复完毕"), Icon::Information);
  return true;
}

bool RemoveGame(ProgramContext& ctx, const QString& server) {
  platform::Messages& m = messagesOf(ctx);
  const auto failed = [&](const QString& why) {
    m.show(QStringLiteral("数据库删除没有成功，原因【") + why + QStringLiteral("】，请确认所有学生端都已关闭"),
           Icon::Critical);
    return false;
  };
  const common::DbSettings settings = common::GameSettings(ctx, server);
  QString error;
  const bool exists = common::GameDatabaseExists(settings, &error);
  if (!error.isEmpty()) return failed(error);
  // With no game present, removal stops here before asking any password.
  if (!exists) {
    m.show(QStringLiteral("目前没有数据，不能进行删除"), Icon::Critical);
    return false;
  }
  try {
    if (!InstructorPasswordGiven(ctx, settings)) return false;
  } catch (const DbError& e) {
    return failed(e.message());
  }
  if (!m.askDefaultNo(QStringLiteral("你确定要删除指定的数据库吗？"))) return false;
  // Runs only after both the password and the confirmation.
  if (!common::DropGameDatabase(settings, &error)) return failed(error);
  m.show(QStringLiteral("数据库删除完毕"), Icon::Information);
  return true;
}

}  // namespace coach
