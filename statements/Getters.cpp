#include "statements/Getters.h"

#include <cmath>

#include "common/Numbers.h"
#include "common/PreparedAhead.h"
#include "statements/StatementTable.h"

namespace statements {
namespace {

using common::Database;

double Number(const QVariant& v) { return common::LeadingNumber(common::ValueToText(v)); }
// A value cut to its whole part toward zero, as common::SumOfWholeNumbers counts it.
double WholeNumber(const QVariant& v) { return std::trunc(Number(v)); }

// The single value of a summing query ("" and null read 0).
double Single(Database& db, const QString& sql, const QVariantList& params) {
  return common::LeadingNumber(db.scalar(sql, params));
}

// Sum of the first column over every row, each value cut to a whole number toward zero (the
// whole-number conversion the items are summed with). Done here rather than in SQL, where one
// server rounds and the other truncates, and a text column that holds "" cannot be cast at all.

const QStringList kProducts = {"P1", "P2", "P3", "P4", "P5"};
const QStringList kMaterials = {"R1", "R2", "R3", "R4", "R5"};

// The company's one-row figures in one statement: cash and share capital of its first rows, the sum
// of its receivables, and the five stocks of its first 记录产成品 and 记录原材料 rows (the valuation
// with the rule book is the caller's). Missing rows read 0.
struct CompanyFigures {
  double cash = 0, receivables = 0, shareCapital = 0;
  double products[5] = {}, materials[5] = {};
};

// Each value is its own scalar subquery: a derived table would be materialised at every run.
QString FirstRowColumns(const QStringList& items, const QString& table) {
  QStringList columns;
  for (const QString& item : items)
    columns << QStringLiteral("(select %1库存 from %2 where 公司=? order by 序号 limit 1)").arg(item, table);
  return columns.join(QLatin1Char(','));
}

const common::PreparedAhead kReadCompanyFigures([](common::Backend) {
  return QStringLiteral(
             "select (select 现金 from 记录现金 where 公司=? order by 序号 limit 1),"
             " (select coalesce(sum(应收账款数量),0) from 记录应收账款 where 公司=?),"
             " (select 股本 from 公司信息 where 公司=? order by 序号 limit 1), %1, %2")
      .arg(FirstRowColumns(kProducts, QStringLiteral("记录产成品")),
           FirstRowColumns(kMaterials, QStringLiteral("记录原材料")));
});

CompanyFigures ReadCompanyFigures(Database& db, const QString& company) {
  const QString& sql = kReadCompanyFigures;
  CompanyFigures f;
  QVariantList params;
  for (int i = 0; i < 13; ++i) params << company;
  const auto rows = db.queryValues(sql, params);
  if (rows.isEmpty()) return f;
  const common::ValueRow& row = rows.front();
  f.cash = Number(row.value(0));
  f.receivables = Number(row.value(1));
  f.shareCapital = Number(row.value(2));
  for (int i = 0; i < 5; ++i) {
    f.products[i] = Number(row.value(3 + i));
    f.materials[i] = Number(row.value(8 + i));
  }
  return f;
}

template <typename UnitValue>
double StockValue(const QStringList& items, const double (&stock)[5], UnitValue unitValue) {
  double total = 0;
  for (int i = 0; i < items.size(); ++i) total += stock[i] * unitValue(items[i]);
  return total;
}

double FinishedGoodsValue(const rules::RuleBook& book, const CompanyFigures& f) {
  return StockValue(kProducts, f.products, [&](const QString& p) { return book.ProductRules.直接成本(p).number(); });
}

double RawMaterialValue(const rules::RuleBook& book, const CompanyFigures& f) {
  return StockValue(kMaterials, f.materials, [&](const QString& r) { return book.MaterialRules.直接成本(r).number(); });
}

// What the balance sheet takes from the company's records besides CompanyFigures, in one statement:
// the net values of its lines, each cut to a whole number (those under construction, the state's
// third character "8", apart; a line without a state is neither), its open (paid out, not repaid)
// loans and every payable, each amount cut to a whole number, the direct cost of the product on each
// line, and the price of each factory it bought.
struct BalanceRecords {
  double machines = 0, construction = 0;
  double longTerm = 0, shortTerm = 0, payables = 0;
  double workInProgress = 0, buildings = 0;
};

// Result columns: the branch, a text (state, loan type, product, factory type), an amount written as
// text, a net value.
const common::PreparedAhead kReadBalanceRecords(QStringLiteral(
    "select 0, substr(生产线状态,3,1), cast(null as text), 净值 from 生产线记录 where 公司=?"
    " union all select 1, 贷款类型, 数量, cast(null as numeric) from 贷款融资 where 公司=? and 放出标志='1'"
    " and 偿还标志='0' and 贷款类型 in ('长期贷款','短期贷款','高利贷')"
    " union all select 2, cast(null as text), 数量, cast(null as numeric) from 记录应付账款 where 公司=?"
    " union all select 3, 在线产品, cast(null as text), cast(null as numeric) from 可视生产线"
    " where 公司=? and 在线产品<>'无'"
    " union all select 4, 厂房类型, cast(null as text), cast(null as numeric) from 记录厂房"
    " where 公司=? and 厂房方式='购买'"));

BalanceRecords ReadBalanceRecords(Database& db, const rules::RuleBook* book, const QString& company) {
  BalanceRecords r;
  for (const common::ValueRow& row :
       db.queryValues(kReadBalanceRecords, {company, company, company, company, company})) {
    const QString text = common::ValueToText(row.value(1));
    switch (row.value(0).toInt()) {
      case 0:
        if (!row.value(1).isNull())
          (text == QStringLiteral("8") ? r.construction : r.machines) += WholeNumber(row.value(3));
        break;
      case 1:
        (text == QStringLiteral("长期贷款") ? r.longTerm : r.shortTerm) += WholeNumber(row.value(2));
        break;
      case 2:
        r.payables += WholeNumber(row.value(2));
        break;
      case 3:
        if (book) r.workInProgress += book->ProductRules.直接成本(text).number();
        break;
      case 4:
        if (book) r.buildings += book->FactoryRules.厂房买价(text).number();
        break;
    }
  }
  return r;
}

// The year's delivered orders (开始时间 not empty): their total value and their direct cost
// (数量 × 产品规则.直接成本 of the product).
struct Sales {
  double revenue = 0, directCost = 0;
};

const common::PreparedAhead kReadSales(
    QStringLiteral("select 产品,数量,总额 from 市场订单 where 选择公司=? and 年度=? and 开始时间<>''"));

Sales ReadSales(Database& db, const rules::RuleBook* book, const QString& company, int64_t year) {
  Sales s;
  for (const common::ValueRow& row : db.queryValues(kReadSales, {company, QString::number(year)})) {
    s.revenue = s.revenue + Number(row.value(2));
    if (book)
      s.directCost =
          s.directCost + book->ProductRules.直接成本(common::ValueToText(row.value(0))).number() * Number(row.value(1));
  }
  return s;
}

const common::PreparedAhead kReadCash(QStringLiteral("select 现金 from 记录现金 where 公司=? order by 序号 limit 1"));

}  // namespace

common::StatementCall CashRead(const QString& company) { return {kReadCash, {company}}; }

double GetCash(Database& db, const QString& company) {
  const common::StatementCall read = CashRead(company);
  return common::LeadingNumber(db.scalar(read.sql, read.params));
}

double GetReceivables(Database& db, const QString& company) { return ReadCompanyFigures(db, company).receivables; }

double GetWorkInProgressValue(Database& db, const rules::RuleBook& book, const QString& company) {
  return ReadBalanceRecords(db, &book, company).workInProgress;
}

double GetFinishedGoodsValue(Database& db, const rules::RuleBook& book, const QString& company) {
  return FinishedGoodsValue(book, ReadCompanyFigures(db, company));
}

double GetRawMaterialValue(Database& db, const rules::RuleBook& book, const QString& company) {
  return RawMaterialValue(book, ReadCompanyFigures(db, company));
}

double GetBuildingsValue(Database& db, const rules::RuleBook& book, const QString& company) {
  return ReadBalanceRecords(db, &book, company).buildings;
}

double GetMachinesValue(Database& db, const QString& company) {
  return ReadBalanceRecords(db, nullptr, company).machines;
}

double GetConstructionValue(Database& db, const QString& company) {
  return ReadBalanceRecords(db, nullptr, company).construction;
}

double GetLongTermLoans(Database& db, const QString& company) {
  return ReadBalanceRecords(db, nullptr, company).longTerm;
}

double GetShortTermLoans(Database& db, const QString& company) {
  return ReadBalanceRecords(db, nullptr, company).shortTerm;
}

double GetPayables(Database& db, const QString& company) { return ReadBalanceRecords(db, nullptr, company).payables; }

double GetShareCapital(Database& db, const QString& company) { return ReadCompanyFigures(db, company).shareCapital; }

double GetShareholderCapital(Database& db) {
  return common::LeadingNumber(db.scalar(QStringLiteral("select 股东资本 from 规则库_重要参数 limit 1")));
}

double GetSalesRevenue(Database& db, const QString& company, int64_t year) {
  return ReadSales(db, nullptr, company, year).revenue;
}

double GetDirectCost(Database& db, const rules::RuleBook& book, const QString& company, int64_t year) {
  return ReadSales(db, &book, company, year).directCost;
}

// 记录费用.年度 is numeric, 记录其他收支.年度 text: each is bound as its column holds it.
double SumExpenses(Database& db, const QString& company, int64_t year, const QString& type) {
  return Single(db,
                QStringLiteral("select coalesce(sum(费用数量),0) from 记录费用 where 公司=? and 年度=? and 费用类型=?"),
                {company, static_cast<qlonglong>(year), type});
}

double SumOtherIncome(Database& db, const QString& company, int64_t year, const QString& type) {
  return Single(
      db, QStringLiteral("select coalesce(sum(收支数量),0) from 记录其他收支 where 公司=? and 年度=? and 收支类型=?"),
      {company, QString::number(year), type});
}

namespace {
const QString kExpensesByType = QStringLiteral(
    "select 费用类型, coalesce(sum(费用数量),0) from 记录费用 where 公司=? and 年度=? group by 费用类型");
const QString kOtherIncomeByType = QStringLiteral(
    "select 收支类型, coalesce(sum(收支数量),0) from 记录其他收支 where 公司=? and 年度=? group by 收支类型");
QVariantList ExpenseYear(const QString& company, int64_t year) { return {company, static_cast<qlonglong>(year)}; }
QVariantList OtherIncomeYear(const QString& company, int64_t year) { return {company, QString::number(year)}; }

QHash<QString, double> SumsByType(Database& db, const QString& sql, const QVariantList& params) {
  QHash<QString, double> sums;
  for (const common::TextRow& row : db.query(sql, params))
    sums.insert(row.value(0), common::LeadingNumber(row.value(1)));
  return sums;
}
}  // namespace

QHash<QString, double> SumExpensesByType(Database& db, const QString& company, int64_t year) {
  return SumsByType(db, kExpensesByType, ExpenseYear(company, year));
}

QHash<QString, double> SumOtherIncomeByType(Database& db, const QString& company, int64_t year) {
  return SumsByType(db, kOtherIncomeByType, OtherIncomeYear(company, year));
}

double SumExpensesByItem(Database& db, const QString& company, int64_t /*year*/, const QString& type,
                         const QString& item) {
  return Single(
      db, QStringLiteral("select coalesce(sum(费用数量),0) from 记录费用 where 公司=? and 费用类型=? and 支出项目=?"),
      {company, type, item});
}

double FillBalanceItemsFromRecords(common::Database& db, const rules::RuleBook& book, const QString& company,
                                   StatementTable& b, int col) {
  const CompanyFigures figures = ReadCompanyFigures(db, company);
  const BalanceRecords records = ReadBalanceRecords(db, &book, company);
  b.setNumber(2, col, figures.cash);
  b.setNumber(3, col, figures.receivables);
  b.setNumber(4, col, records.workInProgress);
  b.setNumber(5, col, FinishedGoodsValue(book, figures));
  b.setNumber(6, col, RawMaterialValue(book, figures));
  b.setNumber(9, col, records.buildings);
  b.setNumber(10, col, records.machines);
  b.setNumber(11, col, records.construction);
  b.setNumber(2, col + 3, records.longTerm);
  b.setNumber(3, col + 3, records.shortTerm);
  b.setNumber(4, col + 3, records.payables);
  return figures.shareCapital;
}

// Both sums of the year in one statement.
const common::PreparedAhead kReadYearSums([](common::Backend) {
  return QStringLiteral("select '费用', e.* from (%1) e union all select '收支', o.* from (%2) o")
      .arg(kExpensesByType, kOtherIncomeByType);
});

QVector<common::StatementCall> BalanceAndYearReads(const QString& company, int64_t year) {
  return {{kReadCompanyFigures, QVariantList(13, company)},
          {kReadBalanceRecords, QVariantList(5, company)},
          {kReadYearSums, ExpenseYear(company, year) + OtherIncomeYear(company, year)},
          {kReadSales, {company, QString::number(year)}}};
}

YearSums SumIncomeAndExpensesOfYear(common::Database& db, const rules::RuleBook& book, const QString& company,
                                    int64_t year) {
  YearSums sums;
  const QString& both = kReadYearSums;
  for (const common::TextRow& row : db.query(both, ExpenseYear(company, year) + OtherIncomeYear(company, year)))
    (row.value(0) == QStringLiteral("费用") ? sums.expenses : sums.otherIncome)
        .insert(row.value(1), common::LeadingNumber(row.value(2)));
  const Sales sales = ReadSales(db, &book, company, year);
  sums.salesRevenue = sales.revenue;
  sums.directCost = sales.directCost;
  return sums;
}

}  // namespace statements
