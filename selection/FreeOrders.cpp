/*
 * Lists a release's unchosen orders for both selection sides. LoadFreeOrders builds its sort from
 * SortClause and turns each row into card texts through IsoText and DeliveryText. SortWord and
 * OrderGridHeaders give the captions.
 */
#include "selection/FreeOrders.h"

#include <QStringList>

#include "common/Database.h"
#include "engine/OpsAdvertising.h"

namespace selection {

QString SortWord(SortChoice choice) {
  switch (choice) {
    case SortChoice::Total:
      return QStringLiteral("按总价");
    case SortChoice::Quantity:
      return QStringLiteral("按数量");
    case SortChoice::UnitPrice:
      return QStringLiteral("按单价");
    case SortChoice::Term:
      return QStringLiteral("按账期");
  }
  // Reached only for a value outside the four choices.
  return {};
}

namespace {

QString SortClause(SortChoice choice) {
  switch (choice) {
    case SortChoice::Total:
      // Ties fall to the shorter term, then to the order number; the unit-price sort skips the
      // term.
      return QStringLiteral("总额 desc, 账期, 订单号");
    case SortChoice::Quantity:
      return QStringLiteral("数量 desc, 账期, 订单号");
    case SortChoice::UnitPrice:
      return QStringLiteral("单价 desc, 订单号");
    case SortChoice::Term:
      return QStringLiteral("账期, 订单号");
  }
  return QStringLiteral("订单号");
}

}  // namespace

QString IsoText(const QString& iso9000, const QString& iso14000) { return engine::OrderIsoLabel(iso9000, iso14000); }

QString DeliveryText(const QString& window) {
  // The window "1-2" gives "1-2Q".
  return window.isEmpty() ? QStringLiteral("1-4Q") : window + QLatin1Char('Q');
}

QVector<OrderCard> LoadFreeOrders(common::Database& db, const QString& year, const QString& market,
                                  const QString& product, SortChoice choice) {
  QVector<OrderCard> cards;
  // Without a market or a product, no query runs.
  if (market.isEmpty() || product.isEmpty()) return cards;
  const common::TextRows rows =
      db.query(QStringLiteral("select 订单号, 数量, 条件1, 账期, 条件2, 条件3, 总额 from 市场订单 "
                              "where 年度 = ? and 市场 = ? and 产品 = ? and coalesce(选择公司, '') = '' order by ") +
                   SortClause(choice),
               {year, market, product});
  for (const common::TextRow& r : rows) {
    const QString iso = IsoText(r[4], r[5]);
    cards << OrderCard{r[0],
                       r[1] + QStringLiteral("个"),
                       DeliveryText(r[2]),
                       r[3] + QLatin1Char('Q'),
                       iso.isEmpty() ? QStringLiteral(" ") : iso,
                       r[6] + QLatin1Char('W')};
  }
  return cards;
}

const QStringList& OrderGridHeaders() {
  // Built once; the captions follow the fields of OrderCard in order.
  static const QStringList headers{QStringLiteral("编号"), QStringLiteral("数量"),    QStringLiteral("交货期"),
                                   QStringLiteral("账期"), QStringLiteral("认证ISO"), QStringLiteral("总价")};
  return headers;
}

}  // namespace selection
