/*
 * Runs one second of the office for the logged-in company: renews presence, reloads board settings
 * every sixth tick, then, in automatic penalty mode only, drives the countdown from the pause flag
 * and the submission state.
 */
#include "team/shell/OfficeTimer.h"

#include "statements/StatementFlags.h"
#include "team/shell/OwnCompany.h"
#include "team/shell/Presence.h"

namespace team {

OfficeTimer::OfficeTimer(engine::Engine& e, const QString& ownCompany)
    : e_(e), company_(ownCompany), token_(e.ctx.PresenceToken) {}

OfficeTimer::Tick OfficeTimer::tick(int64_t nowMs) {
  Tick result;
  common::ProgramContext& ctx = e_.ctx;
  common::Database& db = e_.db();
  // A lost presence ends the tick before any read or countdown change.
  if (!RenewPresence(db, company_, token_)) {
    result.takenOver = true;
    return result;
  }
  // The counter climbs to 5; the sixth tick resets it and reloads.
  if (counter_ < 5) {
    ++counter_;
  } else {
    counter_ = 0;
    settings_ = LoadBoardSettings(ctx);
    result.settingsReloaded = true;
  }
  if (ctx.PenaltyMode != QStringLiteral("自动")) return result;

  result.countdownShown = true;
  if (db.scalar(QStringLiteral("select 暂停标志 from 扣分执行时间")) == QLatin1String("1")) {
    result.locked = true;
    countdown_.pause();
    return result;
  }
  const QString stopPoint = db.scalar(QStringLiteral("select 业务停止点 from 系统参数"));
  int state = 0;
  {
    // The scope makes the submission checks read the own company even while a window shows
    // another.
    OwnCompany own(ctx, company_);
    if (stopPoint == QStringLiteral("广告业务")) {
      if (statements::IsAdDone(db, company_)) state = 1;
    } else if (statements::IsReportDone(ctx, company_)) {
      state = 2;
    }
  }
  // 1 means advertising is done at an advertising stop point, 2 the statements; either stops the
  // countdown.
  if (state != 0) {
    countdown_.submitted(state);
    countdown_.stop();
  } else {
    countdown_.start();
  }
  const Countdown::Tick second = countdown_.tick(e_, company_, nowMs);
  result.hideHelp = second.hideHelp;
  result.exitProgram = second.exitProgram;
  return result;
}

}  // namespace team
