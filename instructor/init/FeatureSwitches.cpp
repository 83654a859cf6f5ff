/*
 * Maps each of the three areas of the initialisation window to its switches, and reads or writes
 * the one row of 规则库_功能可视化. FeatureArea pairs each switch's column position with its column name.
 * The grid reads a switch's value from ReadFeatureSwitches' list at FeatureSwitch.position, and
 * SetFeatureSwitch writes it back by name.
 */
#include "instructor/init/FeatureSwitches.h"

namespace instructor {

namespace {

FeatureSwitch sw(int position, const char* column, const char* shown) {
  return FeatureSwitch{position, QString::fromUtf8(column), QString::fromUtf8(shown)};
}

}  // namespace

QVector<FeatureSwitch> FeatureArea(const QString& area) {
  if (area == kGuideArea)
    return {sw(0, "盘面", "可视盘面"),     sw(1, "报表", "自动报表"), sw(2, "手工账", "流程仿真"),
            sw(3, "间谍", "市场间谍"),     sw(4, "动推", "动态推盘"), sw(5, "信息化仿真", "信息化仿真"),
            sw(22, "即时权益", "即时权益")};
  if (area == kExtensionArea)
    return {sw(6, "经营规则", "经营规则"),  sw(7, "市场预测", "市场预测"),  sw(8, "网上竞单", "网上竞单"),
            sw(9, "订单查询", "订单查询"),  sw(10, "成果展示", "成果展示"), sw(11, "应收贴现", "应收贴现"),
            sw(12, "业务回退", "业务回退"), sw(13, "紧急采购", "紧急采购"), sw(14, "出售库存", "出售库存"),
            sw(15, "产品交易", "产品交易"), sw(16, "原料交易", "原料交易"), sw(17, "公司信息", "公司信息"),
            sw(18, "竞拍投标", "竞拍投标"), sw(19, "出售厂房", "出售厂房"), sw(20, "数据分析", "数据分析"),
            sw(23, "高利贷款", "高利贷款")};
  if (area == kStatementArea) return {sw(24, "强行提交", "强行提交")};
  return {};
}

QStringList ReadFeatureSwitches(common::Database& db) {
  const common::TextRows rows = db.query(QStringLiteral("select * from 规则库_功能可视化"));
  // Without a row, the list holds 25 empty strings, so every position listed above (up to 24)
  // indexes into it.
  if (rows.isEmpty()) return QStringList(25);
  return rows.front();
}

void SetFeatureSwitch(common::Database& db, const FeatureSwitch& feature, bool on) {
  // The column name comes from the list above, never from input.
  db.execute(QStringLiteral("update 规则库_功能可视化 set %1 = ?").arg(feature.column),
             {on ? QStringLiteral("1") : QStringLiteral("0")});
}

}  // namespace instructor
