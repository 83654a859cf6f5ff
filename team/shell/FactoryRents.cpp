/*
 * Books the company's unpaid rents and then pays them inside one transaction, so a booking is
 * never committed without its payment.
 */
#include "team/shell/FactoryRents.h"

#include "common/Database.h"
#include "engine/Settlements.h"

namespace team {

void ChargeRentsAfterFactoryDeal(engine::Engine& e) {
  common::Transaction transaction(e.db());
  engine::BookFactoryRents(e);
  engine::PayFactoryRents(e);
  transaction.commit();
}

}  // namespace team
