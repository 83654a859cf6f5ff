#pragma once
// The sales end of the engine: delivering a won market order from stock (for cash or on credit),
// the company's receivables, and the default of orders not delivered within their window.
// CollectDueReceivables and DefaultOverdueOrders, run by the step walk, are declared in
// engine/Settlements.h.
#include <QString>
#include <cstdint>

#include "engine/Engine.h"

namespace engine {

// Delivers an order: "order number:product:quantity:total:term:window", the window being the
// order's 条件1 followed by "Q" ("1Q", "1-2Q", "1-3Q"; anything else is any quarter). Term "0" is
// paid in cash at once; any other term becomes a receivable due that many quarters later.
// "" when delivered or when the text is blank, else the refusal; one transaction.
QString DeliverOrder(Engine& e, const QString& argument);

// One receivable of CurrentCompany: the amount, due num(term) quarters after CurrentTime, from the
// order given ("" for a factory sold on credit). Books no cash and no journal row.
void AddReceivable(Engine& e, const QString& amount, const QString& term, const QString& orderNumber);

// The remaining amount of the company's receivable with this 序号 (after a discount).
void SetReceivableAmount(Engine& e, const QString& amount, const QString& id);

// Whether an undelivered order with this 条件1 defaults when its company leaves the delivery step of
// quarter q (its window closes now or has closed). The step's cash check and the defaults it books
// pick the orders by this one test.
bool DeliveryWindowClosed(const QString& condition, int64_t quarter);

// The default of one order: the penalty of the key parameters' rate rounded by "违约罚款", a
// 违约情况 row, the order released, the penalty paid as other expense with its journal row.
void BookOrderDefault(Engine& e, const QString& company, const QString& orderNumber, const QString& total);

}  // namespace engine
