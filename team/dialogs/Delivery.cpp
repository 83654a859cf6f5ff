/*
 * Turns the delivery dialog's clicked order into the engine's colon-joined text and delivers it
 * inside RunRecorded with its operation record. It also takes the penalty help line from the rule
 * book's T1 rate.
 */
#include "team/dialogs/Delivery.h"

#include <QStringList>

#include "engine/OpsDelivery.h"
#include "orders/CompanyOrders.h"
#include "team/dialogs/RecordedAction.h"

namespace team {

QString DeliveryRequest::ToText() const {
  return QStringList{number, product, quantity, total, term, window}.join(QLatin1Char(':'));
}

QString DeliverChosenOrder(common::ProgramContext& ctx, const rules::RuleBook& book, const DeliveryRequest& order) {
  if (order.number.isEmpty()) return kNoOrderNumber;
  engine::Engine e{ctx, book};
  return RunRecorded(ctx, [&] { return engine::DeliverOrder(e, order.ToText()); },
                     {QStringLiteral("订单交货"), 0,
                      QStringLiteral("订单交货：订单号 ") + order.number + QStringLiteral(" ，金额 ") + order.total +
                          QStringLiteral("W，账期 ") + order.term});
}

QString PenaltyLine(const rules::RuleBook& book) {
  // The fifth help line (index 4) built from the penalty rate; value() gives an empty string when
  // there are fewer lines.
  return orders::OrderHelpLines(book.KeyParameters.T1违约扣款率.text()).value(4);
}

}  // namespace team
