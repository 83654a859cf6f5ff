/*
 * Builds the detail list behind a clicked board slot. ReadMoneyDetail picks the caption and
 * headers by area and keeps the placed items whose slot matches. ReadOrderDetail lists one
 * product's undelivered orders.
 */
#include "board/DetailList.h"

#include "common/Database.h"
#include "common/Numbers.h"

namespace board {

namespace {

// "无" stands for "none" in the source columns and is shown as an empty cell.
QString SourceCell(const QString& source) { return source == QStringLiteral("无") ? QString() : source; }

}  // namespace

DetailList ReadMoneyDetail(common::Database& db, const BoardContext& board, MoneyArea area, int slot) {
  DetailList list;
  // Loan captions number slots from 1, while receivable and payable captions number them from 0.
  // For example, slot 1 gives "2年，长期贷款" but "1账期，应收账款".
  const QString n = QString::number(slot + 1);
  const QString s = QString::number(slot);
  switch (area) {
    case MoneyArea::LongLoans:
      list = {n + QStringLiteral("年，长期贷款"), {QStringLiteral("序号"), QStringLiteral("金额")}, {}};
      break;
    case MoneyArea::ShortLoans:
      list = {n + QStringLiteral("账期，短期贷款"), {QStringLiteral("序号"), QStringLiteral("金额")}, {}};
      break;
    case MoneyArea::HighInterestLoans:
      list = {n + QStringLiteral("账期，高利贷"), {QStringLiteral("序号"), QStringLiteral("金额")}, {}};
      break;
    case MoneyArea::Receivables:
      list = {s + QStringLiteral("账期，应收账款"),
              {QStringLiteral("序号"), QStringLiteral("金额"), QStringLiteral("来自订单")},
              {}};
      break;
    case MoneyArea::Payables:
      list = {s + QStringLiteral("账期，应付账款"),
              {QStringLiteral("序号"), QStringLiteral("数量"), QStringLiteral("账期")},
              {}};
      break;
  }
  // Receivables and payables get a third cell from the item's source, which matches their three
  // headers; loan rows keep two cells.
  const bool withSource = area == MoneyArea::Receivables || area == MoneyArea::Payables;
  for (const PlacedItem& p : ReadPlacedItems(db, board, area)) {
    if (p.slot != slot) continue;
    // Row numbers count only the rows already kept, so they run 1, 2, ... with no gaps where items
    // of other slots were skipped.
    QStringList row{QString::number(list.rows.size() + 1), p.item.amount};
    if (withSource) row << SourceCell(p.item.source);
    list.rows.append(row);
  }
  return list;
}

DetailList ReadOrderDetail(common::Database& db, const BoardContext& board, const QString& product) {
  DetailList list{product + QStringLiteral("产品订单"),
                  {QStringLiteral("订单号"), QStringLiteral("产品"), QStringLiteral("数量"), QStringLiteral("单价"),
                   QStringLiteral("总额")},
                  {}};
  for (const common::TextRow& row :
       db.query(QStringLiteral("select 订单号, 产品, 数量, 单价, 总额 from 市场订单 where coalesce(开始时间, '') = '' "
                               "and 选择公司 = ? and 产品 = ? order by 订单号"),
                {board.company, product})) {
    QStringList cells = row;
    // Column 3 is 单价; for example, a stored "12" shows as "12.0", and the other cells keep their
    // stored text.
    cells[3] = QString::number(common::LeadingNumber(row.value(3)), 'f', 1);  // prices with one decimal
    list.rows.append(cells);
  }
  return list;
}

}  // namespace board
