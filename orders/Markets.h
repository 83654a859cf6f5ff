#pragma once
// The five markets: their rank (the order every list of markets follows), the letter used in order
// numbers and forecasts, and the name 市场订单 and 竞拍订单 hold.
#include <QChar>
#include <QString>
#include <array>

namespace orders {

struct Market {
  int rank;  // 1..5
  QChar letter;
  QString name;
};

inline const std::array<Market, 5> kMarkets{{{1, QLatin1Char('L'), QStringLiteral("本地")},
                                             {2, QLatin1Char('R'), QStringLiteral("区域")},
                                             {3, QLatin1Char('D'), QStringLiteral("国内")},
                                             {4, QLatin1Char('I'), QStringLiteral("亚洲")},
                                             {5, QLatin1Char('C'), QStringLiteral("国际")}}};

// The market of that name or letter; nullptr for any other text.
const Market* MarketByName(const QString& name);
const Market* MarketByLetter(const QString& letter);

// SQL expression of a market column's rank (1..5, null for any other value), for "order by":
// by name for the order tables, by letter for the forecast.
QString MarketRankByName(const QString& column);
QString MarketRankByLetter(const QString& column);

}  // namespace orders
