/*
 * Reads one company's market orders for one year in one of four views and turns each into display
 * text for a 13-column order table. It also gives the table's headers, a caption for each view and
 * the help lines on delivery and default. LoadCompanyOrders builds the filter for the view, sorts
 * by product, market rank and number, and works out price, delivery window, due time and paid
 * mark. CompanyOrderCells lays a row out in the order of CompanyOrderHeaders, numbered by the
 * caller's k.
 */
#include "orders/CompanyOrders.h"

#include "common/Database.h"
#include "common/Numbers.h"
#include "common/TimeCounter.h"
#include "orders/Markets.h"

namespace orders {

QString OrderViewCaption(OrderViewMode mode) {
  switch (mode) {
    case OrderViewMode::NotDelivered:
      return QStringLiteral("未交付订单");
    case OrderViewMode::Delivered:
      return QStringLiteral("已交付订单");
    case OrderViewMode::Defaulted:
      return QStringLiteral("违约订单");
    // All has no text of its own here; it falls through to the return below, which also covers any
    // value outside the four.
    case OrderViewMode::All:
      break;
  }
  return QStringLiteral("全部订单");
}

QVector<CompanyOrderRow> LoadCompanyOrders(common::Database& db, const QString& company, const QString& year,
                                           OrderViewMode mode) {
  // A defaulted order is matched by its number in 违约情况 for the company and year, not by 选择公司.
  const QString defaulted = QStringLiteral("订单号 in (select 订单号 from 违约情况 where 公司 = ? and 年度 = ?)");
  QString where;
  QVariantList params;
  switch (mode) {
    // Not delivered and delivered differ only in whether 开始时间 is empty.
    case OrderViewMode::NotDelivered:
      where = QStringLiteral("选择公司 = ? and 开始时间 = '' and 年度 = ?");
      params = {company, year};
      break;
    case OrderViewMode::Delivered:
      where = QStringLiteral("选择公司 = ? and 开始时间 <> '' and 年度 = ?");
      params = {company, year};
      break;
    case OrderViewMode::Defaulted:
      where = defaulted;
      params = {company, year};
      break;
    case OrderViewMode::All:
      where = QStringLiteral("(选择公司 = ? and 年度 = ?) or ") + defaulted;
      params = {company, year, company, year};
      break;
  }
  const common::TextRows stored = db.query(
      QStringLiteral("select 订单号, 市场, 产品, 数量, 单价, 总额, 账期, 条件1, 开始时间, 完毕标志, 条件2, 条件3 "
                     "from 市场订单 where %1 order by 产品, %2, 订单号")
          .arg(where, MarketRankByName(QStringLiteral("市场"))),
      params);
  QVector<CompanyOrderRow> rows;
  for (const common::TextRow& r : stored) {
    CompanyOrderRow row;
    row.number = r[0];
    row.market = r[1];
    row.product = r[2];
    row.quantity = r[3];
    // The price keeps only its leading number with one decimal, so "12" becomes "12.0".
    row.price = QString::number(common::LeadingNumber(r[4]), 'f', 1);
    row.total = r[5];
    row.term = r[6];
    // An empty 条件1 means any quarter, "1-4Q"; otherwise "3" becomes "3Q".
    row.window = r[7].isEmpty() ? QStringLiteral("1-4Q") : r[7] + QLatin1Char('Q');
    // The due time is the counter value of 开始时间 plus that of 账期, turned into year-quarter text. An
    // order with an empty start has no due time.
    if (!r[8].isEmpty())
      row.due = common::TimeToYearQuarterText(
          QString::number(common::TimeCounterValue(r[8]) + common::TimeCounterValue(r[6])));
    // Only a 完毕标志 of exactly "1" counts as paid; anything else, empty included, gives "×" and
    // unpaid true.
    row.paid = r[9] == QLatin1String("1") ? QStringLiteral("√") : QStringLiteral("×");
    row.unpaid = r[9] != QLatin1String("1");
    row.iso9000 = r[10];
    row.iso14000 = r[11];
    rows << row;
  }
  return rows;
}

const QStringList& CompanyOrderHeaders() {
  static const QStringList headers{"序号", "订单号", "市场",     "产品",           "数量",    "单价",    "总额",
                                   "账期", "交货期", "到期时间", "应收账款已兑现", "ISO9000", "ISO14000"};
  return headers;
}

QStringList CompanyOrderCells(int k, const CompanyOrderRow& r) {
  return {QString::number(k), r.number, r.market, r.product, r.quantity, r.price, r.total, r.term,
          r.window,           r.due,    r.paid,   r.iso9000, r.iso14000};
}

// penaltyPercent is inserted as given, just before the "%" sign.
QStringList OrderHelpLines(const QString& penaltyPercent) {
  return {QStringLiteral("交付订单，是获得销售收入的唯一办法，不过只能得到应收账款。如果急需资金，可以进行贴现业务。"),
          QStringLiteral("如果没有特别说明，变通订单可能在当年内任一季度交货。"),
          QStringLiteral("如果由于产能不够或其他原因，导致本年不能交货，企业为此应受到以下处罚"),
          QStringLiteral("A 因不守信用市场地位下降一级；"),
          QStringLiteral("B 交货时扣除该张订单总额的%1%（取整）作为违约金").arg(penaltyPercent)};
}

}  // namespace orders
