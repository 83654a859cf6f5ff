/*
 * Reads one factory's production lines from 可视生产线 and decides which still need handling this
 * quarter. It lists a line's moves from 搜索后继生产线, limited to products the company has developed.
 * Factory numbers pass through FactoryNumber before every query and engine call, so " 2" or "2.0"
 * matches the stored "2". A chosen move goes to AdvanceProductionLines inside RunRecorded.
 * FinishLineManagement sets the engine's quarter mark as a separate call.
 */
#include "team/dialogs/LineManagement.h"

#include "common/Database.h"
#include "common/Numbers.h"
#include "engine/OpsLines.h"
#include "engine/Settlements.h"
#include "team/dialogs/RecordedAction.h"

namespace team {

namespace {
// A factory number as the engine's text and the record write it (" 2" and "2.0" are 2).
QString FactoryNumber(const QString& factory) { return common::FormatNumber(common::LeadingNumber(factory)); }
}  // namespace

QVector<ManagedLine> ReadManagedLines(common::ProgramContext& ctx, const QString& factory) {
  QVector<ManagedLine> lines;
  const common::TextRows rows =
      ctx.db().query(QStringLiteral("select 生产线状态, 标识, 在产品, 净值, 类型, 生产周期, 位置, 颜色 from 可视生产线 "
                                    "where 公司 = ? and 厂房编号 = ? order by 序号"),
                     {ctx.CurrentCompany, FactoryNumber(factory)});
  for (const common::TextRow& r : rows) {
    // Rows past the tenth are dropped; each slot's picture gets its list position as index.
    if (lines.size() == kManagedSlots) break;
    // Columns map by select position: state r[0], flag r[1], product r[2], net value r[3], then
    // type, cycle, place and color.
    lines << ManagedLine{board::MakeLineSlot(int(lines.size()), r[0], r[2], r[3], r[4], r[5], r[6], r[7]), r[0], r[1]};
  }
  return lines;
}

bool LineNeedsHandling(const ManagedLine& line) {
  // mid(2, 1) is empty for a state shorter than three characters, so such a state is never taken
  // as under construction.
  return line.flag == QStringLiteral("Y") && line.state.left(1) != QStringLiteral("9") &&
         line.state.mid(2, 1) != QStringLiteral("8");
}

int FirstFactoryWithPendingLine(common::ProgramContext& ctx, const QStringList& factoryItems) {
  // Only the number part of each "编号:类型:方式" item is used. Factories are scanned in list order, so
  // the earliest pending one is returned.
  for (int p = 0; p < factoryItems.size(); ++p)
    for (const ManagedLine& line : ReadManagedLines(ctx, factoryItems[p].section(QLatin1Char(':'), 0, 0)))
      if (LineNeedsHandling(line)) return p;
  return -1;
}

void FinishLineManagement(common::ProgramContext& ctx, const rules::RuleBook& book) {
  engine::Engine e{ctx, book};
  // Sets the mark without looking at LineNeedsHandling or any pending line.
  engine::MarkLinesUpdated(e);
}

QVector<SuccessorCard> LineSuccessorCards(common::ProgramContext& ctx, const QString& factory, int slot) {
  common::Database& db = ctx.db();
  const common::TextRow developed =
      db.query(QStringLiteral("select P1, P2, P3, P4, P5 from 记录研发 where 公司 = ?"), {ctx.CurrentCompany}).value(0);
  // Six bound places: the developed products, the rest "无".
  QVariantList products;
  // A missing 记录研发 row reads as all "无". With P1 and P3 developed the six bound values are P1, 无,
  // P3, 无, 无, 无.
  for (int k = 0; k < 5; ++k)
    products << (developed.value(k) == QStringLiteral("1") ? QStringLiteral("P%1").arg(k + 1) : QStringLiteral("无"));
  // The sixth "无" keeps six values for the six placeholders, whatever is developed.
  products << QStringLiteral("无");
  // slot is 0-based, so the line number is slot + 1. The first matching row by 序号 gives the
  // present state.
  const QString present = db.scalar(QStringLiteral("select 生产线状态 from 可视生产线 where 公司 = ? and 厂房编号 = ? "
                                                   "and 生产线编号 = ? order by 序号 limit 1"),
                                    {ctx.CurrentCompany, FactoryNumber(factory), slot + 1});
  // The state binds 前接 first, then the six product values fill the in list in order.
  QVariantList params{present};
  params << products;
  QVector<SuccessorCard> cards;
  for (const common::TextRow& r :
       db.query(QStringLiteral("select 后继, 在产品, 类型, 生产周期, 位置, 颜色, 解释 from 搜索后继生产线 "
                               "where 前接 = ? and 在产品 in (?, ?, ?, ?, ?, ?) order by 序号"),
                params)) {
    // At most six cards. Successor pictures have no net value, so that field is empty.
    if (cards.size() == kSuccessorCards) break;
    cards << SuccessorCard{board::MakeLineSlot(int(cards.size()), r[0], r[1], QString(), r[2], r[3], r[4], r[5]), r[0],
                           r[6]};
  }
  return cards;
}

QString ChangeLine(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& factory, int slot,
                   const SuccessorCard& choice) {
  // An empty successor means no card was chosen; no engine call or record follows.
  if (choice.successor.isEmpty()) return kNoLineChoice;
  const QString number = FactoryNumber(factory);
  const QString line = QString::number(slot + 1);
  engine::Engine e{ctx, book};
  return RunRecorded(ctx,
                     [&] {
                       // Factory 2, slot 0 and successor S give the engine text "2,1,S". The
                       // record's amount is 0.
                       return engine::AdvanceProductionLines(
                           e, number + QLatin1Char(',') + line + QLatin1Char(',') + choice.successor);
                     },
                     {QStringLiteral("生产线编辑"), 0,
                      number + QStringLiteral("号厂房，") + line + QStringLiteral("号生产线： ") + choice.description});
}

}  // namespace team
