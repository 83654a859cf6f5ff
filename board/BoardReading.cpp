/*
 * Gathers a board reading in one pass: prices and lines of both chosen factories, stocks, cash,
 * the five money areas, expenses, development and the snapshot, then the panels that belong to the
 * layout. ReadNewBoard only chooses the first factory of each kind and then delegates to
 * ReadBoard.
 */
#include "board/BoardReading.h"

#include "common/Numbers.h"
#include "common/ProgramContext.h"
#include "statements/Getters.h"
#include "statements/StatementFlags.h"

namespace board {

bool BoardReading::marketInvestmentShown(int i) const {
  // For example, a market with 20 invested and not yet developed shows its investment; once
  // development marks it, the investment is hidden even though the expense stays nonzero.
  return expenses.markets.at(size_t(i)) != 0 && !development.markets.at(size_t(i));
}
bool BoardReading::isoInvestmentShown(int i) const { return expenses.iso.at(size_t(i)) != 0 && !certified(i); }
bool BoardReading::certified(int i) const {
  // Index 0 reads the ISO9000 result and any other index reads ISO14000. Only the exact text "1"
  // counts, so the empty value of a company without a 记录研发 row is uncertified.
  return (i == 0 ? snapshot.认证ISO9000 : snapshot.认证ISO14000) == QStringLiteral("1");
}

BoardReading ReadBoard(common::ProgramContext& ctx, const rules::RuleBook& book, const BoardContext& board,
                       BoardLayout layout, const QString& bigFactory, const QString& smallFactory) {
  common::Database& db = ctx.db();
  BoardReading r;
  r.bigFactory = bigFactory;
  r.smallFactory = smallFactory;
  r.bigFactoryPrice = FactoryPrice(book, bigFactory);
  r.smallFactoryPrice = FactoryPrice(book, smallFactory);
  // The big factory's lines come first, then the small factory's.
  r.lines = ReadFactoryLines(db, board, bigFactory) + ReadFactoryLines(db, board, smallFactory);
  r.rawStock = ReadRawStock(db, board);
  r.productStock = ReadProductStock(db, board);
  r.cash = common::FormatNumber(statements::GetCash(db, board.company));
  for (MoneyArea area : {MoneyArea::LongLoans, MoneyArea::ShortLoans, MoneyArea::HighInterestLoans,
                         MoneyArea::Receivables, MoneyArea::Payables})
    r.money[size_t(area)] = ReadMoneySlots(db, board, area);
  r.expenses = ReadExpenses(db, board);
  r.development = ReadDevelopment(db, board);
  // The snapshot queries by company and quarter counter, so both must be set before its two loads.
  // The material load takes the board's step, not the program's.
  r.snapshot.v公司 = board.company;
  r.snapshot.v时间 = board.time;
  r.snapshot.获取ISO认证(db);
  r.snapshot.获取原料订单数量(db, board.step);
  if (layout == BoardLayout::Xq) r.openOrders = ReadOpenOrders(db, board);
  if (layout == BoardLayout::Zv) {
    r.panel = ReadBalancePanel(ctx, book, board);
    r.cash = r.panel->cash;  // the panel's cash stands in both cash labels
    r.adDone = statements::IsAdDone(db, board.company);
  } else {
    r.equity = ReadEquity(ctx, book, board);
  }
  return r;
}

BoardReading ReadNewBoard(common::ProgramContext& ctx, const rules::RuleBook& book, const BoardContext& board,
                          BoardLayout layout) {
  const FactoryChoices choices = ReadFactories(ctx.db(), board);
  // value(0) gives an empty name when the company has no factory of that kind, and ReadBoard
  // passes it on as the choice.
  return ReadBoard(ctx, book, board, layout, choices.bigOrMiddle.value(0), choices.small.value(0));
}

}  // namespace board
