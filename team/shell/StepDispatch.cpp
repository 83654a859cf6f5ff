/*
 * Maps each business step to the window that handles it, using one table of twelve rows keyed by
 * the first four characters of the step's name. StepDialog and StepDialogs read that table.
 * AreaAccepts decides which department area may open a step, and ClickDepartmentArea combines that
 * check with StepDialog for the office. BoardClickDialog adds the Zv board's one exception before
 * falling back to StepDialog.
 */
#include "team/shell/StepDispatch.h"

#include <QStringList>

namespace team {

namespace {

// One row holds the four-character step key, the form to open and its argument, all as UTF-8
// literals converted at each lookup.
struct StepRow {
  const char* step;
  const char* form;
  const char* argument;
};
const StepRow kStepTable[] = {
    {"广告业务", "Form7", ""},        {"长期贷款", "LoanLong", ""},
    {"短期贷款", "LoanShort", "1"},   {"原料订单", "OrderYuancailiao", ""},
    {"购买厂房", "ShopBuy", ""},      {"生产管理", "Form5", "1"},
    {"订单交货", "OrderJiaoHuo", ""}, {"出售厂房", "ShopSell", ""},
    {"产品研发", "Kdevelope", ""},    {"市场开拓", "Kmarket", ""},
    {"相关认证", "Kiso", ""},         {"财务报表", "ReportInsert", ""},
};

StepWindow WindowOf(const StepRow& row) { return {QString::fromUtf8(row.form), QString::fromUtf8(row.argument)}; }

}  // namespace

StepWindow StepDialog(const QString& step) {
  // Keys compare by prefix: "短期贷款3X" gives "短期贷款" and so LoanShort with argument "1". A name
  // shorter than four characters is compared whole and matches no row.
  const QString key = step.left(4);
  for (const StepRow& row : kStepTable)
    if (key == QString::fromUtf8(row.step)) return WindowOf(row);
  return {};
}

QVector<StepWindow> StepDialogs() {
  QVector<StepWindow> windows;
  for (const StepRow& row : kStepTable) windows << WindowOf(row);
  return windows;
}

bool AreaAccepts(const QString& department, const QString& step) {
  static const QStringList kSales{QStringLiteral("广告业务"), QStringLiteral("订单交货"), QStringLiteral("产品研发"),
                                  QStringLiteral("市场开拓"), QStringLiteral("相关认证")};
  const QString key = step.left(4);
  if (department == QStringLiteral("财务"))
    return QStringList{QStringLiteral("长期贷款"), QStringLiteral("短期贷款"), QStringLiteral("购买厂房"),
                       QStringLiteral("出售厂房"), QStringLiteral("财务报表")}
        .contains(key);
  if (department == QStringLiteral("采购")) return key == QStringLiteral("原料订单");
  if (department == QStringLiteral("销售")) return kSales.contains(key);
  // The 生产 area opens every step of the 销售 area as well as 生产管理.
  if (department == QStringLiteral("生产")) return kSales.contains(key) || key == QStringLiteral("生产管理");
  return false;
}

AreaClick ClickDepartmentArea(const QString& department, const QString& firstTask) {
  if (firstTask.isEmpty()) {
    // Only the production area says why nothing opens; the others stay silent on an empty board.
    if (department == QStringLiteral("生产")) return {{}, kNoTaskToDo};
    return {};
  }
  // A task outside the department's list opens nothing and shows no message.
  if (!AreaAccepts(department, firstTask)) return {};
  return {StepDialog(firstTask), {}};
}

StepWindow BoardClickDialog(const QString& step, const QString& boardForm, int area, bool adDone) {
  if (boardForm == QLatin1String("godeskZv") && step.left(4) == QStringLiteral("广告业务") && area != 6 && adDone)
    return {QStringLiteral("Netorder"), QString()};
  return StepDialog(step);
}

}  // namespace team
