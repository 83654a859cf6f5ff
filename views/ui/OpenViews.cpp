/*
 * Maps a form name to its company view and shows that view modally and centred. Four windows need
 * no company and are built at once. The others first resolve the argument into company, time and
 * export flag through ResolveViewRequest, under the database error handler. They open only if that
 * read completed and named a company.
 */
#include "views/ui/OpenViews.h"

#include "common/ui/Controls.h"
#include "common/ui/ShowFormCentered.h"
#include "views/ViewTarget.h"
#include "views/ui/ReportHistory.h"
#include "views/ui/ViewAccounts.h"
#include "views/ui/ViewLog.h"
#include "views/ui/ViewOrder.h"
#include "views/ui/ViewReportAll.h"
#include "views/ui/ViewReportAllYear.h"
#include "views/ui/companyinfor.h"

namespace views {

// The seven form names OpenCompanyView handles, built once.
const QStringList& CompanyViewForms() {
  static const QStringList kForms = {QStringLiteral("companyinfor"),  QStringLiteral("ReportHistory"),
                                     QStringLiteral("ViewReportAll"), QStringLiteral("ViewReportAllYear"),
                                     QStringLiteral("ViewOrder"),     QStringLiteral("ViewLog"),
                                     QStringLiteral("ViewAccounts")};
  return kForms;
}

bool IsCompanyViewForm(const QString& form) { return CompanyViewForms().contains(form); }

void OpenCompanyView(common::ProgramContext& ctx, const rules::RuleBook& book, common::Desk& desk, Program program,
                     const QString& form, const QString& argument, QWidget* parent) {
  const auto showModal = [](QDialog& window) { common::ShowFormCentered(&window, QStringLiteral("1")); };
  // The opening reads the company's time and the window reads as it is built and shown (ReportHistory
  // does both): a server away is said once. The window's own clicks run in its own event loop and
  // say what became of them.
  common::OneBoxPerAction oneBox;
  // Each window lives on the stack for its modal showing and is destroyed when the function
  // returns.
  if (form == QLatin1String("companyinfor")) {
    companyinfor window(ctx, desk, parent);
    showModal(window);
    return;
  }
  if (form == QLatin1String("ViewReportAll")) {
    ViewReportAll window(ctx, parent);
    showModal(window);
    return;
  }
  if (form == QLatin1String("ViewReportAllYear")) {
    ViewReportAllYear window(ctx, parent);
    showModal(window);
    return;
  }
  if (form == QLatin1String("ViewOrder")) {
    ViewOrder window(ctx, book, desk, parent);
    showModal(window);
    return;
  }
  ViewRequest request;
  // Set only once ResolveViewRequest has returned, so a failed read opens nothing.
  bool read = false;
  common::WithDbErrorShown(ctx, [&] {
    request = ResolveViewRequest(ctx, program == Program::Team, argument);
    read = true;
  });
  // An empty company, from an empty argument with no view or current company, also opens nothing.
  if (!read || request.company.isEmpty()) return;
  if (form == QLatin1String("ViewLog")) {
    ViewLog window(ctx, request.company, parent);
    showModal(window);
  } else if (form == QLatin1String("ReportHistory")) {
    ReportHistory window(ctx, request.company, request.time, parent);
    showModal(window);
  } else if (form == QLatin1String("ViewAccounts")) {
    // The ledger receives "0" to offer its export and "1" to hide it.
    ViewAccounts window(ctx, request.company, request.time,
                        request.offersExport ? QStringLiteral("0") : QStringLiteral("1"), parent);
    showModal(window);
  }
}

}  // namespace views
