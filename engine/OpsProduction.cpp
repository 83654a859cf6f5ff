/*
 * Supplies the per-line production steps that AdvanceProductionLines calls, in this order.
 * CheckLineMaterials runs before anything is written. StoreLineOutput books the batch just
 * finished and StartNextBatch the batch begun. SettleLineLeaseOrSale handles a line that is
 * returned or sold. The consumptions travel as two five-element text lists, R1 to R5 and P1 to P5,
 * read as leading numbers. Stock checks read each company's first 记录原材料 and 记录产成品 row by 序号. A
 * finished product adds one unit through AddProductStock.
 */
#include "engine/OpsProduction.h"

#include "common/Ledger.h"
#include "common/Numbers.h"
#include "common/TimeCounter.h"
#include "engine/OpsRawMaterials.h"
#include "statements/Getters.h"

namespace engine {
namespace {

const QString kStep = QStringLiteral("生产管理");

double Num(const QString& text) { return common::LeadingNumber(text); }
QString Text(double value) { return common::FormatNumber(value); }

// The five amounts of a list as numbers (a missing element is 0).
QVector<double> Amounts(const QStringList& texts) {
  // A missing or non-numeric element counts 0, so a short list simply needs nothing of the rest.
  QVector<double> values(5, 0.0);
  for (int k = 0; k < 5; ++k) values[k] = Num(texts.value(k));
  return values;
}

// Whether a finished batch of a line of this type (the state's first character) counts for the
// board's year-end marker in the quarter given.
bool LateInYear(const QString& state, int64_t quarter) {
  // For example, a state starting with '2' counts in quarters 3 and 4 but not in quarter 2; any
  // unlisted first character never counts.
  const QChar type = state.isEmpty() ? QChar() : state.front();
  if (type == u'1') return quarter == 4;
  if (type == u'2') return quarter >= 3 && quarter <= 4;
  if (type == u'3' || type == u'4') return quarter >= 2 && quarter <= 4;
  return false;
}

}  // namespace

QString CheckLineMaterials(Engine& e, const QString& cost, const LineConsumption& use) {
  common::Database& db = e.db();
  const QVector<double> raw = Amounts(use.raw);
  const QVector<double> parts = Amounts(use.parts);
  // With no stock row the stock counts as zero, so any positive need is refused.
  const common::ValueRow noStock(5, 0);
  const QVector<common::ValueRow> rawRows = db.queryValues(
      QStringLiteral("select R1库存, R2库存, R3库存, R4库存, R5库存 from 记录原材料 where 公司 = ? order by 序号"),
      {e.ctx.CurrentCompany});
  const common::ValueRow rawStock = rawRows.isEmpty() ? noStock : rawRows.front();
  // Only positive needs are checked: needing 2 of R2 with 1 in stock returns the R2 refusal.
  for (int k = 0; k < 5; ++k)
    if (raw[k] > 0 && rawStock[k].toDouble() < raw[k])
      return QStringLiteral("R%1原材料不足,停工待料,无法生产！").arg(k + 1);
  const QVector<common::ValueRow> partRows = db.queryValues(
      QStringLiteral("select P1库存, P2库存, P3库存, P4库存, P5库存 from 记录产成品 where 公司 = ? order by 序号"),
      {e.ctx.CurrentCompany});
  const common::ValueRow partStock = partRows.isEmpty() ? noStock : partRows.front();
  for (int k = 0; k < 5; ++k)
    if (parts[k] > 0 && partStock[k].toDouble() < parts[k])
      return QStringLiteral("P%1半成品不足,停工待料,无法生产！").arg(k + 1);
  // Cash is checked last, so a material shortage is reported before a cash shortage.
  if (statements::GetCash(db, e.ctx.CurrentCompany) < Num(cost)) return QStringLiteral("现金不足,无法生产！");
  return {};
}

void StoreLineOutput(Engine& e, const QString& product, const QString& currentState, const QString& line,
                     const QString& lineType, const QString& factory) {
  // Without a product no stock is added and no log is written.
  if (product.isEmpty()) return;
  static const QStringList kProducts{"P1", "P2", "P3", "P4", "P5"};
  // A product outside P1 to P5 adds no stock but is still logged below.
  const int k = static_cast<int>(kProducts.indexOf(product));
  if (k >= 0) {
    double q[5] = {0, 0, 0, 0, 0};
    q[k] = 1;
    AddProductStock(e, QStringLiteral("+"), q[0], q[1], q[2], q[3], q[4]);
  }
  // The marker goes to TE as "1" or "0".
  const bool late = LateInYear(currentState, common::QuarterOfTime(e.ctx.CurrentTime));
  common::WriteBusinessLog(e.ctx, {.业务类型 = QStringLiteral("产成品入库"),
                                   .数量 = 1,
                                   .业务代号 = product,
                                   .摘要 = factory + QStringLiteral("号厂房") + line + QStringLiteral("号线产品") +
                                           product + QStringLiteral("入库1个"),
                                   .TA = line,
                                   .TB = lineType,
                                   .TC = e.rules.ProductRules.直接成本(product).text(),
                                   .TD = e.rules.ProductRules.加工费(product).text(),
                                   .TE = late ? QStringLiteral("1") : QStringLiteral("0"),
                                   .TF = kStep});
}

void StartNextBatch(Engine& e, const QString& nextProduct, const QString& cost, const QString& lineType,
                    const QString& line, const LineConsumption& use, const QString& factory) {
  const QVector<double> raw = Amounts(use.raw);
  const QVector<double> parts = Amounts(use.parts);
  double total = 0;
  // The first five passes read the raw list and the next five the parts list; k % 5 + 1 names the
  // item, so k = 7 is P3.
  for (int k = 0; k < 10; ++k) {
    const bool isRaw = k < 5;
    const double units = isRaw ? raw[k] : parts[k - 5];
    // The total includes every amount, logged or not.
    total += units;
    if (units <= 0) continue;
    const QString item = (isRaw ? QStringLiteral("R") : QStringLiteral("P")) + QString::number(k % 5 + 1);
    common::WriteBusinessLog(e.ctx, {.业务类型 = QStringLiteral("原材料消耗"),
                                     .数量 = Text(units),
                                     .业务代号 = item,
                                     .摘要 = factory + QStringLiteral("号厂房") + line + QStringLiteral("号线生产用") +
                                             Text(units) + QStringLiteral("个原材料") + item,
                                     .TA = line,
                                     .TB = item,
                                     .TC = Text(units),
                                     .TF = kStep});
  }
  // A batch with no consumption writes neither the 下批生产 row nor the labour row.
  if (total <= 0) return;
  common::WriteBusinessLog(e.ctx,
                           {.业务类型 = QStringLiteral("下批生产"),
                            .数量 = 1,
                            .业务代号 = nextProduct + lineType,
                            .摘要 = factory + QStringLiteral("号厂房") + line + QStringLiteral("号线开始下一批生产"),
                            .TA = line,
                            .TB = Text(raw[0]),
                            .TC = Text(raw[1]),
                            .TD = Text(raw[2]),
                            .TE = Text(raw[3]),
                            .TF = kStep});
  // Only the log is written here; cash for the cost is paid by the caller.
  if (Num(cost) > 0)
    common::WriteBusinessLog(e.ctx, {.业务类型 = QStringLiteral("直接人工"),
                                     .数量 = Text(Num(cost)),
                                     .业务代号 = line,
                                     .收付类型 = QStringLiteral("付"),
                                     .摘要 = factory + QStringLiteral("号厂房") + line + QStringLiteral("号线投入") +
                                             cost + QStringLiteral("W直接人工"),
                                     .TA = line,
                                     .TB = QStringLiteral("C"),
                                     .TC = Text(Num(cost)),
                                     .TD = lineType,
                                     .TE = nextProduct,
                                     .TF = kStep});
}

QString SettleLineLeaseOrSale(Engine& e, const QString& netValue, const QString& price, int typeIndex,
                              const QString& line, const QString& targetState, const QString& active,
                              const QString& residual, const QString& factory) {
  common::ProgramContext& ctx = e.ctx;
  const rules::生产线规则& types = e.rules.LineTypeRules;
  // A price of 0 takes the line as leased; any other price takes it as bought.
  if (Num(price) == 0) {
    // A leased line goes back against its type's rent.
    const double rent = types.维修费(typeIndex);
    // The refusal comes before any write, so the slot keeps its state.
    if (statements::GetCash(e.db(), ctx.CurrentCompany) < rent)
      return QStringLiteral("现金数量不足，无法进行企业经营，必须紧急筹资！") + QStringLiteral("\n\r") +
             QStringLiteral("收取租赁线的租金【") + Text(rent) + QStringLiteral("】");
    common::UpdateCash(ctx, QStringLiteral("-"), rent);
    common::RecordExpense(ctx, QStringLiteral("其他费用"), rent, QString());
  } else {
    // A bought line is sold: its net value comes back as cash up to the residual value, the rest is lost.
    const double value = Num(netValue);
    const double floorValue = Num(residual);
    // Net 12 with residual 4 brings in 4 and loses 8; net 3 with residual 4 brings in 3 and loses
    // 0.
    const double received = value > floorValue ? floorValue : value;
    const double loss = value > floorValue ? value - floorValue : 0;
    const QString typeName = types.类型(typeIndex);
    common::WriteBusinessLog(ctx, {.业务类型 = QStringLiteral("变卖生产线"),
                                   .业务代号 = line,
                                   .摘要 = QStringLiteral("清理") + factory + QStringLiteral("号厂房") + line +
                                           QStringLiteral("号生产线固定资产"),
                                   .TA = QStringLiteral("清理"),
                                   .TB = QStringLiteral("A"),
                                   .TC = Text(Num(price)),
                                   .TD = Text(value),
                                   .TE = typeName,
                                   .TF = kStep});
    common::UpdateCash(ctx, QStringLiteral("+"), received);
    // The loss is booked even when it is 0.
    common::RecordExpense(ctx, QStringLiteral("其他费用"), loss, QString());
    common::WriteBusinessLog(ctx, {.业务类型 = QStringLiteral("变卖生产线"),
                                   .数量 = Text(loss),
                                   .业务代号 = line,
                                   .收付类型 = QStringLiteral("收"),
                                   .摘要 = QStringLiteral("出售") + factory + QStringLiteral("号厂房") + line +
                                           QStringLiteral("号生产线产生费用") + Text(loss) + QStringLiteral("W"),
                                   .TA = QStringLiteral("回收"),
                                   .TB = QStringLiteral("C"),
                                   .TC = Text(received),
                                   .TD = Text(loss),
                                   .TE = typeName,
                                   .TF = kStep});
  }
  // Both paths end here: net value 0, 建成时间 the current time, and the target state and flag written
  // to the slot.
  e.db().execute(QStringLiteral("update 生产线记录 set 净值 = 0, 建成时间 = ?, 生产线状态 = ?, 标识 = ? "
                                "where 公司 = ? and 厂房编号 = ? and 生产线编号 = ?"),
                 {Num(ctx.CurrentTime), targetState, active, ctx.CurrentCompany, factory, Num(line)});
  return {};
}

}  // namespace engine
