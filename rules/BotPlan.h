#pragma once
// 人机规则: the plan of computer-run companies (table 人机规则: per company, year and step the text
// of what the company does) and the per-company switch that marks a company as computer-run (table
// 人机标志). Nothing in the system executes the plan; an executor reads a step's content with the
// step's getter, checks 查询执行标志, carries the step out and marks it with 更新执行标志.
#include <QString>
#include <QStringList>
#include <vector>

#include "common/Database.h"

namespace rules {

class 人机规则 {
 public:
  // The 34 step names of the getters, in the order of a game year (the 33 business steps and 订货会).
  static const QStringList& StepNames();

  // Loads the plan for companies 0..companyCount and years 0..operatingYears; the plan of an earlier
  // load is gone. Rows of later years, unknown steps, and companies or years that are no whole
  // number or lie outside these ranges are left out; a later row of the same company, year and
  // step replaces an earlier one.
  void 初始化规则(common::Database& db, int companyCount, int operatingYears);

  // Marks the plan rows of the company code, year and step executed.
  void 更新执行标志(common::Database& db, const QString& 公司, const QString& 年度, const QString& 业务名称);
  // Whether the plan still has a pending row for them.
  bool 查询执行标志(common::Database& db, const QString& 公司, const QString& 年度, const QString& 业务名称);

  // Reads 人机标志 in 序号 order: element i of 标志 becomes "1" for the i-th row whose 标志 is "1",
  // else "0". Rows beyond the loaded company count are left out.
  void 初始化标志(common::Database& db);
  // Writes the flag of one company code.
  void 人机标志保存(common::Database& db, const QString& 公司, const QString& 标志值);
  // Element i of the flags ("" before 初始化标志 and outside 0..companyCount; setting outside is ignored).
  QString 标志(double i) const;
  void 标志(double i, const QString& value);

  // The planned content of a step for a company number and year, "" when the plan has none.
  QString 计划(const QString& 业务名称, double 公司编号, double 年度) const;

  QString 广告业务(double c, double y) const { return 计划(QStringLiteral("广告业务"), c, y); }
  QString 订货会(double c, double y) const { return 计划(QStringLiteral("订货会"), c, y); }
  QString 长期贷款(double c, double y) const { return 计划(QStringLiteral("长期贷款"), c, y); }
  QString 短期贷款1X(double c, double y) const { return 计划(QStringLiteral("短期贷款1X"), c, y); }
  QString 原料订单1X(double c, double y) const { return 计划(QStringLiteral("原料订单1X"), c, y); }
  QString 购买厂房1X(double c, double y) const { return 计划(QStringLiteral("购买厂房1X"), c, y); }
  QString 生产管理1X(double c, double y) const { return 计划(QStringLiteral("生产管理1X"), c, y); }
  QString 订单交货1X(double c, double y) const { return 计划(QStringLiteral("订单交货1X"), c, y); }
  QString 出售厂房1X(double c, double y) const { return 计划(QStringLiteral("出售厂房1X"), c, y); }
  QString 产品研发1X(double c, double y) const { return 计划(QStringLiteral("产品研发1X"), c, y); }
  QString 短期贷款2X(double c, double y) const { return 计划(QStringLiteral("短期贷款2X"), c, y); }
  QString 原料订单2X(double c, double y) const { return 计划(QStringLiteral("原料订单2X"), c, y); }
  QString 购买厂房2X(double c, double y) const { return 计划(QStringLiteral("购买厂房2X"), c, y); }
  QString 生产管理2X(double c, double y) const { return 计划(QStringLiteral("生产管理2X"), c, y); }
  QString 订单交货2X(double c, double y) const { return 计划(QStringLiteral("订单交货2X"), c, y); }
  QString 出售厂房2X(double c, double y) const { return 计划(QStringLiteral("出售厂房2X"), c, y); }
  QString 产品研发2X(double c, double y) const { return 计划(QStringLiteral("产品研发2X"), c, y); }
  QString 短期贷款3X(double c, double y) const { return 计划(QStringLiteral("短期贷款3X"), c, y); }
  QString 原料订单3X(double c, double y) const { return 计划(QStringLiteral("原料订单3X"), c, y); }
  QString 购买厂房3X(double c, double y) const { return 计划(QStringLiteral("购买厂房3X"), c, y); }
  QString 生产管理3X(double c, double y) const { return 计划(QStringLiteral("生产管理3X"), c, y); }
  QString 订单交货3X(double c, double y) const { return 计划(QStringLiteral("订单交货3X"), c, y); }
  QString 出售厂房3X(double c, double y) const { return 计划(QStringLiteral("出售厂房3X"), c, y); }
  QString 产品研发3X(double c, double y) const { return 计划(QStringLiteral("产品研发3X"), c, y); }
  QString 短期贷款4X(double c, double y) const { return 计划(QStringLiteral("短期贷款4X"), c, y); }
  QString 原料订单4X(double c, double y) const { return 计划(QStringLiteral("原料订单4X"), c, y); }
  QString 购买厂房4X(double c, double y) const { return 计划(QStringLiteral("购买厂房4X"), c, y); }
  QString 生产管理4X(double c, double y) const { return 计划(QStringLiteral("生产管理4X"), c, y); }
  QString 订单交货4X(double c, double y) const { return 计划(QStringLiteral("订单交货4X"), c, y); }
  QString 出售厂房4X(double c, double y) const { return 计划(QStringLiteral("出售厂房4X"), c, y); }
  QString 产品研发4X(double c, double y) const { return 计划(QStringLiteral("产品研发4X"), c, y); }
  QString 市场开拓(double c, double y) const { return 计划(QStringLiteral("市场开拓"), c, y); }
  QString 相关认证(double c, double y) const { return 计划(QStringLiteral("相关认证"), c, y); }
  QString 财务报表(double c, double y) const { return 计划(QStringLiteral("财务报表"), c, y); }

 private:
  int companies_ = -1;  // companies 0..companies_ once loaded
  int years_ = -1;      // years 0..years_
  std::vector<QString> flags_;
  // plan_[step][company * (years_ + 1) + year]
  std::vector<std::vector<QString>> plan_;
};

}  // namespace rules
