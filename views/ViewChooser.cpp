/*
 * Holds the chooser's fixed item table and turns a choice of item, company, year and board mode
 * into a ViewOpening. ChooseView finds the item by name with FindViewItem. An all-companies item
 * opens its form at once. A per-company item needs a company: the stored-statements item also
 * needs a year, which goes into the argument through ViewArgument, and an item with an empty form
 * takes its window from BoardFormOfMode. CompaniesForItem gives the company list the chooser
 * offers for the same item.
 */
#include "views/ViewChooser.h"

#include "views/ViewTarget.h"

namespace views {

// Built once on first call and returned by reference, so the pointers FindViewItem hands out stay
// valid. The order here is the order the list shows. The second item has an empty form, which
// ChooseView resolves through the board mode.
const QVector<ViewItem>& ViewItems() {
  static const QVector<ViewItem> items = {
      {QStringLiteral("组织结构"), QStringLiteral("显示指定企业人员组织构成"), QStringLiteral("Regcompany"), true},
      {QStringLiteral("基本盘面"), QStringLiteral("查看指定企业目前的盘面情况，方便教师进行动态点评。"), QString(),
       true},
      {QStringLiteral("当前报表"), QStringLiteral("查看指定企业当前财务报表情况，方便教师进行动态点评。"),
       QStringLiteral("ReportAuto"), true},
      {kStoredStatementsItem, QStringLiteral("查看指定企业指定年度的财务报表情况，方便教师进行动态点评。"),
       QStringLiteral("ReportHistory"), true},
      {QStringLiteral("各公司财务报表"), QStringLiteral("查看所有企业财务报"), QStringLiteral("ViewReportAll"), false},
      {QStringLiteral("所有年度财务报表"), QStringLiteral("查看所有年度财务报表"), QStringLiteral("ViewReportAllYear"),
       false},
      {QStringLiteral("年度订单总量"),
       QStringLiteral("查看所有企业广告投放和财务报表的提交情况，提醒学生注意订单总额和预计毛利润。"),
       QStringLiteral("ViewOrder"), false},
      {QStringLiteral("公司权益及密码"), QStringLiteral("查看所有企业公司权益情况，可进行公司权益追加。"),
       QStringLiteral("Form19"), false},
      {QStringLiteral("手工账仿真"), QStringLiteral("查看指定企业的经营记录表情况，方便教师进行动态点评。"),
       QStringLiteral("ViewAccounts"), true},
      {QStringLiteral("操作日志"), QStringLiteral("查看企业的操作日志情况，方便教师查询学生的操作步骤。"),
       QStringLiteral("ViewLog"), true},
  };
  return items;
}

// Linear search by exact name, so the first match wins and an unknown name gives nullptr.
const ViewItem* FindViewItem(const QString& name) {
  for (const ViewItem& item : ViewItems())
    if (item.name == name) return &item;
  return nullptr;
}

// Companies are numbered from 1: a count of 3 gives U1, U2, U3. For a per-company item, a count of
// zero or less gives an empty list.
QStringList CompaniesForItem(const ViewItem& item, int companyCount) {
  if (!item.perCompany) return {kAllCompanies};
  QStringList companies;
  for (int i = 1; i <= companyCount; ++i) companies << QStringLiteral("U%1").arg(i);
  return companies;
}

// Exact, case-sensitive comparison with the three known modes.
QString BoardFormOfMode(const QString& boardMode) {
  if (boardMode == QLatin1String("Kx")) return QStringLiteral("godesk");
  if (boardMode == QLatin1String("Xq")) return QStringLiteral("godeskXq");
  if (boardMode == QLatin1String("Zv")) return QStringLiteral("godeskZv");
  return QString();
}

ViewOpening ChooseView(const QString& item, const QString& company, const QString& year, const QString& boardMode) {
  const ViewItem* chosen = FindViewItem(item);
  // An unknown item opens nothing. An all-companies item ignores company and year and opens its
  // form with no argument.
  if (!chosen) return {};
  if (!chosen->perCompany) return {chosen->form, QString(), QString()};
  // A per-company item with no chosen company opens nothing and shows no message.
  if (company.isEmpty()) return {};
  if (item == kStoredStatementsItem) {
    // An empty year means the company has no stored statements, so a message is shown instead of a
    // window.
    if (year.isEmpty()) return {QString(), QString(), kNoStoredStatements};
    // Company U3 with year "2" gives the argument "U3/2". A year text that is not a number becomes
    // 0 through toInt.
    return {chosen->form, ViewArgument(company, year.toInt()), QString()};
  }
  // Only the board item has an empty form; an unknown board mode leaves the form empty, and the
  // choice does nothing.
  const QString form = chosen->form.isEmpty() ? BoardFormOfMode(boardMode) : chosen->form;
  if (form.isEmpty()) return {};
  return {form, company, QString()};
}

}  // namespace views
