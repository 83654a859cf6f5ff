/*
 * Moves a company's production lines between states of the line graph, one "factory,line,target"
 * part at a time inside a single transaction. AdvanceOneLine reads the slot's current state, finds
 * the transition from it to the target in 搜索后继生产线, and then takes one of two paths. A target of
 * "910" goes to SettleLineLeaseOrSale. Any other target reads the transition's rule row for cost,
 * product, ten consumptions and line type. Nothing is written until the slot, the transition, the
 * rule row and CheckLineMaterials all pass; only then come the logs, stock, cash and the new
 * state. MarkLinesUpdated sets the company's 完工 mark.
 */
#include "engine/OpsLines.h"

#include "common/Ledger.h"
#include "common/Numbers.h"
#include "engine/OpsProduction.h"
#include "engine/OpsRawMaterials.h"
#include "engine/Settlements.h"

namespace engine {
namespace {

const QString kStep = QStringLiteral("生产管理");

double Num(const QString& text) { return common::LeadingNumber(text); }
QString Text(double value) { return common::FormatNumber(value); }
// A position past the end gives a null QChar, so a short state code simply fails the '8' and '9'
// tests below instead of going out of range.
QChar At(const QString& state, int i) { return i < state.size() ? state.at(i) : QChar(); }

// The 解释 of a state code ("" for a code the graph does not know).
QString Explanation(common::Database& db, const QString& state) {
  return db.scalar(QStringLiteral("select 解释 from 生产线样本 where 代号 = ?"), {state});
}

// One part "factory,line,target": applies the move or answers why not (nothing of it written then).
QString AdvanceOneLine(Engine& e, const QString& part) {
  common::ProgramContext& ctx = e.ctx;
  common::Database& db = e.db();
  const rules::生产线规则& types = e.rules.LineTypeRules;
  // Missing fields become empty strings through value(), so a short part goes on to the lookups
  // below rather than failing here.
  const QStringList fields = part.split(QLatin1Char(','));
  const QString F = fields.value(0);
  const QString L = fields.value(1);
  const QString S = fields.value(2);

  // L is bound as a number through LeadingNumber, so "03" and "3" name the same slot; only the
  // first row by 序号 is used.
  const common::TextRows slotRows =
      db.query(QStringLiteral("select 生产线状态, 净值, 建成时间 from 可视生产线 "
                              "where 公司 = ? and 厂房编号 = ? and 生产线编号 = ? order by 序号 limit 1"),
               {ctx.CurrentCompany, F, Num(L)});
  if (slotRows.isEmpty()) return F + QStringLiteral("号厂房") + L + QStringLiteral("号生产线不存在！");
  const QString C = slotRows[0][0];
  const QString V = slotRows[0][1];
  const QString B = slotRows[0][2];

  // The first transition by 序号 from C to S is used: its 序号 keys the rule row, and its 能动性 becomes
  // the slot's new 标识 at the end.
  const common::TextRows moves = db.query(
      QStringLiteral("select 序号, 能动性, 原值, 残值, 资产编号 from 搜索后继生产线 where 前接 = ? and 后继 = ? "
                     "order by 序号 limit 1"),
      {C, S});
  if (moves.isEmpty())
    return QStringLiteral("生产线不能从状态") + C + QStringLiteral("变化到状态") + S + QStringLiteral("！");
  const QString moveId = moves[0][0];
  const QString active = moves[0][1];

  // This path skips the rule row, the materials check and every log below, because
  // SettleLineLeaseOrSale checks cash and writes the slot's net value, time, state and flag
  // itself.
  if (S == QStringLiteral("910"))
    return SettleLineLeaseOrSale(e, V, moves[0][2], static_cast<int>(Num(moves[0][4])), L, S, active, moves[0][3], F);

  const common::TextRows ruleRows =
      db.query(QStringLiteral("select k.财务支出, k.产品产出, k.R1消耗, k.R2消耗, k.R3消耗, k.R4消耗, k.R5消耗, "
                              "k.P1消耗, k.P2消耗, k.P3消耗, k.P4消耗, k.P5消耗, k.业务类型, k.产品类型, g.资产编号 "
                              "from 生产线规则 k join 规则库_生产线 g on g.类型 = k.业务类型 where k.序号 = ?"),
               {Num(moveId)});
  if (ruleRows.isEmpty())
    return QStringLiteral("生产线不能从状态") + C + QStringLiteral("变化到状态") + S + QStringLiteral("！");
  const common::TextRow& rule = ruleRows[0];
  const QString E = rule[0];
  const QString O = rule[1];
  // Columns 2 to 6 of the rule row are the R1 to R5 consumptions and 7 to 11 the P1 to P5 ones, so
  // these two slices fill LineConsumption's raw and parts lists in order.
  const LineConsumption use{rule.mid(2, 5), rule.mid(7, 5)};
  const QString T = rule[12];
  const QString Z = rule[13];
  const int A = static_cast<int>(Num(rule[14]));
  const QString N = types.类型(A);

  // The check runs before any write, so a refused part leaves the database untouched, while parts
  // applied earlier in the same argument stay booked.
  const QString refusal = CheckLineMaterials(e, E, use);
  if (!refusal.isEmpty()) return refusal;

  common::WriteBusinessLog(
      ctx, {.业务类型 = QStringLiteral("生产线推进"),
            .数量 = 0,
            .业务代号 = L,
            .摘要 = F + QStringLiteral("号厂房") + L + QStringLiteral("号线") + QStringLiteral("从状态") + C +
                    QStringLiteral("(") + Explanation(db, C) + QStringLiteral(")") + QStringLiteral("变化到状态") + S +
                    QStringLiteral("(") + Explanation(db, S) + QStringLiteral(")"),
            .TA = L,
            .TB = C,
            .TC = S,
            .TD = V,
            .TE = B,
            .TF = kStep});
  // StoreLineOutput judges its year-end marker from the current state C, so it has to run while
  // the slot still holds C, before the state update at the end.
  StoreLineOutput(e, O, C, L, T, F);
  const double cost = Num(E);
  double r[5], p[5];
  for (int k = 0; k < 5; ++k) {
    r[k] = Num(use.raw.value(k));
    p[k] = Num(use.parts.value(k));
  }
  // The move's cost E leaves cash once here, whether it is a construction instalment, labour or a
  // changeover; the branches below only log and set values.
  common::UpdateCash(ctx, QStringLiteral("-"), cost);
  AddRawStock(e, QStringLiteral("-"), r[0], r[1], r[2], r[3], r[4]);
  AddProductStock(e, QStringLiteral("-"), p[0], p[1], p[2], p[3], p[4]);
  StartNextBatch(e, Z, E, T, L, use, F);

  const QString slot = QStringLiteral(" where 公司 = ? and 厂房编号 = ? and 生产线编号 = ?");
  const QVariantList slotKey{ctx.CurrentCompany, F, Num(L)};
  // A period of construction: the value built so far is the periods paid times one instalment.
  if (cost > 0 && At(S, 2) == u'8') {
    // For example, a target whose second character is '3' and a cost of 5 sets 净值 to 15; a
    // non-digit character gives 0.
    const double built = QString(At(S, 1)).toInt() * cost;
    db.execute(QStringLiteral("update 生产线记录 set 净值 = ?") + slot, QVariantList{built} + slotKey);
    common::WriteBusinessLog(ctx, {.业务类型 = QStringLiteral("生产线建设"),
                                   .数量 = Text(cost),
                                   .业务代号 = L,
                                   .收付类型 = QStringLiteral("付"),
                                   .摘要 = F + QStringLiteral("号厂房") + L + QStringLiteral("号") + N +
                                           QStringLiteral("线建设完毕，投入") + E + QStringLiteral("W"),
                                   .TA = N,
                                   .TB = QStringLiteral("0期") + QStringLiteral("-") + C,
                                   .TC = Text(cost),
                                   .TD = N,
                                   .TE = B,
                                   .TF = kStep});
  }
  // Construction complete: the line leaves its last construction state.
  if (At(C, 2) == u'8' && At(S, 2) != u'8' && C.mid(1, 2) == QString::number(types.安装周期(A)) + QStringLiteral("8")) {
    // The test needs C's second and third characters to read as the type's 安装周期 followed by '8':
    // with 安装周期 3, C must have "38" at positions 1 and 2.
    db.execute(QStringLiteral("update 生产线记录 set 建成时间 = ?") + slot,
               QVariantList{Num(ctx.CurrentTime)} + slotKey);
    common::WriteBusinessLog(ctx, {.业务类型 = QStringLiteral("生产线完工"),
                                   .数量 = Text(cost),
                                   .业务代号 = L,
                                   .收付类型 = QStringLiteral("付"),
                                   .摘要 = F + QStringLiteral("号厂房") + L + QStringLiteral("号") + N +
                                           QStringLiteral("线建设完毕，投入") + E + QStringLiteral("W"),
                                   .TA = N,
                                   .TB = C.mid(1, 2) + QStringLiteral("期") + QStringLiteral("-") + C,
                                   .TC = V,
                                   .TD = N,
                                   .TE = B,
                                   .TF = kStep});
  }
  // A changeover starts: its fee is the expense (the cash left above as the move's cost).
  if (At(S, 2) == u'9' && types.转产周期(A) > 0) {
    const double fee = types.转产费(A);
    common::WriteBusinessLog(
        ctx, {.业务类型 = QStringLiteral("生产线变更"),
              .数量 = Text(fee),
              .业务代号 = L,
              .收付类型 = QStringLiteral("付"),
              .摘要 = F + QStringLiteral("号厂房") + L + QStringLiteral("号") + N + QStringLiteral("线转产"),
              .TA = L,
              .TB = QStringLiteral("1期") + QStringLiteral("-") + C,
              .TC = Text(fee),
              .TD = V,
              .TE = B,
              .TF = kStep});
    // Only the expense is booked here; UpdateCash is not called for the fee.
    common::RecordExpense(ctx, QStringLiteral("转产费"), fee, N);
  }
  // Written last so every read above sees the old state C.
  db.execute(QStringLiteral("update 生产线记录 set 生产线状态 = ?, 标识 = ?") + slot,
             QVariantList{S, active} + slotKey);
  return {};
}

}  // namespace

QString AdvanceProductionLines(Engine& e, const QString& argument) {
  // The commit runs even after a refusal, so parts applied before it are kept; only an exception
  // leaves the transaction uncommitted.
  common::Transaction transaction(e.db());
  QString answer;
  for (const QString& part : argument.split(QLatin1Char(':'))) {
    // Empty parts, such as the one after a trailing ":", are skipped rather than refused.
    if (part.trimmed().isEmpty()) continue;
    answer = AdvanceOneLine(e, part);
    if (!answer.isEmpty()) break;
  }
  transaction.commit();
  return answer;
}

void MarkLinesUpdated(Engine& e) {
  // Every row of the company is marked, not one line.
  e.db().execute(QStringLiteral("update 生产线完工情况 set 生产完工情况 = '完工' where 公司 = ?"),
                 {e.ctx.CurrentCompany});
}

}  // namespace engine
