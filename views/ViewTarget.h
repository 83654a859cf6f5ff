#pragma once
// What a company view is opened for: the company, and the year where the view shows one year. It
// travels as the argument of Desk::open, built and read here only: "U3", or "U3/2" for year 2. The
// views read it into a context of their own and never change the program's own company, time or
// step.
#include <QString>
#include <cstdint>
#include <optional>

namespace common {
struct ProgramContext;
}

namespace views {

struct ViewTarget {
  QString company;
  std::optional<int> year;
};

// "U3" or, with a year, "U3/2".
QString ViewArgument(const QString& company, std::optional<int> year = std::nullopt);
// The company and the year of an argument; an argument that names no company ("", a flag such as
// "0") gives an empty company, for which the opener uses the program's own view values.
ViewTarget ParseViewArgument(const QString& argument);

// The quarter counter of the first quarter of a year: (year − 1) × 4 + 1 (year 0 gives −3).
int64_t FirstQuarterOfYear(int64_t year);

// What a company view opened through a desk shows. The company: the argument's; without one, the
// company whose view values the opener set, else the program's own. The quarter counter: the
// first quarter of the argument's year; else the opener's view time for its view company; else the
// company's own (公司信息). The ledger offers its export unless a team looks at another company.
struct ViewRequest {
  QString company;  // "" when there is none: nothing opens
  QString time;
  bool offersExport = true;
};
ViewRequest ResolveViewRequest(common::ProgramContext& ctx, bool teamProgram, const QString& argument);

}  // namespace views
