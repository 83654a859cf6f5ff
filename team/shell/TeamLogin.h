#pragma once
// The team's login as a plain routine: the login window gathers the server, the company code and the
// password and calls it; every message goes through the context's message routine.
#include <QString>
#include <functional>

#include "common/ProgramContext.h"

namespace team {

// A second start's message.
inline const QString kAlreadyRunning = QStringLiteral("学生端Meridex系统已经启动");

inline const QString kVersionMismatch = QStringLiteral("软件版本与数据库版本不相符！");
inline const QString kWrongCompanyOrPassword = QStringLiteral("输入的公司或密码错误！");
inline const QString kAlreadyLoggedIn =
    QStringLiteral("该公司已经登录，不能重复登录！\n\r(如果不是重复登录，请10秒钟后重试)！");
inline const QString kDisqualified = QStringLiteral("该公司比赛资格已经取消！");
// A first login's new password not stored: while it was being typed, another login took the company
// (after a stall of this program) or set the company's password.
inline const QString kFirstPasswordPreempted =
    QStringLiteral("设置密码期间该公司已在另一处登录，新密码没有保存，请重新登录！");
// The office's message when another login took the company over (after a stall of this program):
// from another machine or from another seat of this one.
inline const QString kTakenOver =
    QStringLiteral("本公司已在另一处（另一台电脑或本机的另一个座位）登录，\n本程序不再为本公司操作，请重新登录！");

// A login whose connection broke on the way: whatever it had done, logging in again takes the
// company (the retry finds its own claim).
inline const QString kLoginConnectionLost =
    QStringLiteral("登录失败！与数据库服务器的连接中断，请重新登录！");

enum class LoginOutcome {
  LoggedIn,    // the company is claimed, the shared connection open and the office shown
  FocusCode,   // refused; the company code box takes the focus
  Refused,     // refused; the window stays as it is
  EndProgram,  // the shared connection could not be opened: the program ends
};

// What runs once the shared connection is open: the office window (its loading loads the rule
// objects and starts the heartbeat).
using AfterLogin = std::function<void(common::ProgramContext&)>;
// Loads the rule objects that the operation record's balance check computes with, before the login
// writes its record (the office, shown after it, finds them loaded).
using RuleLoader = std::function<void(common::ProgramContext&)>;

// The login of a company with the server box's text, the typed code (any case) and the typed
// password. Checks, in this order: the program version against the game database, the code and
// password, the company's presence elsewhere (claimed here by one conditional update under the
// program's token, PresenceToken, made at its first attempt and kept for the next), the
// disqualification; a company without a password then sets one (asked twice, the claim held
// meanwhile; cancelling refuses the login). On success the context holds the company,
// its time and step, the connection is open, the rules are loaded, the operation record "登录" is
// written and then afterLogin has run. Every write of the login comes before afterLogin: once the
// office is shown the login has succeeded, and what showing it meets (a failure there is shown
// through the message routine) neither says the login failed nor gives the company up.
LoginOutcome TeamLogin(common::ProgramContext& ctx, const QString& server, const QString& code, const QString& password,
                       const AfterLogin& afterLogin, const RuleLoader& loadRules = {});

}  // namespace team
