#pragma once
// The settlements the step walk books when a company leaves a step, in the order its exit table
// gives. Each works on CurrentCompany at CurrentTime and books through the ledger writers; none
// opens its own transaction (the step change around them is one).
#include <QString>

#include "engine/Engine.h"

namespace engine {

// Loans, tax and fees.
void PayIncomeTax(Engine& e);
void PayLongLoanInterest(Engine& e);
void RepayDueLongLoans(Engine& e);
void RepayDueShortLoans(Engine& e, int dueTime);
void RepayDueHighLoans(Engine& e, int dueTime);
void PayManagementFee(Engine& e);

// Developments completed.
void CheckProductsDone(Engine& e);
void CheckMarketsDone(Engine& e);
void CheckIsoDone(Engine& e);

// Raw materials and payables.
double PayDuePayables(Engine& e);
int DueRawQuantity(Engine& e, const QString& material);
void CloseDueRawOrders(Engine& e);
void BookRawMaterialArrival(Engine& e, int r1, int r2, int r3, int r4, int r5);

// Factories.
void BookFactoryRents(Engine& e);
void PayFactoryRents(Engine& e);

// Production lines.
void MarkLinesUpdated(Engine& e);
double PayLineMaintenance(Engine& e, bool pay);
void DepreciateLines(Engine& e);

// Orders and receivables.
void CollectDueReceivables(Engine& e);
void DefaultOverdueOrders(Engine& e);

}  // namespace engine
