#pragma once
// OrderSee, the company order view ("企业查阅业务"): one company's orders of one year in four modes
// (not delivered, delivered, defaulted, all), the picked order's details, and how delivery and the
// default penalty work. Both programs open it: the instructor for any company and year (flag "ALL"),
// a team for itself. The company is ctx.CurrentCompany, the year that of ctx.CurrentTime, unless
// the opener names another company and year (showCompany), which leaves the context as it is.
#include <QDialog>

#include "common/ProgramContext.h"
#include "orders/CompanyOrders.h"
#include "rules/RuleBook.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
namespace platform {
class Grid;
}

namespace orders {

// Fills an order grid with the company's orders of the year in the mode: a header row, one row per
// order, and one row more at the end, which carries the 数量 and 总额 totals ("合计") when withTotals.
void FillCompanyOrderGrid(common::ProgramContext& ctx, platform::Grid* grid, OrderViewMode mode, bool withTotals);
// The same for a named company and quarter counter.
void FillCompanyOrderGrid(common::Database& db, const QString& company, const QString& time, platform::Grid* grid,
                          OrderViewMode mode, bool withTotals);

class OrderSee : public QDialog {
  Q_OBJECT

 public:
  OrderSee(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  QString flag;  // "ALL": open on 全部订单, else on 未交付订单
  // Shows this company at this quarter counter instead of the context's own (call before Form_Load).
  void showCompany(const QString& company, const QString& time);

  void Form_Load();
  void Command1_Click() { showMode(OrderViewMode::NotDelivered); }
  void Command2_Click() { showMode(OrderViewMode::Delivered); }
  void Command3_Click() { showMode(OrderViewMode::Defaulted); }
  void Command4_Click() { showMode(OrderViewMode::All); }
  void Grid3_Click(int row);

  QLabel* Label9 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QTabBar* XPTabstrip1 = nullptr;
  platform::Grid* Grid3 = nullptr;
  // 订单号, 产品, 数量, 总额, 账期, 交货期, 到期时间, and the two 认证 fields.
  QLineEdit* Text1[9] = {};
  QLabel* Label6[5] = {};

 private:
  void showMode(OrderViewMode mode);

  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
  QString company_, time_;  // set by showCompany
};

}  // namespace orders
