#include "engine/StepWalk.h"

#include <optional>

#include "common/Numbers.h"
#include "common/OperationLog.h"
#include "common/PreparedAhead.h"
#include "common/TimeCounter.h"
#include "engine/Position.h"
#include "engine/Snapshots.h"
#include "engine/StepChecks.h"
#include "statements/Getters.h"

namespace engine {
namespace {

const common::PreparedAhead kReadSuccessor(QStringLiteral("select 后继, 序号 from 业务链 where 业务名称 = ? limit 1"));
const common::PreparedAhead kMove(QStringLiteral("update 公司信息 set 当前业务 = ?, 当前时间 = ? where 公司 = ?"));
const common::PreparedAhead kMarkLinesPending(QStringLiteral("update 生产线记录 set 标识 = 'Y' where 公司 = ?"));
const common::PreparedAhead kMarkLinesUnfinished(
    QStringLiteral("update 生产线完工情况 set 生产完工情况 = '未完' where 公司 = ?"));
const common::PreparedAhead kReadSubmitted(
    QStringLiteral("select 公司名称 from T资产负债表 where 公司名称 = ? and 经营年度 = ? limit 1"));

// The reads a step change of `step` starts with: the cash, the successor and the snapshot's rows.
QVector<common::StatementCall> StepChangeReads(Engine& e, const QString& step) {
  QVector<common::StatementCall> reads{statements::CashRead(e.ctx.CurrentCompany), {kReadSuccessor, {step}}};
  if (common::StatementCall snapshot = StepSnapshotRead(e); !snapshot.sql.isEmpty()) reads << std::move(snapshot);
  return reads;
}

// What one attempt to leave a step came to.
struct StepChange {
  bool moved = false;
  QString message;  // the refusal or failure to show, "" when none
  platform::Icon icon = platform::Icon::Information;
  bool connectionLost = false;  // the message says the server was lost (done or not)
};

// Leaves `step` in one transaction: the cash, the step's check, the snapshot, the settlements, the
// move to the successor with the quarter counter, the reset of the line flags and, with `record`,
// the operation record. A refused check keeps what the check itself wrote (the rent rows that the
// factory-sale check rebuilds); anything else that stops the change leaves the database, CurrentStep
// and CurrentTime as they were. Shows nothing: the caller shows the message once the transaction
// is over, so no dialog waits while the game database is locked. The change runs in `begun` when
// the caller has begun its transaction (a write of the company's own rows), else in one of its own.
StepChange ChangeStep(Engine& e, const QString& step, bool record, common::Transaction* begun = nullptr) {
  common::ProgramContext& ctx = e.ctx;
  common::Database& db = e.db();
  const QString company = ctx.CurrentCompany;
  const QString oldStep = ctx.CurrentStep;
  const QString oldTime = ctx.CurrentTime;
  try {
    // A step change writes the company's own rows only: the other companies' step changes go on
    // beside it.
    std::optional<common::Transaction> own;
    common::Transaction& transaction = begun ? *begun : own.emplace(db, company);
    // The first reads in one round trip (on a server), the transaction's begin and lock ahead of
    // them unless the caller sent them already under this transaction; the check may write, and
    // what it could change is then read again after it.
    const common::ReadsAhead ahead = db.readAhead(StepChangeReads(e, step));
    const double cash = statements::GetCash(db, company);
    if (cash < 0) return {false, kCashNegative};

    const QString refusal = CheckStepExit(e, step, cash);
    if (!refusal.isEmpty()) {
      transaction.commit();
      return {false, refusal};
    }

    // A step without a successor would leave the company nowhere: refused before anything is booked.
    const common::TextRows chain = db.query(kReadSuccessor, {step});
    const QString successor = chain.isEmpty() ? QString() : chain.front().value(0);
    if (successor.isEmpty())
      return {false, QStringLiteral("业务链中没有业务“%1”的后继，不能推进到下一步").arg(step),
              platform::Icon::Critical};

    // The snapshot is named after the step the company stands at (the one left, unless a caller
    // settles another).
    const QString notWritten =
        step == ctx.CurrentStep
            ? WriteStepSnapshot(e, QString(), static_cast<int>(common::LeadingNumber(chain.front().value(1))))
            : WriteStepSnapshot(e, QString());
    if (!notWritten.isEmpty()) return {false, kSnapshotNotWritten + notWritten, platform::Icon::Critical};

    SettleStepExit(e, step);

    const int moved = db.executeAll({{kMove, {successor, ctx.CurrentTime, company}},
                                     {kMarkLinesPending, {company}},
                                     {kMarkLinesUnfinished, {company}}})
                          .value(0);

    if (record) {
      // The position just written, as LoadCurrentStep would read it back.
      if (moved <= 0) throw common::DbError(QStringLiteral("公司信息中没有公司") + company);
      ctx.CurrentStep = successor;
      if (ctx.CurrentStep != oldStep)
        common::RecordTeamOperation(ctx, QStringLiteral("推进业务"), 0,
                                    QStringLiteral("从 ") + oldStep + QStringLiteral(" 到 ") + ctx.CurrentStep);
    }
    transaction.commit();
    return {true, QString()};
  } catch (const common::DbError& error) {
    ctx.CurrentStep = oldStep;
    ctx.CurrentTime = oldTime;
    return {false, error.message(), platform::Icon::Critical,
            dynamic_cast<const common::LostConnection*>(&error) != nullptr};
  }
}

void Show(Engine& e, const StepChange& change) {
  if (!change.message.isEmpty()) e.messages().show(change.message, change.icon);
}

QString ResearchQuestion(const QString& step) {
  static const QStringList kSteps = {QStringLiteral("产品研发1X"), QStringLiteral("产品研发2X"),
                                     QStringLiteral("产品研发3X"), QStringLiteral("产品研发4X")};
  const int q = kSteps.indexOf(step);
  if (q < 0) return {};
  return QStringLiteral("你确定已经完成了第%1季度的产品研发吗？").arg(q + 1);
}

// Why the instructor's stop point holds the company at `step`; "" when it does not.
QString StopPointHold(const QString& step, const QString& stopPoint) {
  if (step != stopPoint) return {};
  if (step == QStringLiteral("广告业务")) return QStringLiteral("市场竞单过程尚未完毕，请等待。");
  if (step == QStringLiteral("财务报表")) return QStringLiteral("业务进行到年度终结位置，请等待服务器指令。");
  return {};
}

// Whether leaving `step` may ask the player or tell why not before the change (reads sent ahead
// would be dropped there unused).
bool MayAskBeforeLeaving(const QString& step) {
  return step == QStringLiteral("广告业务") || step == QStringLiteral("市场开拓") ||
         step == QStringLiteral("财务报表") || !ResearchQuestion(step).isEmpty();
}

}  // namespace

void RunStepEngine(Engine& e, const QString& step) { Show(e, ChangeStep(e, step, false)); }

bool AdvanceStep(Engine& e) {
  common::ProgramContext& ctx = e.ctx;
  platform::Messages& messages = e.messages();
  // What decides the change (the position, the stop point, the cash...) is read under the change's
  // lock, in one round trip with the transaction's begin on a server, never before another
  // program's write to the company that the lock waited for. A step that asks or tells first reads
  // them without the lock, asks, and reads them again under it. Transaction and reads end before
  // any question or message, so none outlives a dialog.
  std::optional<common::Transaction> transaction;
  std::optional<common::ReadsAhead> ahead;
  const auto endTransaction = [&] {
    ahead.reset();
    transaction.reset();
  };
  const auto inform = [&](const QString& text) {
    endTransaction();
    messages.show(text, platform::Icon::Information);
  };
  const auto confirmed = [&](const QString& question) {
    endTransaction();
    return messages.ask(question, platform::Icon::None);
  };
  // Begins the change's transaction and reads the position and the stop point under its lock.
  const auto lockAndRead = [&](const QString& step) {
    QVector<common::StatementCall> reads = StepChangeReads(e, step);
    reads.prepend(PositionAndStopPointRead(ctx.CurrentCompany));
    transaction.emplace(e.db(), ctx.CurrentCompany);
    ahead.emplace(e.db().readAhead(reads));
    return LoadCurrentStepAndStopPoint(e);
  };
  // The company moves only from the position the program shows (and asked about): one that stands
  // elsewhere (moved by another program, or by a change whose outcome the program could not learn)
  // books nothing; the position read is now the context's, for the caller to show.
  const QString shownStep = ctx.CurrentStep;
  const QString shownTime = ctx.CurrentTime;
  const auto standsElsewhere = [&] { return ctx.CurrentStep != shownStep || ctx.CurrentTime != shownTime; };
  const QString step = shownStep;
  try {
    QString stopPoint = MayAskBeforeLeaving(step) ? LoadCurrentStepAndStopPoint(e) : lockAndRead(step);
    if (standsElsewhere()) {
      endTransaction();
      return true;
    }
    if (step == QStringLiteral("广告业务")) {
      if (const QString hold = StopPointHold(step, stopPoint); !hold.isEmpty()) {
        inform(hold);
        return false;
      }
      if (!confirmed(QStringLiteral("你确定已经完成了广告业务吗？"))) return false;
    } else if (const QString question = ResearchQuestion(step); !question.isEmpty()) {
      if (!confirmed(question)) return false;
    } else if (step == QStringLiteral("市场开拓")) {
      if (!confirmed(QStringLiteral("你确定已经完成了市场开拓吗？"))) return false;
    } else if (step == QStringLiteral("财务报表")) {
      const bool submitted =
          !e.db()
               .query(kReadSubmitted, {ctx.CurrentCompany, QString::number(common::YearOfTime(ctx.CurrentTime))})
               .isEmpty();
      if (!submitted) {
        inform(QStringLiteral("贵公司还没有提交财务报告，不能进入下一年度业务"));
        return false;
      }
      if (const QString hold = StopPointHold(step, stopPoint); !hold.isEmpty()) {
        inform(hold);
        return false;
      }
    }
    if (!transaction) {
      // Asked or told without the lock: what another program changed meanwhile decides.
      stopPoint = lockAndRead(step);
      if (standsElsewhere()) {
        endTransaction();
        return true;
      }
      if (const QString hold = StopPointHold(step, stopPoint); !hold.isEmpty()) {
        inform(hold);
        return false;
      }
    }
  } catch (const common::DbError& error) {
    endTransaction();
    messages.show(error.message(), platform::Icon::Critical);
    return false;
  }

  const StepChange change = ChangeStep(e, step, true, &*transaction);
  endTransaction();
  // A committed change has set the position it wrote; otherwise it is read again, as it stands.
  if (!change.moved) {
    try {
      LoadCurrentStep(e);
    } catch (const common::DbError& error) {
      // Not said again when the change said the server was lost: it is still away for this read.
      // The position stays unconfirmed; the next request reads it before it moves anything.
      if (!change.connectionLost && error.message() != change.message)
        messages.show(error.message(), platform::Icon::Critical);
    }
  }
  Show(e, change);
  return true;
}

}  // namespace engine
