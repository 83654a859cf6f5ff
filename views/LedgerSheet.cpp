/*
 * Builds the ledger sheet by reading one company-year of journal entries once into a hash keyed by
 * quarter and 业务类型, then letting each row's list of types add its entries into cells. The cells
 * are filled first; each quarter's totals and closing balance are worked out afterwards, and every
 * closing balance becomes row 8 of the next quarter. LoadLedgerDetail queries one cell's entries
 * directly, and LedgerExportText reuses the shared journal text.
 */
#include "views/LedgerSheet.h"

#include <QHash>

#include "common/Database.h"
#include "common/Numbers.h"
#include "views/ExportText.h"

namespace views {

namespace {

using common::FormatNumber;
using common::LeadingNumber;

// The index of each entry in Rows() is its sheet row number; entry 0 is a placeholder so that rows
// 1..34 need no offset.
struct RowDef {
  const char* label;
  QStringList group;
};

const QVector<RowDef>& Rows() {
  static const QVector<RowDef> rows = {
      {"", {}},
      {"新年度规划会议", {}},
      {"广告投放", {"支付广告费"}},
      {"参加订货会选订单/登记订单", {}},
      {"支付应付税", {"支付应付税"}},
      {"支付长贷利息", {"支付长贷利息"}},
      {"更新长期贷款/长期贷款还款", {"支付到期长贷"}},
      {"申请长期贷款", {"长期贷款收现"}},
      {"季初盘点（请填余额）", {}},
      {"更新短期贷款/短期贷款还本付息", {"短贷还本付息", "高利贷还本付息"}},
      {"申请短期贷款", {"短期贷款收现", "高利贷"}},
      {"更新应付款/归还应付款", {"支付应付账款"}},
      {"原材料入库/更新原料订单", {"购买原材料", "登记应付账款"}},
      {"下原料订单", {"原材料下单"}},
      {"购买(租用)厂房", {"购买厂房", "厂房租金"}},
      {"更新生产/完工入库", {"产成品入库"}},
      {"新建/在建/转产/变卖生产线", {"变卖生产线", "生产线建设", "生产线变更"}},
      {"紧急采购/企业间交易(随时进行）", {"紧急采购原材料", "紧急采购产成品", "企业间购入原材料", "企业间购入产成品"}},
      {"开始下一批生产", {"原材料消耗", "直接人工"}},
      {"更新应收款/应收款收现/追加权益", {"应收账款收现", "增加权益"}},
      {"按订单交货", {"订单交货"}},
      {"厂房出售(自动转租)", {"厂房出售"}},
      {"产品研发投资", {"产品研发投资"}},
      {"支付管理费及其他", {"支付管理费及其他"}},
      {"新市场开拓", {"市场研发投资"}},
      {"ISO资格投资", {"认证研发投资"}},
      {"出售库存/企业间交易（随时）", {"出售原材料库存", "出售产成品库存", "企业间出售原材料", "企业间出售产成品"}},
      {"应收款贴现（随时）", {"应收账款贴现"}},
      {"缴纳违约订单罚款", {"其他支出"}},
      {"支付设备维护费", {"支付维护费"}},
      {"季末收入合计", {}},
      {"季末支出合计", {}},
      {"季末数额对账(8)+(30)-(31)", {}},
      {"计提折旧", {"计提折旧"}},
      {"结账", {}},
  };
  return rows;
}

// A journal entry as the sheet reads it.
struct Entry {
  QString kind;     // 收付类型
  QString summary;  // 摘要
  QString amount;   // TC as stored
};

// The year's entries by quarter and 业务类型, each list in booking order.
using EntryIndex = QHash<QString, QVector<Entry>>;
// Must match the key that ReadYear builds from the stored 季度 text: a 季度 stored as "2" meets
// IndexKey(2, ...), while any other spelling of 2 is never found.
QString IndexKey(int quarter, const QString& type) { return QString::number(quarter) + QLatin1Char('|') + type; }

EntryIndex ReadYear(common::Database& db, const QString& company, int year) {
  EntryIndex index;
  // Ordering by 序号 keeps each list in booking order, and that order sets a cell's colour, because
  // the last 收 or 付 entry wins.
  for (const auto& r : db.query(QStringLiteral("select 季度, 业务类型, 收付类型, 摘要, TC from 日志 "
                                               "where 公司 = ? and 年度 = ? order by 序号"),
                                {company, QString::number(year)}))
    index[r[0] + QLatin1Char('|') + r[1]] << Entry{r[2], r[3], r[4]};
  return index;
}

// Adds the entries of one 业务类型 in one quarter to a cell; a cell without entries stays as it is.
void AddEntries(const EntryIndex& index, int quarter, const QString& type, LedgerCell& cell) {
  const auto found = index.constFind(IndexKey(quarter, type));
  if (found == index.constEnd() || found->isEmpty()) return;
  // Starting from the number already in the cell lets several types of a group, or several
  // quarters in row 29, add up: a cell holding 50 with entries 收 100 and then 付 30 becomes 120,
  // coloured as an expense.
  double value = LeadingNumber(cell.text);
  for (const Entry& e : *found) {
    if (e.kind == QStringLiteral("收")) {
      value += LeadingNumber(e.amount);
      cell.colour = LedgerCell::Colour::Income;
    } else if (e.kind == QStringLiteral("付")) {
      value -= LeadingNumber(e.amount);
      cell.colour = LedgerCell::Colour::Expense;
    }
  }
  // An entry that is neither 收 nor 付 changes no value or colour, but it still marks the cell and
  // reformats its text.
  cell.hasEntries = true;
  cell.text = FormatNumber(value);
}

void FillGroup(const EntryIndex& index, int quarter, int row, LedgerCell& cell) {
  for (const QString& type : Rows()[row].group) AddEntries(index, quarter, type, cell);
}

// A cell whose entries moved no cash is ticked.
void Tick(LedgerCell& cell) {
  // Only a text of exactly "0" is ticked; a cell without entries keeps its empty text.
  if (cell.text == QStringLiteral("0")) cell.text = QStringLiteral("√");
}

}  // namespace

const QStringList& LedgerRowLabels() {
  static const QStringList labels = [] {
    QStringList l;
    for (const RowDef& r : Rows()) l << QString::fromUtf8(r.label);
    return l;
  }();
  return labels;
}

const QStringList& LedgerRowGroup(int row) {
  static const QStringList none;
  return row >= 1 && row <= kLedgerRows ? Rows()[row].group : none;
}

bool IsLedgerGreyCell(int row, int quarter) {
  if (quarter >= 2 && row >= 1 && row <= 7) return true;
  // Row 29 is not grey in quarters 1..3, although BuildLedgerSheet writes maintenance only into
  // quarter 4.
  return quarter <= 3 && (row == 24 || row == 25 || row == 33 || row == 34);
}

LedgerSheet BuildLedgerSheet(common::Database& db, const QString& company, int year) {
  LedgerSheet sheet;
  const EntryIndex index = ReadYear(db, company, year);
  auto cell = [&](int row, int quarter) -> LedgerCell& { return sheet.cells[row][quarter - 1]; };
  const auto isTicked = [](int row) { return row == 11 || row == 13 || row == 15 || row == 20 || row == 21; };

  // Year-start rows, quarter 1.
  cell(1, 1).text = cell(3, 1).text = QStringLiteral("√");
  // Rows 2 and 4..7 are filled for quarter 1 only; entries of their types booked in later quarters
  // never appear on the sheet.
  for (int row : {2, 4, 5, 6, 7}) FillGroup(index, 1, row, cell(row, 1));
  const double openingCash = LeadingNumber(
      db.scalar(QStringLiteral("select 现金 from T资产负债表 where 公司名称 = ? and 经营年度 = ? limit 1"),
                {company, QString::number(year - 1)}));

  for (int q = 1; q <= 4; ++q) {
    if (q == 1) {
      // The opening balance after the year-start steps; later quarters carry the closing balance.
      double opening = openingCash;
      // The year-start cells hold signed amounts, so payments lower the balance: opening cash 60
      // with 广告投放 at -10 and 支付应付税 at -2 gives 48 in row 8.
      for (int row : {2, 4, 5, 6, 7}) opening += LeadingNumber(cell(row, 1).text);
      cell(8, 1).text = FormatNumber(opening);
    }
    for (int row = 9; row <= 28; ++row) {
      // Rows 24 and 25 are filled after this loop from quarter 4's entries alone, so entries of
      // these types in quarters 1..3 are not shown.
      if (row == 24 || row == 25) continue;
      FillGroup(index, q, row, cell(row, q));
      if (isTicked(row)) Tick(cell(row, q));
    }
    // Maintenance of every quarter is paid in one cell, that of quarter 4.
    FillGroup(index, q, 29, cell(29, 4));
  }
  FillGroup(index, 4, 24, cell(24, 4));
  FillGroup(index, 4, 25, cell(25, 4));
  FillGroup(index, 4, 33, cell(33, 4));
  // All of this runs before the totals, so rows 24 and 25 count in quarter 4's income and expense;
  // row 33 lies outside rows 9..29 and never enters them.
  Tick(cell(33, 4));

  for (int q = 1; q <= 4; ++q) {
    double income = 0, expense = 0;
    for (int row = 9; row <= 29; ++row) {
      const double v = LeadingNumber(cell(row, q).text);
      // A cell counts by the sign of its net amount: a cell netting 收 100 and 付 30 adds 70 to
      // income and nothing to expense.
      if (v > 0) income += v;
      if (v < 0) expense += v;
    }
    cell(30, q).text = FormatNumber(income);
    cell(31, q).text = FormatNumber(expense);
    // Expense is negative, so 48 + 70 − 20 gives a closing balance of 98, which becomes row 8 of
    // the next quarter.
    cell(32, q).text = FormatNumber(LeadingNumber(cell(8, q).text) + income + expense);
    if (q < 4) cell(8, q + 1).text = cell(32, q).text;
  }
  cell(34, 4).text = FormatNumber(LeadingNumber(cell(32, 4).text));
  return sheet;
}

LedgerDetail LoadLedgerDetail(common::Database& db, const QString& company, int year, int row, int quarter) {
  LedgerDetail detail;
  const QStringList& group = LedgerRowGroup(row);
  // Rows without a group and quarters outside 1..4 run no query and keep both totals at "0".
  if (group.isEmpty() || quarter < 1 || quarter > 4) return detail;
  QString placeholders;
  // The parameters follow the placeholders in order: company, year and quarter, then one for each
  // type of the group.
  QVariantList params = {company, QString::number(year), QString::number(quarter)};
  for (const QString& type : group) {
    placeholders += placeholders.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
    params << type;
  }
  double income = 0, expense = 0;
  for (const auto& r : db.query(QStringLiteral("select 收付类型, 摘要, TC from 日志 where 公司 = ? and 年度 = ? and "
                                               "季度 = ? and 业务类型 in (") +
                                    placeholders + QStringLiteral(") order by 序号"),
                                params)) {
    // An entry that is neither 收 nor 付 is listed with both amount columns empty and counts in
    // neither total.
    QStringList line = {QString::number(detail.rows.size() + 1), r[1], QString(), QString()};
    if (r[0] == QStringLiteral("收")) {
      line[2] = r[2];
      income += LeadingNumber(r[2]);
    } else if (r[0] == QStringLiteral("付")) {
      line[3] = r[2];
      expense += LeadingNumber(r[2]);
    }
    detail.rows << line;
  }
  detail.incomeTotal = FormatNumber(income);
  // Here payments add up to a positive expense total, whereas the sheet subtracts them.
  detail.expenseTotal = FormatNumber(expense);
  return detail;
}

QString LedgerExportText(common::Database& db, const QString& company) {
  // The selected columns 年度, 季度 and 摘要 are the three values that JournalExportText reads from each
  // row, in that order.
  return JournalExportText(company, db.query(QStringLiteral("select 年度, 季度, 摘要 from 日志 where 公司 = ? and "
                                                            "(TC > 0 or 数量 > 0) order by 序号"),
                                             {company}));
}

}  // namespace views
