#pragma once
// The free orders of a release as both sides of the order selection list them (the instructor's
// turn server and every team's seat): the four sort choices and the six texts of an order card.
#include <QString>
#include <QVector>

namespace common {
class Database;
}

namespace selection {

enum class SortChoice { Total, Quantity, UnitPrice, Term };

// "按总价", "按数量", "按单价", "按账期".
QString SortWord(SortChoice choice);

// An order as a card or a row of the order grid shows it.
struct OrderCard {
  QString number;    // 订单号
  QString quantity;  // 数量 + "个"
  QString delivery;  // 条件1 + "Q"; "1-4Q" for the whole year
  QString term;      // 账期 + "Q"
  QString iso;       // "9K", "14K", "9K+14K", else one blank
  QString total;     // 总额 + "W"
};

// The certificate text of an order from 条件2 (ISO9000) and 条件3 (ISO14000): "9K", "14K", "9K+14K",
// or "" when the order asks for neither (or holds another value there).
QString IsoText(const QString& iso9000, const QString& iso14000);
// The delivery text: 条件1 + "Q", "1-4Q" when 条件1 is empty.
QString DeliveryText(const QString& window);

// The free orders (选择公司 "") of the year, market and product in the sort choice; orders equal in
// the sort key follow their order numbers.
QVector<OrderCard> LoadFreeOrders(common::Database& db, const QString& year, const QString& market,
                                  const QString& product, SortChoice choice);

// The column captions of the order grid: 编号, 数量, 交货期, 账期, 认证ISO, 总价.
const QStringList& OrderGridHeaders();

}  // namespace selection
