#pragma once
// One company's market orders of one game year, as the company order view and the order delivery
// list show them: not delivered, delivered, defaulted (found through 违约情况, since a default gives
// the order back) or all of them, by product and market rank.
#include <QString>
#include <QStringList>
#include <QVector>

namespace common {
class Database;
}

namespace orders {

enum class OrderViewMode { NotDelivered = 1, Delivered = 2, Defaulted = 3, All = 4 };

// "未交付订单", "已交付订单", "违约订单", "全部订单".
QString OrderViewCaption(OrderViewMode mode);

// An order as its grid row shows it.
struct CompanyOrderRow {
  QString number, market, product, quantity, price, total, term;
  QString window;             // "1-4Q" for the whole year, else 条件1 + "Q"
  QString due;                // "第2年4季度": delivery quarter + term; "" while not delivered
  QString paid;               // "√" or "×"
  QString iso9000, iso14000;  // as stored
  bool unpaid = false;        // the total is shown in red
};

// The company's orders of the year in the mode.
QVector<CompanyOrderRow> LoadCompanyOrders(common::Database& db, const QString& company, const QString& year,
                                           OrderViewMode mode);

// The column headers of the order grid, 序号 first.
const QStringList& CompanyOrderHeaders();
// The cells of a row under those headers, 序号 (k) first.
QStringList CompanyOrderCells(int k, const CompanyOrderRow& row);

// The help text under the details; the last line carries the default penalty percent.
QStringList OrderHelpLines(const QString& penaltyPercent);

}  // namespace orders
