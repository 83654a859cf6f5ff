/*
 * Builds, totals and stores the year-0 balance sheet held in a StatementTable.
 * ReadStoredOpeningBalance and DeriveOpeningBalance fill the item cells of columns 1 and 4.
 * RecalculateOpeningTotals rewrites their totals and empties the closing columns.
 * ConfirmOpeningBalanceSheet checks that the sheet balances before copying it to every company.
 * Both stored-row reads go through StoredSheet, so item positions 2..17 follow the column order of
 * T资产负债表.
 */
#include "statements/OpeningBalanceSheet.h"

#include "statements/GameDataReset.h"
#include "statements/Getters.h"

namespace statements {
namespace {

// The first stored balance sheet of a company and year ("" cells for null items).
common::TextRows StoredSheet(common::Database& db, const QString& company, const QString& year) {
  return db.query(QStringLiteral("select * from T资产负债表 where 公司名称=? and 经营年度=? limit 1"), {company, year});
}

// Row 7 sums rows 2..6, row 12 sums rows 9..11, and row 13 is row 7 plus row 12. For example,
// items 100, 50, 0, 0, 0 and 80, 70, 0 give 150, 150 and 300. Row 7 and row 12 must be written
// before row 13 reads them.
void OpeningTotals(StatementTable& b, int col) {
  b.setNumber(7, col, b.number(2, col) + b.number(3, col) + b.number(4, col) + b.number(5, col) + b.number(6, col));
  b.setNumber(12, col, b.number(9, col) + b.number(10, col) + b.number(11, col));
  b.setNumber(13, col, b.number(7, col) + b.number(12, col));
}

}  // namespace

void ReadStoredOpeningBalance(common::Database& db, const QString& company, const QString& year,
                              StatementTable& balance) {
  const common::TextRows rows = StoredSheet(db, company, year);
  if (rows.isEmpty()) return;
  // Stored position 2+i goes to column 1 and position 10+i to column 4 of the same row
  // kBalanceItemRows[i]. Positions 2..9 fill the assets and 10..17 the liabilities and equity.
  for (int i = 0; i < 8; ++i) {
    balance.setText(kBalanceItemRows[i], 1, rows.front().value(2 + i));
    balance.setText(kBalanceItemRows[i], 4, rows.front().value(10 + i));
  }
}

void DeriveOpeningBalance(common::Database& db, const rules::RuleBook& book, const QString& company,
                          StatementTable& b) {
  FillBalanceItemsFromRecords(db, book, company, b, 1);
  b.setNumber(9, 4, GetShareholderCapital(db));
  // These four cells are reset first, so without a stored year-0 row they read "0" rather than
  // what the grid held before.
  for (int r : {5, 6, 10, 11}) b.setText(r, 4, QStringLiteral("0"));
  // 应交税金, 一年到期长债, 利润留存 and 年度净利 come from the stored year-0 sheet when there is one.
  const common::TextRows rows = StoredSheet(db, company, kOpeningYear);
  // Positions 13, 14, 16 and 17 are 10 plus the index of rows 5, 6, 10 and 11 in kBalanceItemRows.
  // Position 15 (row 9) is skipped because share capital comes from GetShareholderCapital.
  if (!rows.isEmpty()) {
    b.setText(5, 4, rows.front().value(13));
    b.setText(6, 4, rows.front().value(14));
    b.setText(10, 4, rows.front().value(16));
    b.setText(11, 4, rows.front().value(17));
  }
}

void RecalculateOpeningTotals(StatementTable& balance) {
  OpeningTotals(balance, 1);
  OpeningTotals(balance, 4);
  // Columns 2 and 5 are the closing columns, which the opening sheet does not use, so any text
  // there is cleared.
  for (int r = 1; r <= 13; ++r)
    for (int c : {2, 5}) balance.setText(r, c, QString());
}

bool ConfirmOpeningBalanceSheet(common::ProgramContext& ctx, StatementTable& balance) {
  // The totals are those of the sheet as it stands now, typed values included.
  RecalculateOpeningTotals(balance);
  // The totals are compared as the texts setNumber wrote. A mismatch returns before the
  // transaction opens and writes nothing.
  if (balance.text(13, 1) != balance.text(13, 4)) return false;

  common::Database& db = ctx.db();
  // The game-data reset, the delete and the inserts all run inside this transaction. A thrown
  // DbError leaves commit unreached.
  common::Transaction transaction(db);
  其他数据初始化(ctx);
  db.execute(QStringLiteral("delete from T资产负债表"));
  QVariantList items;
  // Sixteen values: column 1 then column 4, each in kBalanceItemRows order. They match stored
  // positions 2..17, which follow company and year.
  for (int c : {1, 4})
    for (int r : kBalanceItemRows) items << balance.text(r, c);
  // Company names run U1..U{CompanyCount}. A CompanyCount of 0 or less leaves T资产负债表 empty after
  // the delete.
  for (int i = 1; i <= ctx.CompanyCount; ++i)
    db.insertRow(QStringLiteral("T资产负债表"), QVariantList{QStringLiteral("U%1").arg(i), kOpeningYear} + items);
  const QString capital = balance.text(9, 4);
  // With no where clause, every 公司信息 row gets the same equity and capital.
  db.execute(QStringLiteral("update 公司信息 set 当前权益=?,股本=?"), {capital, capital});
  transaction.commit();
  return true;
}

}  // namespace statements
