#include "views/ViewTarget.h"

#include <QRegularExpression>

namespace views {

QString ViewArgument(const QString& company, std::optional<int> year) {
  return year ? company + QLatin1Char('/') + QString::number(*year) : company;
}

ViewTarget ParseViewArgument(const QString& argument) {
  static const QRegularExpression kForm(QStringLiteral("^(U[0-9]{1,2})(?:/([0-9]{1,2}))?$"));
  const auto match = kForm.match(argument.trimmed());
  ViewTarget target;
  if (!match.hasMatch()) return target;
  target.company = match.captured(1);
  if (match.hasCaptured(2)) target.year = match.captured(2).toInt();
  return target;
}

int64_t FirstQuarterOfYear(int64_t year) { return (year - 1) * 4 + 1; }

}  // namespace views
