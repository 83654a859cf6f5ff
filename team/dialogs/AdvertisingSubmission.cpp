/*
 * Reads a company's advertising for the current year into a form, checks and formats typed
 * amounts, and submits them. CurrentLock works out the lock state from released orders, the
 * submitted flag and the 广告重投允许 parameter. Both LoadAdvertising and SubmitAdvertising call it, so
 * the state is checked again inside the submission's transaction. AdvertisingText builds the text
 * that engine::PlaceAdvertising receives, and IsZeroAdvertising recognises that text when every
 * amount is zero.
 */
#include "team/dialogs/AdvertisingSubmission.h"

#include <cmath>

#include "common/Ledger.h"
#include "common/Numbers.h"
#include "common/OperationLog.h"
#include "common/Routines.h"
#include "common/TimeCounter.h"
#include "engine/AdvertisingRefund.h"
#include "engine/OpsAdvertising.h"
#include "statements/StatementFlags.h"

namespace team {
namespace {

const QString kNotAllowed = QStringLiteral("不允许");

// The state message and lock the company's advertising is in now.
struct AdLock {
  QString notice;
  bool locked = false;
};

// The four cases: not released and not submitted gives no notice and no lock. Submitted with
// re-submission allowed shows kAdsChangeable, and it stays locked only if orders are released.
// Submitted with re-submission refused gives kAdsClosed and a lock. Released but not submitted
// gives kAdsReleased and a lock.
AdLock CurrentLock(engine::Engine& e) {
  AdLock lock;
  if (engine::OrdersReleased(e)) lock = {kAdsReleased, true};
  if (statements::IsAdDone(e.db(), e.ctx.CurrentCompany)) {
    // The submitted state's label replaces the released one; a lock already set stays.
    if (common::GetImportantParam(e.ctx, QStringLiteral("广告重投允许")) == kNotAllowed)
      lock = {kAdsClosed, true};
    else
      lock.notice = kAdsChangeable;
  }
  return lock;
}

}  // namespace

AdvertisingForm LoadAdvertising(engine::Engine& e) {
  common::ProgramContext& ctx = e.ctx;
  common::Database& db = e.db();
  AdvertisingForm form;
  form.company = ctx.CurrentCompany;
  form.year = QString::number(common::YearOfTime(ctx.CurrentTime));
  const AdLock lock = CurrentLock(e);
  form.notice = lock.notice;
  form.locked = lock.locked;
  // Names from the context are the fallback for rows the stored advertising does not fill.
  // MarketNames is indexed from 1.
  for (int i = 0; i < 5; ++i) form.marketNames[i] = ctx.MarketNames.value(i + 1);

  // The k-th stored market (in the rule book's market order) fills row k.
  const common::TextRows rows =
      db.query(QStringLiteral("select 广告费.市场, P1, P2, P3, P4, P5 from 广告费, 规则库_市场开拓 "
                              "where 广告费.市场 = 规则库_市场开拓.市场名称 and 公司 = ? and 年度 = ? "
                              "order by 规则库_市场开拓.序号"),
               {ctx.CurrentCompany, form.year});
  // At most five stored rows are used. Rows beyond the stored ones keep the context's name and
  // empty amounts.
  for (int k = 0; k < rows.size() && k < 5; ++k) {
    form.marketNames[k] = rows[k].value(0);
    for (int j = 0; j < 5; ++j) form.amounts[k][j] = rows[k].value(j + 1);
  }
  // Zero amounts show as empty cells.
  for (auto& market : form.amounts)
    for (QString& cell : market)
      if (cell == QStringLiteral("0")) cell.clear();

  const common::TextRow developed =
      db.query(QStringLiteral("select 本地市场, 区域市场, 国内市场, 亚洲市场, 国际市场 from 记录研发 where 公司 = ?"),
               {ctx.CurrentCompany})
          .value(0);
  // With no 记录研发 row for the company, every value is empty and no market is shown.
  for (int i = 0; i < 5; ++i) form.marketShown[i] = developed.value(i) == QStringLiteral("1");
  for (int j = 0; j < 5; ++j) form.productShown[j] = rules::IsEnabled(e.rules.ProductRules.产品启用, j + 1);
  return form;
}

QString CheckAdCells(const AdCells& cells) {
  for (const auto& market : cells)
    for (const QString& cell : market) {
      // A blank cell counts as 0 and is not parsed.
      if (cell.trimmed().isEmpty()) continue;
      const std::optional<double> value = common::ParseNumber(cell);
      if (!value) return QStringLiteral("输入的广告费必须是数字");
      // Only negative values are refused here; 0 passes.
      if (*value < 0) return QStringLiteral("输入的广告费必须大于零");
    }
  return {};
}

// Each amount is cut to its whole part: cells "10", "3", "5.9", "1", "2" give "10,3,5,1,2". A
// market that is not shown sends zeros whatever its cells hold.
QString AdvertisingText(const AdCells& cells, const std::array<bool, 5>& marketShown) {
  QStringList groups;
  for (int i = 0; i < 5; ++i) {
    QStringList amounts;
    for (int j = 0; j < 5; ++j)
      amounts << (marketShown[i] ? common::FormatNumber(std::trunc(common::LeadingNumber(cells[i][j])))
                                 : QStringLiteral("0"));
    groups << amounts.join(QLatin1Char(','));
  }
  return groups.join(QLatin1Char(':'));
}

bool IsZeroAdvertising(const QString& text) {
  // An exact text match, which fits the form AdvertisingText produces when every amount is zero.
  return text == QStringLiteral("0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0");
}

QString SubmitAdvertising(engine::Engine& e, const QString& text) {
  common::ProgramContext& ctx = e.ctx;
  // Every early return leaves the transaction uncommitted, so nothing done inside it is kept.
  common::Transaction transaction(e.db());
  // The window's state was read when it opened: the instructor may have released the orders since.
  const AdLock lock = CurrentLock(e);
  if (lock.locked) return lock.notice;
  if (statements::IsAdDone(e.db(), ctx.CurrentCompany)) {
    // A fee of 0 or less skips the charge, but the earlier advertising is still refunded.
    const double fee = e.rules.KeyParameters.T广告重投收费.number();
    if (fee > 0) {
      common::RecordExpense(ctx, QStringLiteral("其他费用"), fee, QStringLiteral("广告重投收费"));
      common::UpdateCash(ctx, QStringLiteral("-"), fee);
      common::WriteBusinessLog(ctx, {.业务类型 = QStringLiteral("支付管理费及其他"),
                                     .数量 = fee,
                                     .业务代号 = ctx.CurrentCompany,
                                     .收付类型 = QStringLiteral("付"),
                                     .摘要 = QStringLiteral("广告重投收费"),
                                     .TB = QStringLiteral("C"),
                                     .TC = fee,
                                     .TF = ctx.CurrentStep.left(4)});
    }
    // The refund comes before the placement, so the placement sees the cash the refund restored.
    engine::RefundYearAdvertising(e.db(), ctx.CurrentCompany, QString::number(common::YearOfTime(ctx.CurrentTime)));
  }
  // A refusal leaves the transaction uncommitted: fee and refund are undone with it.
  const QString answer = engine::PlaceAdvertising(e, text);
  if (!answer.isEmpty()) return answer;
  // The groups are in market order 本地, 区域, 国内, 亚洲, 国际, matching the five labels of the record.
  const QStringList p = text.split(QLatin1Char(':'));
  common::RecordTeamOperation(ctx, QStringLiteral("新广告投入"), 0,
                              QStringLiteral("广告投入：本地 ") + p.value(0) + QStringLiteral("，区域 ") + p.value(1) +
                                  QStringLiteral("，国内 ") + p.value(2) + QStringLiteral("，亚洲 ") + p.value(3) +
                                  QStringLiteral("，国际 ") + p.value(4));
  transaction.commit();
  return {};
}

}  // namespace team
