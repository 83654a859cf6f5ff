/*
 * Builds the raw material order form from the rule book and lists the company's orders from 原材料业务.
 * It places a new order through the engine with an operation record. Materials are R1..R5 in fixed
 * order, and quantities reach the engine as five colon-joined fields, blanks included. The
 * purchasing bubble appears only after the engine accepts.
 */
#include "team/dialogs/RawMaterialOrder.h"

#include "common/Database.h"
#include "common/Numbers.h"
#include "common/TimeCounter.h"
#include "engine/OpsManagerBubble.h"
#include "engine/OpsRawMaterials.h"
#include "team/dialogs/RecordedAction.h"

namespace team {

namespace {
QString MaterialName(int k) { return QStringLiteral("R%1").arg(k); }
}  // namespace

RawOrderForm LoadRawOrderForm(const rules::RuleBook& book) {
  const QString mode = book.FinanceRules.Y6应付模式.text();
  RawOrderForm form;
  QStringList early, late;
  for (int k = 1; k <= 5; ++k) {
    RawOrderRow row;
    row.material = MaterialName(k);
    row.shown = rules::IsEnabled(book.MaterialRules.原材料启用, k);
    // Every row gets the same payment: 应付账款 only when Y6应付模式 is exactly "使用", cash otherwise.
    row.payment = mode == QStringLiteral("使用") ? QStringLiteral("应付账款") : QStringLiteral("现金");
    form.rows << row;
    // Only shown materials enter the lead-time line; R1 and R2 take one lead period, R3..R5 two.
    if (row.shown) (k <= 2 ? early : late) << row.material;
  }
  // A mode that is neither "使用" nor "不使用" adds the cash note. "不使用" pays cash without it.
  if (mode != QStringLiteral("使用") && mode != QStringLiteral("不使用")) form.paymentNote = kPaidInCashNote;
  form.leadTimeLine = early.join(QStringLiteral("、")) + QStringLiteral("需要一个提前期；") +
                      late.join(QStringLiteral("、")) + QStringLiteral("原料需要两个提前期。");
  return form;
}

QVector<MaterialOrderLine> LoadMaterialOrders(common::ProgramContext& ctx, bool onlyOpen) {
  // Newest first; onlyOpen keeps the rows whose 完毕标志 is '0'.
  const QString sql = QStringLiteral("select 材料名称, 数量, 下单时间, 到期时间 from 原材料业务 where 公司 = ?") +
                      (onlyOpen ? QStringLiteral(" and 完毕标志 = '0'") : QString()) +
                      QStringLiteral(" order by 序号 desc");
  const double now = common::LeadingNumber(ctx.CurrentTime);
  QVector<MaterialOrderLine> lines;
  // An order counts as due when its due time's leading number is not after the current time's, so
  // due 5 at time 5 is due.
  for (const common::TextRow& r : ctx.db().query(sql, {ctx.CurrentCompany}))
    lines << MaterialOrderLine{r[0], r[1], common::TimeToYearQuarterText(r[2]), common::TimeToYearQuarterText(r[3]),
                               common::LeadingNumber(r[3]) <= now};
  return lines;
}

QString PlaceRawOrder(common::ProgramContext& ctx, const rules::RuleBook& book, const QStringList& quantities) {
  QString names, summary = QStringLiteral("下达订单：");
  for (int k = 1; k <= 5; ++k) {
    // Missing entries read as empty. Only trimmed, non-empty quantities name a material for the
    // bubble.
    const QString quantity = quantities.value(k - 1).trimmed();
    if (!quantity.isEmpty()) names += MaterialName(k) + QLatin1Char(' ');
    // All five materials enter the summary, even blank ones, e.g. "下达订单：R1原材料 3 个，R2原材料  个，…".
    summary += (k > 1 ? QStringLiteral("，") : QString()) + MaterialName(k) + QStringLiteral("原材料 ") + quantity +
               QStringLiteral(" 个");
  }
  // With every quantity blank, neither the engine nor the record is touched.
  if (names.isEmpty()) return kNoOrderQuantity;
  QStringList parts;
  // Always five fields: R1 3 and R3 2 give "3::2::".
  for (int k = 0; k < 5; ++k) parts << quantities.value(k).trimmed();
  engine::Engine e{ctx, book};
  const QString answer = RunRecorded(
      ctx, [&] { return engine::OrderRawMaterials(e, parts.join(QLatin1Char(':'))) ? QString() : kRawOrderRefused; },
      {QStringLiteral("原材料订单"), 0, summary});
  if (!answer.isEmpty()) return answer;
  engine::ShowManagerBubble(e, QStringLiteral("采购"), QStringLiteral("原材料订单已下达") + names);
  return QString();
}

}  // namespace team
