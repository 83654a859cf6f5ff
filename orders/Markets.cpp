/*
 * Looks markets up in kMarkets by name or letter, and builds SQL case expressions that map a
 * market column to its rank for sorting.
 */
#include "orders/Markets.h"

#include <QStringList>

namespace orders {

const Market* MarketByName(const QString& name) {
  for (const Market& m : kMarkets)
    if (m.name == name) return &m;
  return nullptr;
}

const Market* MarketByLetter(const QString& letter) {
  // Only a single character can match, so "LL" or "" gives nullptr.
  for (const Market& m : kMarkets)
    if (letter.size() == 1 && m.letter == letter[0]) return &m;
  return nullptr;
}

namespace {
QString RankCase(const QString& column, bool byLetter) {
  QStringList cases;
  for (const Market& m : kMarkets)
    cases << QStringLiteral("when '%1' then %2").arg(byLetter ? QString(m.letter) : m.name).arg(m.rank);
  // Yields, for example, "(case 市场 when '本地' then 1 … when '国际' then 5 end)".
  return QStringLiteral("(case %1 %2 end)").arg(column, cases.join(QLatin1Char(' ')));
}
}  // namespace

QString MarketRankByName(const QString& column) { return RankCase(column, false); }
QString MarketRankByLetter(const QString& column) { return RankCase(column, true); }

}  // namespace orders
