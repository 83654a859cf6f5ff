#pragma once
// Opens the company views for the programs' desks, modal and centred: the chooser (companyinfor,
// coachdesk), the stored statements (ReportHistory, argument "U3/2"), the comparison grids
// (ViewReportAll, ViewReportAllYear), the orders by company (ViewOrder), the operation log
// (ViewLog, argument "U3") and the ledger sheet (ViewAccounts, argument "U3"). An argument without a
// company ("", or a flag as the team's main window passes) means the program's own view company.
// Each view gets its company as a value of its own; the context's company, time and step stay.
#include <QString>
#include <QStringList>

class QWidget;
namespace common {
class Desk;
struct ProgramContext;
}  // namespace common
namespace rules {
struct RuleBook;
}

namespace views {

enum class Program { Coach, Team };

bool IsCompanyViewForm(const QString& form);
// Their names.
const QStringList& CompanyViewForms();

// The ledger sheet hides its export for a team looking at another company; otherwise it offers it.
void OpenCompanyView(common::ProgramContext& ctx, const rules::RuleBook& book, common::Desk& desk, Program program,
                     const QString& form, const QString& argument, QWidget* parent);

}  // namespace views
