#pragma once
// The opening production lines and factories of the template company U1. The writes address a slot
// by factory number and slot number, or a factory by its number, with no company condition: at this
// stage every company holds the same factories and slots, so every company changes alike.
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"

namespace instructor {

// One factory of U1: 厂房编号, 厂房类型, 厂房方式, 厂房状态 as stored.
struct TemplateFactory {
  QString number, type, mode, status;
  // The line page's list item: number ":" type ":" mode.
  QString item() const { return number + QLatin1Char(':') + type + QLatin1Char(':') + mode; }
};
// U1's factories ordered by 序号 (the line page) or by 厂房编号 (the factory page).
QVector<TemplateFactory> TemplateFactories(common::Database& db, bool byNumber);

// A slot or a reachable state as the line widget shows it (a row of 可视生产线 or 搜索后继生产线).
struct LinePicture {
  QString state;      // 生产线状态, or the 后继 of a transition
  QString netValue;   // 净值 (slots only)
  QString type;       // 类型, "空置" for an empty slot
  QString product;    // 在产品
  QString position;   // 位置
  QString cycles;     // 生产周期
  QString colour;     // 颜色 (a colour number)
  QString cost;       // 财务支出 (transitions only)
  QString typeIndex;  // 资产编号 (transitions only)
};
// U1's slots of one factory in 序号 order (the r-th is slot r + 1).
QVector<LinePicture> TemplateLines(common::Database& db, const QString& factory);
// The state of U1's slot (first row in 序号 order); "" when there is none.
QString TemplateLineState(common::Database& db, const QString& factory, const QString& slot);
// The transitions leaving a state, in the order the database gives them.
QVector<LinePicture> LineSuccessors(common::Database& db, const QString& state);

inline const QString kNoFactory = QStringLiteral("厂房不能为空！");
inline const QString kNoLineChoice = QStringLiteral("没有选择任何情况，不能改变生产线状态");

// The line page's "确认": the net value typed for group k - 1 onto slot k (k = 1..10) of the
// factory in every company. Typed numbers are parsed first (an empty box is 0, a text that is no
// number refuses the save). Asks first when a company has moved. One transaction. Returns whether
// it saved.
bool SaveTemplateNetValues(common::ProgramContext& ctx, const QString& factory, const QStringList& netValues);

// "生产线清空": every slot of the factory, in every company, becomes an empty slot. With no factory
// chosen shows kNoFactory and writes nothing. Returns whether it wrote.
bool ClearTemplateLines(common::ProgramContext& ctx, const QString& factory);

// The line editor's choice.
struct LineChoice {
  QString state;          // "" while no card is chosen
  QString cost;           // 财务支出 of the chosen transition
  int16_t typeIndex = 0;  // 资产编号 rounded to a whole number
};

// The line editor's "确认" on slot `slot` of `factory` (every company): "910" empties the slot; a
// build period k sets 净值 to k × the instalment; leaving the last build period of the type marks
// the line built in the opening position (建成时间 -1); then the state. With no choice shows
// kNoLineChoice (caption "Raro系统") and writes nothing. Asks first when a company has moved.
// Returns whether it wrote.
bool ApplyLineChoice(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& factory,
                     const QString& slot, const QString& currentState, const LineChoice& choice);

// The factory page: the next factory number of U1 (largest 厂房编号 + 1, 1 when it has none).
QString NextFactoryNumber(common::Database& db);

// "保存": with editing the number of the factory being edited (else the factory is added for every
// company, 在用), the type and mode; then the factory's slots in every company are made again, empty,
// one per place of the type's capacity. An empty type or mode refuses the save with a message. Asks
// first when a company has moved. One transaction. Returns whether it saved.
bool SaveTemplateFactory(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& editing,
                         const QString& number, const QString& type, const QString& mode);

// "删除": the factory and its slots in every company, after "要删除此厂房吗？" (and, when a company
// has moved, the rewrite question). Without a factory being edited shows "请选择要删除的行".
// Returns whether it deleted.
bool DeleteTemplateFactory(common::ProgramContext& ctx, const QString& editing, const QString& number);

}  // namespace instructor
