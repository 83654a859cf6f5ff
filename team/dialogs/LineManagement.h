#pragma once
// The production-line management window and its state change chooser: the slots of one factory
// with their handling flags, which lines must still be handled this quarter, the moves a line may
// make with the products the company has developed, and the move through the engine.
#include <QString>
#include <QStringList>
#include <QVector>

#include "board/FactoryAreas.h"
#include "common/ProgramContext.h"
#include "rules/RuleBook.h"

namespace team {

inline constexpr int kManagedSlots = 10;
inline constexpr int kSuccessorCards = 6;

// A slot of the window (slot i is row i of the factory by 序号, whatever the factory's size).
struct ManagedLine {
  board::LineSlot picture;
  QString state;  // 生产线状态
  QString flag;   // 标识: "Y" may still be handled this quarter, "N" handled
};
// The factory's slots, at most ten.
QVector<ManagedLine> ReadManagedLines(common::ProgramContext& ctx, const QString& factory);

// Producing lines and lines in changeover whose flag is "Y" must be handled; free or idle lines
// (state beginning with 9) and lines under construction (third character 8) need not be.
bool LineNeedsHandling(const ManagedLine& line);
inline const QString kMustHandle = QStringLiteral("必须处理");
inline const QString kLinesPending = QStringLiteral("尚有部分生产线没有更新操作！");

// The position in the factory list of the first factory with a line that must be handled; -1 when
// none.
int FirstFactoryWithPendingLine(common::ProgramContext& ctx, const QStringList& factoryItems);

// The management is done for the quarter (the engine's mark, which lets the company leave the step).
void FinishLineManagement(common::ProgramContext& ctx, const rules::RuleBook& book);

// One card of the chooser: a move out of the line's present state.
struct SuccessorCard {
  board::LineSlot picture;
  QString successor;    // the target state
  QString description;  // 解释
};
// The moves from the present state of line (slot + 1) of the factory whose product is "无" or one
// the company has developed, in the graph's order, at most six.
QVector<SuccessorCard> LineSuccessorCards(common::ProgramContext& ctx, const QString& factory, int slot);

inline const QString kNoLineChoice = QStringLiteral("没有选择任何情况，不能改变生产线状态");

// Moves line (slot + 1) of the factory to the chosen state through the engine, with the operation
// record "生产线编辑", one transaction. "" when moved, else kNoLineChoice or the engine's refusal.
QString ChangeLine(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& factory, int slot,
                   const SuccessorCard& choice);

}  // namespace team
