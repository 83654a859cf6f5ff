#include "team/shell/TeamLogin.h"

#include <QDir>

#include "common/InstructorPassword.h"
#include "common/LoginSettings.h"
#include "common/Numbers.h"
#include "common/OperationLog.h"
#include "common/Password.h"
#include "engine/Rollback.h"
#include "engine/Snapshots.h"
#include "team/shell/Presence.h"

namespace team {

using common::Database;
using platform::Icon;

namespace {

// Reads the key settings of the game into the context; "" or the reason they cannot be read.
QString ReadGameSettings(common::ProgramContext& ctx, Database& db) {
  const common::TextRows params = db.query(QStringLiteral(
      "select 盘面模式,企业数量,经营年度,托管设置,市场老大,数据库版本,教学模式,厂房上限 from 规则库_重要参数"));
  if (params.isEmpty()) return QStringLiteral("规则库_重要参数没有数据");
  const common::TextRow& p = params[0];
  const std::optional<int16_t> count = common::ToInt16(common::LeadingNumber(p.value(1)));
  if (!count) return QStringLiteral("企业数量超出范围: ") + p.value(1);
  ctx.BoardMode = p.value(0);
  ctx.CompanyCount = *count;
  ctx.OperatingYears = p.value(2);
  ctx.HostingSetting = p.value(3);
  ctx.MarketLeaderSetting = p.value(4);
  ctx.DatabaseVersion = p.value(5);
  ctx.TeachingMode = p.value(6);
  ctx.FactoryLimit = p.value(7);
  return {};
}

// Whether the code names a company of this game ("U1" to "U" + CompanyCount): the instructor's row
// "S1" and rows of companies beyond the count are no team's to log in with.
bool IsGameCompany(const common::ProgramContext& ctx, const QString& code) {
  if (!code.startsWith(QLatin1Char('U'))) return false;
  bool ok = false;
  const int number = code.mid(1).toInt(&ok);
  return ok && number >= 1 && number <= ctx.CompanyCount && code == QStringLiteral("U%1").arg(number);
}

// A company without a password (a reset game) chooses one at its first login, so that no other
// student can log in as it. The login's claim is held while the prompt is open, so a teammate's
// login of the company is refused meanwhile. False when cancelled or refused (the reason shown).
bool SetFirstTeamPassword(platform::Messages& m, Database& db, const QString& company, const QString& token) {
  const HeldPresence held(db, company, token);
  const std::optional<QString> first = common::AskFirstPassword(m);
  if (!first) return false;
  // A stall of this program (a machine put to sleep) may have let another login in meanwhile.
  if (!RenewPresence(db, company, token) || !common::StoreFirstPassword(db, company, *first)) {
    m.show(kFirstPasswordPreempted, Icon::Information);
    return false;
  }
  m.show(common::PasswordChangeMessage(common::PasswordChange::Changed), Icon::Information);
  return true;
}

}  // namespace

LoginOutcome TeamLogin(common::ProgramContext& ctx, const QString& server, const QString& typedCode,
                       const QString& password, const AfterLogin& afterLogin, const RuleLoader& loadRules) {
  if (!ctx.messages) throw std::logic_error("the program context has no message routine");
  platform::Messages& m = *ctx.messages;
  const auto failed = [&](const QString& why) {
    m.show(QStringLiteral("登录失败！") + why, Icon::Information);
    return LoginOutcome::Refused;
  };
  const QString code = typedCode.trimmed().toUpper();
  bool claimed = false;
  // One token for every attempt of this program: a claim whose answer a broken connection cut off
  // may have stamped the company, and the next attempt finds that stamp its own.
  if (ctx.PresenceToken.isEmpty()) ctx.PresenceToken = NewPresenceToken();
  const QString token = ctx.PresenceToken;
  std::unique_ptr<Database> login;
  // A claim taken by this attempt is given back when the attempt does not end logged in.
  const auto release = [&] {
    if (!claimed || !login) return;
    try {
      ReleasePresence(*login, code, token);
    } catch (const common::DbError&) {
      // The instructor's sweep clears a stamp that is no longer renewed.
    }
    claimed = false;
  };
  try {
    common::SaveServer(ctx, server);  // before any check, so a failed attempt keeps the server too
    const common::DbSettings settings = common::GameSettings(ctx, ctx.ServerName);
    // The login's own connection; the shared one opens only once everything has been checked.
    login = std::make_unique<Database>(settings);
    QString error;
    if (!login->open(&error)) {
      common::ShowConnectionFailure(ctx, settings, error);
      return LoginOutcome::Refused;
    }
    if (const QString why = ReadGameSettings(ctx, *login); !why.isEmpty()) return failed(why);
    if (ctx.ProgramVersion != ctx.DatabaseVersion) {
      m.show(kVersionMismatch, Icon::Information);
      return LoginOutcome::Refused;
    }

    const common::TextRows rows = login->query(
        QStringLiteral("select 密码, 公司名, 当前时间, 当前业务, 回退能力 from 公司信息 where 公司 = ?"), {code});
    if (!IsGameCompany(ctx, code) || rows.isEmpty() || !common::CheckPassword(rows[0].value(0), password)) {
      m.show(kWrongCompanyOrPassword, Icon::Information);
      return LoginOutcome::FocusCode;
    }
    if (!ClaimPresence(*login, code, token)) {
      m.show(kAlreadyLoggedIn, Icon::Information);
      return LoginOutcome::FocusCode;
    }
    claimed = true;

    const common::TextRow& row = rows[0];
    ctx.CurrentCompany = code;
    ctx.CompanyDisplayName = row.value(1);
    ctx.CurrentTime = row.value(2);
    ctx.CurrentStep = row.value(3);
    engine::PurgeSnapshotsAtLogin(ctx, *login, code, row.value(4));

    const QString disqualified = login->scalar(
        QStringLiteral("select count(*) from 记录取消比赛资格 where 公司 = ? and 比赛资格 = '1'"), {code});
    if (common::LeadingNumber(disqualified) > 0) {
      release();
      m.show(kDisqualified, Icon::Information);
      return LoginOutcome::FocusCode;
    }
    if (row.value(0).isEmpty() && !SetFirstTeamPassword(m, *login, code, token)) {
      release();
      return LoginOutcome::FocusCode;
    }

    QDir().mkpath(engine::SnapshotFolder(ctx));
    ctx.ConnectionString = settings;
    ctx.TransactionCheck = TakenOverCheck(code, token);
    if (!common::OpenDatabase(ctx)) {
      release();
      return LoginOutcome::EndProgram;
    }
    if (loadRules) loadRules(ctx);
    common::RecordTeamOperation(ctx, QStringLiteral("登录"), 0, code + QStringLiteral("登录成功"));
  } catch (const common::LostConnection&) {
    release();
    m.show(kLoginConnectionLost, Icon::Information);
    return LoginOutcome::Refused;
  } catch (const common::DbError& e) {
    release();
    return failed(e.message());
  } catch (const std::exception& e) {
    release();
    return failed(QString::fromUtf8(e.what()));
  }
  // Logged in: from here on the office stands open and keeps the company's claim.
  try {
    if (afterLogin) afterLogin(ctx);
  } catch (const common::DbError& e) {
    m.show(e.message(), Icon::Information);
  } catch (const std::exception& e) {
    m.show(QString::fromUtf8(e.what()), Icon::Critical);
  }
  return LoginOutcome::LoggedIn;
}

}  // namespace team
