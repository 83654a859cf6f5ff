/*
 * Builds and parses the "U3" or "U3/2" argument of company views. It then resolves that argument
 * against the program context into the company, quarter counter and export flag a view opens with.
 */
#include "views/ViewTarget.h"

#include <QRegularExpression>

#include "common/ProgramContext.h"
#include "common/Routines.h"

namespace views {

QString ViewArgument(const QString& company, std::optional<int> year) {
  return year ? company + QLatin1Char('/') + QString::number(*year) : company;
}

ViewTarget ParseViewArgument(const QString& argument) {
  // Accepts U plus one or two digits, optionally followed by a slash and one or two digits, after
  // trimming whitespace. "U3/2" gives U3 and year 2, while "U123", "u3" or "0" match nothing and
  // leave the company empty.
  static const QRegularExpression kForm(QStringLiteral("^(U[0-9]{1,2})(?:/([0-9]{1,2}))?$"));
  const auto match = kForm.match(argument.trimmed());
  ViewTarget target;
  if (!match.hasMatch()) return target;
  target.company = match.captured(1);
  if (match.hasCaptured(2)) target.year = match.captured(2).toInt();
  return target;
}

// Year 1 gives 1 and year 3 gives 9.
int64_t FirstQuarterOfYear(int64_t year) { return (year - 1) * 4 + 1; }

ViewRequest ResolveViewRequest(common::ProgramContext& ctx, bool teamProgram, const QString& argument) {
  const ViewTarget target = ParseViewArgument(argument);
  const bool openersView = target.company.isEmpty() && !ctx.ViewCompany.isEmpty();
  ViewRequest request;
  // The argument's company comes first, then the opener's view company, then the program's own
  // company.
  request.company = !target.company.isEmpty() ? target.company : openersView ? ctx.ViewCompany : ctx.CurrentCompany;
  if (request.company.isEmpty()) return request;
  if (target.year)
    request.time = QString::number(FirstQuarterOfYear(*target.year));
  else if (openersView && !ctx.ViewTime.isEmpty())
    request.time = ctx.ViewTime;
  else
    request.time = common::GetCompanyTime(ctx, request.company);
  // A team program offers the export only for its own company; the coach program offers it for
  // every company.
  request.offersExport = !teamProgram || request.company == ctx.CurrentCompany;
  return request;
}

}  // namespace views
