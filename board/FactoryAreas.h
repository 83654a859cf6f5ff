#pragma once
// The factories of the board and the production lines in them. Two choosers: big and middle
// factories, and small factories; ten line slots: 0..5 for the factory chosen in the first, 6..9
// for the one chosen in the second. A chooser item reads "厂房编号:厂房类型:厂房方式" ("1:大厂房:购买").
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <optional>

#include "board/BoardContext.h"

namespace common {
class Database;
}
namespace rules {
struct RuleBook;
}

namespace board {

inline constexpr int kLineSlots = 10;
inline constexpr int kSmallFactoryFirstSlot = 6;

// The items of both choosers in 记录厂房 order.
struct FactoryChoices {
  QStringList bigOrMiddle;
  QStringList small;
};
FactoryChoices ReadFactories(common::Database& db, const BoardContext& board);

// One line of a factory as its slot shows it.
struct LineSlot {
  int slot = 0;
  QString product;   // "P1".."P5", "无"
  QString netValue;  // shown unless "" or "0"
  QString type;      // line type name; "空置" for a free slot
  int16_t cycles = 0;
  int16_t period = 0;   // 位置: the period within the cycle, construction or changeover
  uint32_t colour = 0;  // colour of the line type
  QChar stateKind;      // third character of the state: '8' under construction, '9' changeover

  bool freeSlot() const { return type == QStringLiteral("空置"); }
  bool netValueShown() const { return !netValue.isEmpty() && netValue != QStringLiteral("0"); }
};

// A slot from the texts of a 可视生产线 row (or of a 搜索后继生产线 row, whose state is its 后继).
LineSlot MakeLineSlot(int slot, const QString& state, const QString& product, const QString& netValue,
                      const QString& type, const QString& cycles, const QString& position, const QString& colour);

// The lines of the factory a chooser item names, in 序号 order; a factory with more lines than its
// group's slots shows the first ones. An empty item gives none.
QVector<LineSlot> ReadFactoryLines(common::Database& db, const BoardContext& board, const QString& item);

// The purchase price of a chosen factory that was bought; nothing for a rented one or no factory.
std::optional<QString> FactoryPrice(const rules::RuleBook& book, const QString& item);

}  // namespace board
