#pragma once
// The order delivery dialog's request: the clicked order's fields, sent to the engine's delivery
// with the operation record in one transaction.
#include <QString>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"

namespace team {

struct DeliveryRequest {
  QString number, product, quantity, total, term, window;
  // "订单号:产品:数量:总额:账期:交货期" (1LP10106:P1:4:20:2:1-4Q).
  QString ToText() const;
};

inline const QString kNoOrderNumber = QStringLiteral("请填写订单号！");
inline const QString kOrderDelivered = QStringLiteral("订单交货申请成功");

// "" when delivered, else kNoOrderNumber or the engine's refusal (nothing written).
QString DeliverChosenOrder(common::ProgramContext& ctx, const rules::RuleBook& book, const DeliveryRequest& order);

// "B 交货时扣除该张订单总额的" + the penalty percent + "%（取整）作为违约金".
QString PenaltyLine(const rules::RuleBook& book);

}  // namespace team
