/*
 * Reads a company's open loans, receivables and payables and places each one in a slot of its
 * money area. SlotBase gives the counter that quarter distances are measured from, and SlotOf
 * turns an item's due counter into a slot or drops the item. ReadPlacedItems runs each stored row
 * through both. ReadMoneySlots builds on ReadPlacedItems, so the slot sums and the placed items
 * can never disagree.
 */
#include "board/MoneyAreas.h"

#include "common/Database.h"
#include "common/Numbers.h"
#include "common/TimeCounter.h"

namespace board {

namespace {

// The loan type of each loan area ("" for the others).
QString LoanType(MoneyArea area) {
  switch (area) {
    case MoneyArea::LongLoans:
      return QStringLiteral("长期贷款");
    case MoneyArea::ShortLoans:
      return QStringLiteral("短期贷款");
    case MoneyArea::HighInterestLoans:
      return QStringLiteral("高利贷");
    default:
      // Non-loan areas get an empty type, but ReadItems returns for those areas before the type is
      // used.
      return {};
  }
}

// The stored items of an area: amount, due counter, source.
common::TextRows ReadItems(common::Database& db, const QString& company, MoneyArea area) {
  if (area == MoneyArea::Receivables)
    return db.query(QStringLiteral("select 应收账款数量, 到期日, 来自订单 from 记录应收账款 where 公司 = ? "
                                   "and 应收账款数量 <> 0 order by 序号"),
                    {company});
  if (area == MoneyArea::Payables)
    return db.query(QStringLiteral("select 数量, 到期日, 账期 from 记录应付账款 where 公司 = ? and 数量 <> '0' "
                                   "order by 序号"),
                    {company});
  // The constant '' column gives loan rows the same three values as the other areas, and only
  // loans whose 偿还标志 is '0' are read.
  return db.query(QStringLiteral("select 数量, 到期时间, '' from 贷款融资 where 公司 = ? and 贷款类型 = ? "
                                 "and 偿还标志 = '0' order by 序号"),
                  {company, LoanType(area)});
}

// The position column of 业务链 that settles this kind of item.
QString PositionQuery(MoneyArea area) {
  switch (area) {
    case MoneyArea::Receivables:
      return QStringLiteral("select 应收账款位置 from 业务链 where 业务名称 = ?");
    case MoneyArea::Payables:
      return QStringLiteral("select 应付账款位置 from 业务链 where 业务名称 = ?");
    // This default serves both short and high-interest loans; long loans never reach it because
    // SlotBase returns before the query.
    default:
      return QStringLiteral("select 短期贷款位置 from 业务链 where 业务名称 = ?");
  }
}

}  // namespace

int SlotCount(MoneyArea area) { return area == MoneyArea::ShortLoans || area == MoneyArea::HighInterestLoans ? 4 : 5; }

int64_t SlotBase(common::Database& db, const BoardContext& board, MoneyArea area) {
  if (area == MoneyArea::LongLoans) return 0;
  const QString position = db.scalar(PositionQuery(area), {board.step});
  // For example, a time counter of 10 and a step position of 2 give a base of 8.
  return common::TimeCounterValue(board.time) - common::TimeCounterValue(position);
}

std::optional<int> SlotOf(MoneyArea area, const BoardContext& board, int64_t base, int64_t due) {
  const auto within = [](int64_t slot, int64_t last) -> std::optional<int> {
    if (slot < 0 || slot > last) return std::nullopt;
    return int(slot);
  };
  switch (area) {
    case MoneyArea::LongLoans: {
      int64_t years = common::YearOfTime(due) - common::YearOfTime(board.time);
      // At 广告业务 the year's long-loan settlement still lies ahead (except at the game's start).
      if (board.step == QStringLiteral("广告业务") && board.time != QStringLiteral("1")) ++years;
      return within(years - 1, 4);
    }
    case MoneyArea::ShortLoans:
      // With base 8, a loan due at 10 goes to slot 1, and one due at 8 or earlier gives −1 and is
      // dropped.
      return within(due - base - 1, 3);
    case MoneyArea::HighInterestLoans: {
      // The cap to 3 gathers far-out loans in the last slot, while overdue ones still fall below 0
      // and are dropped.
      const int64_t slot = due - (base == 0 ? 1 : base) - 1;
      return within(std::min<int64_t>(slot, 3), 3);
    }
    case MoneyArea::Receivables:
      // With base 8, a receivable due at 14 gives 6 and is capped to slot 4.
      return within(std::min<int64_t>(due - base, 4), 4);
    case MoneyArea::Payables:
      // Payables are not capped, so the same due of 14 gives 6 and the item is dropped.
      return within(due - base, 4);
  }
  return std::nullopt;
}

QVector<PlacedItem> ReadPlacedItems(common::Database& db, const BoardContext& board, MoneyArea area) {
  const int64_t base = SlotBase(db, board, area);
  QVector<PlacedItem> placed;
  for (const common::TextRow& row : ReadItems(db, board.company, area)) {
    MoneyItem item{row.value(0), common::TimeCounterValue(row.value(1)), row.value(2)};
    if (const auto slot = SlotOf(area, board, base, item.due)) placed.append({*slot, item});
  }
  return placed;
}

MoneySlots ReadMoneySlots(common::Database& db, const BoardContext& board, MoneyArea area) {
  MoneySlots result{QVector<double>(SlotCount(area), 0.0)};
  for (const PlacedItem& p : ReadPlacedItems(db, board, area))
    result.sums[p.slot] += common::LeadingNumber(p.item.amount);
  return result;
}

}  // namespace board
