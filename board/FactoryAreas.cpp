/*
 * Lists a company's factories for the two choosers, reads the lines of a chosen factory into board
 * slots, and prices a bought factory. ReadFactories joins each 记录厂房 row with ':' into an item.
 * ReadFactoryLines and FactoryPrice split that item again by position: section 0 is the factory
 * number, 1 its type and 2 its 厂房方式. Lines of a 小厂房 go to slots 6..9 and lines of any other
 * factory to slots 0..5.
 */
#include "board/FactoryAreas.h"

#include "common/Database.h"
#include "common/Numbers.h"
#include "rules/RuleBook.h"

namespace board {

FactoryChoices ReadFactories(common::Database& db, const BoardContext& board) {
  FactoryChoices choices;
  for (const common::TextRow& row :
       db.query(QStringLiteral("select 厂房编号, 厂房类型, 厂房方式 from 记录厂房 where 公司 = ? order by 序号"),
                {board.company})) {
    // The column order of the select fixes the item's sections, which the other functions read
    // back by index.
    const QString item = row.join(QLatin1Char(':'));
    (row.value(1) == QStringLiteral("小厂房") ? choices.small : choices.bigOrMiddle) << item;
  }
  return choices;
}

LineSlot MakeLineSlot(int slot, const QString& state, const QString& product, const QString& netValue,
                      const QString& type, const QString& cycles, const QString& position, const QString& colour) {
  LineSlot line;
  line.slot = slot;
  line.product = product;
  line.netValue = netValue;
  line.type = type;
  line.cycles = int16_t(common::LeadingNumber(cycles));
  line.period = int16_t(common::LeadingNumber(position));
  line.colour = uint32_t(common::LeadingNumber(colour));
  // A state shorter than three characters gives a null QChar, which is neither '8' nor '9'.
  line.stateKind = state.size() >= 3 ? state[2] : QChar();
  return line;
}

QVector<LineSlot> ReadFactoryLines(common::Database& db, const BoardContext& board, const QString& item) {
  QVector<LineSlot> lines;
  // With no factory chosen, no query is run and no slots are filled.
  if (item.isEmpty()) return lines;
  const QString number = item.section(QLatin1Char(':'), 0, 0);
  const common::TextRows rows =
      db.query(QStringLiteral("select 厂房类型, 生产线状态, 在产品, 净值, 类型, 生产周期, 位置, 颜色 from 可视生产线 "
                              "where 公司 = ? and 厂房编号 = ? order by 序号"),
               {board.company, number});
  int k = 0;
  for (const common::TextRow& row : rows) {
    const bool small = row.value(0) == QStringLiteral("小厂房");
    // Each row's own 厂房类型 decides the group: a small factory has 10 − 6 = 4 slots and any other
    // factory has 6, so a fifth small-factory row (k = 4) stops the loop.
    const int room = small ? kLineSlots - kSmallFactoryFirstSlot : kSmallFactoryFirstSlot;
    if (k >= room) break;
    // Small-factory rows are offset past the big group, so row k = 2 lands in slot 8.
    lines.append(MakeLineSlot(small ? kSmallFactoryFirstSlot + k : k, row.value(1), row.value(2), row.value(3),
                              row.value(4), row.value(5), row.value(6), row.value(7)));
    ++k;
  }
  return lines;
}

std::optional<QString> FactoryPrice(const rules::RuleBook& book, const QString& item) {
  // Only an item whose third section is 购买 has a price; a rented factory, or an item with fewer
  // sections, gives nothing.
  if (item.section(QLatin1Char(':'), 2, 2) != QStringLiteral("购买")) return std::nullopt;
  return book.FactoryRules.厂房买价(item.section(QLatin1Char(':'), 1, 1)).text();
}

}  // namespace board
