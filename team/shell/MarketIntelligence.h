#pragma once
// The market intelligence: a team looks at another company's current automatic statements, its
// stored statements of a past year, its board or its current manual cash-ledger sheet. The fee the
// instructor may set is charged at each loading of the window. The other company is shown through
// the view context (ViewCompany, ViewTime, ViewStep) and the opened window's argument: the program's
// own CurrentCompany, CurrentTime and CurrentStep never change, so the heartbeat, the countdown and
// the automatic advertising keep acting for the logged-in company while a view is open.
#include <QString>
#include <QStringList>

#include "engine/Engine.h"

namespace team {

// The items of the item list, in order.
const QStringList& IntelligenceItems();

struct IntelligenceForm {
  QStringList companies;  // "U1".."Un" but the own company
  QString feeLabel;       // "免费" or the fee and "/M次"
  double fee = 0;
};

// The window's loading: the lists and the fee label; the fee, when not 0, is booked at once
// (BookIntelligenceFee), even when the cash then falls below 0.
IntelligenceForm LoadIntelligence(engine::Engine& e);

// What a collection opens: a window of the Desk with its argument, or a message (then nothing).
struct IntelligenceView {
  QString message;   // a refusal, shown as information
  QString form;      // "ReportAuto", "ReportHistory", "godesk", "godeskXq", "godeskZv", "ViewAccounts" or ""
  QString argument;  // the observed company; "1" for ViewAccounts (its export hidden)
};

// One collection of the item about the company: the operation record "间谍" first (refused
// collections are recorded too), then the view context is set to the company's position (ViewTime
// the first quarter of the chosen year for stored statements) and the window to open is chosen. With
// a fee, own cash at or below 0 refuses. The board follows the rule book's board mode (Kx, Xq, Zv;
// any other mode opens nothing). Raises DbError when a statement fails.
IntelligenceView CollectIntelligence(engine::Engine& e, const QString& company, const QString& item,
                                     const QString& year);

}  // namespace team
