/*
 * Fills statement tables and comparison-grid columns from stored statement rows, whose values
 * start at position 2. LoadStoredStatements writes one year and the year before into the statement
 * windows' tables, and FillBalanceColumns then works out the balance subtotals from the cells it
 * has just set. ComparisonColumn instead returns one column of texts for a grid and sums its
 * subtotals straight from the stored positions. The functions for name, table and row labels share
 * the Statement enum, and each falls back to the expense statement.
 */
#include "views/StoredReports.h"

#include "common/Database.h"
#include "common/Numbers.h"
#include "common/TimeCounter.h"
#include "statements/StoredStatements.h"

namespace views {

namespace {

using common::FormatNumber;
using common::LeadingNumber;

// Gives "" when no row was found or the row is shorter than the position asked for, so a short
// stored row leaves its trailing cells empty.
QString Position(const std::optional<QStringList>& row, int position) {
  return row && position < row->size() ? row->at(position) : QString();
}

// Positions 2..17 into the balance-sheet columns (assets, liabilities and equity), then the
// subtotals of both: row 7 = rows 2..6, row 12 = rows 9..11, row 13 = the texts of rows 7 and 12.
void FillBalanceColumns(statements::StatementTable& balance, const QStringList& row, int assets, int other) {
  // Both columns use the same eight kBalanceItemRows: positions 2..9 go into `assets` and
  // positions 10..17 into `other`.
  for (int i = 0; i < 8; ++i) {
    balance.setText(statements::kBalanceItemRows[i], assets, Position(row, 2 + i));
    balance.setText(statements::kBalanceItemRows[i], other, Position(row, 10 + i));
  }
  for (int col : {assets, other}) {
    double current = 0, fixed = 0;
    // The subtotals are read back through number() from the cells set just above.
    for (int r = 2; r <= 6; ++r) current += balance.number(r, col);
    for (int r = 9; r <= 11; ++r) fixed += balance.number(r, col);
    balance.setNumber(7, col, current);
    balance.setNumber(12, col, fixed);
    balance.setNumber(13, col, balance.number(7, col) + balance.number(12, col));
  }
}

}  // namespace

statements::AutoStatements LoadStoredStatements(common::Database& db, const QString& company, const QString& time) {
  statements::AutoStatements s;
  s.company = company;
  s.time = time;
  s.year = common::YearOfTime(time);
  const int y = int(s.year);

  if (const auto expense = statements::FirstStatementRow(db, QStringLiteral("T综合费用明细表"), company, y))
    for (int r = 1; r <= 10; ++r) s.expense.setText(r, 1, Position(expense, r + 1));
  const auto income = [&](int year, int col) {
    if (const auto row = statements::ExactlyOneStatementRow(db, QStringLiteral("T利润表"), company, year))
      for (int r = 1; r <= 12; ++r) s.income.setText(r, col, Position(row, r + 1));
  };
  // The income statement of this year goes into column 2, and that of the year before into column
  // 1.
  income(y, 2);
  income(y - 1, 1);
  const auto balance = [&](int year, int assets, int other) {
    if (const auto row = statements::ExactlyOneStatementRow(db, QStringLiteral("T资产负债表"), company, year))
      FillBalanceColumns(s.balance, *row, assets, other);
  };
  // The balance sheet of y fills columns 2 and 5, and that of y − 1 fills columns 1 and 4, each
  // pair as assets and other.
  balance(y, 2, 5);
  balance(y - 1, 1, 4);
  return s;
}

Statement StatementOfName(const QString& name) {
  if (name == QStringLiteral("资产负债表")) return Statement::Balance;
  if (name == QStringLiteral("利润表")) return Statement::Income;
  // Any name other than these two, the empty name included, gives the expense statement.
  return Statement::Expense;
}

QString StatementName(Statement statement) {
  switch (statement) {
    case Statement::Balance:
      return QStringLiteral("资产负债表");
    case Statement::Income:
      return QStringLiteral("利润表");
    case Statement::Expense:
      break;
  }
  // A value outside the three enumerators also reaches this return, so the expense name is the
  // fallback; StatementTable below works the same way.
  return QStringLiteral("综合费用表");
}

QString StatementTable(Statement statement) {
  switch (statement) {
    case Statement::Balance:
      return QStringLiteral("T资产负债表");
    case Statement::Income:
      return QStringLiteral("T利润表");
    case Statement::Expense:
      break;
  }
  return QStringLiteral("T综合费用明细表");
}

const QVector<ComparisonRow>& ComparisonRows(Statement statement) {
  using S = RowStyle;
  // Each vector starts at grid row 1, without the header row 0: element i is grid row i + 1, so
  // 流动资产合计 at index 6 is grid row 7.
  static const QVector<ComparisonRow> kBalance = {{QStringLiteral("流动资产："), S::Heading},
                                                  {QStringLiteral("  现金")},
                                                  {QStringLiteral("  应收款")},
                                                  {QStringLiteral("  在制品")},
                                                  {QStringLiteral("  成品")},
                                                  {QStringLiteral("  原料")},
                                                  {QStringLiteral("  流动资产合计"), S::Subtotal},
                                                  {QStringLiteral("固定资产："), S::Heading},
                                                  {QStringLiteral("  土地和建筑")},
                                                  {QStringLiteral("  机器和设备")},
                                                  {QStringLiteral("  在建工程")},
                                                  {QStringLiteral("  固定资产合计"), S::Subtotal},
                                                  {QStringLiteral("资产合计"), S::Total},
                                                  {QStringLiteral("负债："), S::Heading},
                                                  {QStringLiteral("  长期负债")},
                                                  {QStringLiteral("  短期负债")},
                                                  {QStringLiteral("  应付账款")},
                                                  {QStringLiteral("  应交税金")},
                                                  {QStringLiteral("  一年到期长债")},
                                                  {QStringLiteral("  负债合计"), S::Subtotal},
                                                  {QStringLiteral("权益："), S::Heading},
                                                  {QStringLiteral("  股东资本")},
                                                  {QStringLiteral("  利润留存")},
                                                  {QStringLiteral("  年度净利")},
                                                  {QStringLiteral("  权益合计"), S::Subtotal},
                                                  {QStringLiteral("负债权益合计"), S::Total}};
  static const QVector<ComparisonRow> kIncome = {{QStringLiteral(" 销售收入")},
                                                 {QStringLiteral(" 直接成本")},
                                                 {QStringLiteral(" 毛利"), S::Total},
                                                 {QStringLiteral(" 综合费用")},
                                                 {QStringLiteral(" 折旧前利润")},
                                                 {QStringLiteral(" 折旧")},
                                                 {QStringLiteral(" 支付利息前利润")},
                                                 {QStringLiteral(" 财务支出(+)/收入(-)")},
                                                 {QStringLiteral(" 其他收入(+)/支出(-)")},
                                                 {QStringLiteral(" 税前利润"), S::Total},
                                                 {QStringLiteral(" 所得税")},
                                                 {QStringLiteral(" 净利润"), S::Total}};
  static const QVector<ComparisonRow> kExpense = {
      {QStringLiteral(" 管理费")},        {QStringLiteral(" 广告费")},   {QStringLiteral(" 维修费")},
      {QStringLiteral(" 租金")},          {QStringLiteral(" 转产费")},   {QStringLiteral(" 市场准入开拓")},
      {QStringLiteral(" ISO资格认证")},   {QStringLiteral(" 产品研发")}, {QStringLiteral(" 其他")},
      {QStringLiteral(" 合计"), S::Total}};
  switch (statement) {
    case Statement::Balance:
      return kBalance;
    case Statement::Income:
      return kIncome;
    case Statement::Expense:
      break;
  }
  return kExpense;
}

QStringList ComparisonColumn(common::Database& db, Statement statement, const QString& company, int year) {
  // The extra one is for the header row 0, giving 27 texts for the balance sheet.
  const int rows = int(ComparisonRows(statement).size()) + 1;
  QStringList column;
  for (int r = 0; r < rows; ++r) column << QString();
  // Unlike LoadStoredStatements, this takes the first stored row even when several are stored.
  const auto row = statements::FirstStatementRow(db, StatementTable(statement), company, year);
  if (row) {
    if (statement == Statement::Balance) {
      // Stored positions 2..17 into the item rows; the subtotals summed, the totals from their texts.
      const int itemRows[16] = {2, 3, 4, 5, 6, 9, 10, 11, 15, 16, 17, 18, 19, 22, 23, 24};
      for (int i = 0; i < 16; ++i) column[itemRows[i]] = Position(row, 2 + i);
      const auto sum = [&](int from, int to) {
        double total = 0;
        // Sums stored positions, not grid rows: positions 7..9 are grid rows 9..11, positions
        // 10..14 are rows 15..19, and positions 15..17 are rows 22..24.
        for (int p = from; p <= to; ++p) total += LeadingNumber(Position(row, p));
        return total;
      };
      column[7] = FormatNumber(sum(2, 6));
      column[12] = FormatNumber(sum(7, 9));
      // 资产合计 and 负债权益合计 are parsed back from the formatted subtotals: cash "20" and 应收款 "15" with
      // the other asset positions "0" give 35 in both row 7 and row 13.
      column[13] = FormatNumber(LeadingNumber(column[12]) + LeadingNumber(column[7]));
      column[20] = FormatNumber(sum(10, 14));
      column[25] = FormatNumber(sum(15, 17));
      column[26] = FormatNumber(LeadingNumber(column[25]) + LeadingNumber(column[20]));
    } else {
      // Income statement rows 1..12 and expense rows 1..10 are the stored positions 2.. in order.
      for (int r = 1; r < rows; ++r) column[r] = Position(row, r + 1);
    }
  }
  // Stored texts and computed subtotals are both cleared when they are exactly "0"; a text such as
  // "0.0" stays as it is.
  for (QString& text : column)
    if (text == QStringLiteral("0")) text.clear();
  return column;
}

}  // namespace views
