#pragma once
// The raw-material order dialog's data: the five order rows with their payment boxes, the lead-time
// line, the company's orders, and the order through the engine with its operation record.
#include <QString>
#include <QStringList>
#include <QVector>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"

namespace team {

// One order row, R1..R5.
struct RawOrderRow {
  QString material;
  bool shown = true;  // a disabled material takes no row
  QString payment;    // "现金" or "应付账款", as the arrival will be paid
};
struct RawOrderForm {
  QVector<RawOrderRow> rows;  // five, R1..R5
  QString leadTimeLine;
  QString paymentNote;  // kPaidInCashNote where the mode could suggest a choice, else ""
};

// The payment boxes show how arrivals are paid and offer no choice: the engine books an arrival by
// the payables mode alone, as payables under "使用" and in cash under any other mode ("用户选择"
// included), so a box the team could switch would be ignored.
inline const QString kPaidInCashNote = QStringLiteral("按现行规则，原材料到货时以现金支付");
RawOrderForm LoadRawOrderForm(const rules::RuleBook& book);

// One order of the company's list, newest first.
struct MaterialOrderLine {
  QString material, quantity;
  QString ordered, due;  // "第1年2季度"
  bool arrived = false;  // its arrival quarter has come
};
QVector<MaterialOrderLine> LoadMaterialOrders(common::ProgramContext& ctx, bool onlyOpen);

inline const QString kNoOrderQuantity = QStringLiteral("请填写该订单的数量！");
inline const QString kRawOrderPlaced = QStringLiteral("原材料下单申请成功");
inline const QString kRawOrderRefused = QStringLiteral("原材料订单没有下达，请检查订购数量");

// The quantities of R1..R5 ("" for none) go to the engine's order with the operation record, one
// transaction; then the purchasing manager's bubble. "" when ordered, else kNoOrderQuantity or
// kRawOrderRefused (nothing written).
QString PlaceRawOrder(common::ProgramContext& ctx, const rules::RuleBook& book, const QStringList& quantities);

}  // namespace team
