/*
 * Backs the emergency-purchase and stock-sale windows. CheckedItem accepts R1..R5 only under 原材料
 * and P1..P5 only under 产成品, mapping them to a stock table and column; each stock read or write
 * goes through it, so SQL text is built from those fixed names alone. The quotes price items from
 * direct cost with the emergency multiplier or the finance discount rate. BuyInEmergency and
 * SellStock check type and quantity first, then run the cash or stock check and all bookings
 * inside RunRecorded. A refusal from the lambda therefore leaves nothing, and success adds an
 * operation record with amount 0.
 */
#include "team/dialogs/StockDeals.h"

#include "common/Database.h"
#include "common/Ledger.h"
#include "common/Numbers.h"
#include "common/RoundByRule.h"
#include "statements/Getters.h"
#include "team/dialogs/RecordedAction.h"

namespace team {

namespace {

// The stock table of a type and whether the item is one of its five; the item then names a column.
struct StockItem {
  QString table;  // 记录原材料 or 记录产成品
  QString column;
  QString journalWord;  // "原材料" or "产成品"
};
// Example: 原材料 and R3 give 记录原材料, column R3库存, journal word 原材料; R3 under 产成品, R6 or any other
// type give nullopt. Whether the item is enabled is not checked here.
std::optional<StockItem> CheckedItem(const QString& type, const QString& item) {
  const QChar letter = type == kRawMaterialType ? QLatin1Char('R') : type == kProductType ? QLatin1Char('P') : QChar();
  if (letter.isNull()) return std::nullopt;
  for (int k = 1; k <= 5; ++k)
    if (item == QString(letter) + QString::number(k))
      return StockItem{letter == QLatin1Char('R') ? QStringLiteral("记录原材料") : QStringLiteral("记录产成品"),
                       item + QStringLiteral("库存"), type};
  return std::nullopt;
}

// Any type other than 原材料 reads the product rules, so it is called only after CheckedItem has
// passed.
double DirectCost(const rules::RuleBook& book, const QString& type, const QString& item) {
  return (type == kRawMaterialType ? book.MaterialRules.直接成本(item) : book.ProductRules.直接成本(item)).number();
}

// The change is negative for a sale; nothing here keeps stock from going below zero, so SellStock
// checks first.
void AddStock(common::ProgramContext& ctx, const StockItem& stock, int change) {
  // Table and column come from the fixed lists above, never from typed text.
  ctx.db().execute(QStringLiteral("update %1 set %2 = %2 + ? where 公司 = ?").arg(stock.table, stock.column),
                   {change, ctx.CurrentCompany});
}

}  // namespace

// Both tests run for each k, but only the one matching the type can add an item.
QStringList StockItemsOfType(const rules::RuleBook& book, const QString& type) {
  QStringList items;
  for (int k = 1; k <= 5; ++k) {
    if (type == kRawMaterialType && rules::IsEnabled(book.MaterialRules.原材料启用, k))
      items << QStringLiteral("R%1").arg(k);
    if (type == kProductType && rules::IsEnabled(book.ProductRules.产品启用, k)) items << QStringLiteral("P%1").arg(k);
  }
  return items;
}

// Example: direct cost 10, quantity 3, multiplier 2 give normal cost 30 and price 60; a missing
// multiplier gives price 0, which BuyInEmergency refuses before quoting.
std::optional<EmergencyQuote> QuoteEmergencyPurchase(const rules::RuleBook& book, const QString& type,
                                                     const QString& item, int quantity) {
  if (!CheckedItem(type, item)) return std::nullopt;
  EmergencyQuote quote;
  quote.normalCost = DirectCost(book, type, item) * quantity;
  quote.price = book.EmergencyRules.倍数(item).number() * quote.normalCost;
  return quote;
}

QString NoEmergencyRuleMessage(const QString& item) {
  return item + QStringLiteral("的紧急采购倍数未设定，不能紧急采购");
}

QString BuyInEmergency(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& type,
                       const QString& item, int quantity) {
  // These refusals come before the transaction starts, so nothing is written for them.
  const std::optional<StockItem> stock = CheckedItem(type, item);
  if (!stock) return kNotAStockItem;
  if (quantity < 1) return kNoWholeQuantity;
  // Without its multiplier (no rule row, an empty or zero value) the purchase would cost nothing.
  if (book.EmergencyRules.倍数(item).number() <= 0) return NoEmergencyRuleMessage(item);
  // The quote cannot be nullopt, since CheckedItem already accepted the item above.
  const EmergencyQuote quote = *QuoteEmergencyPurchase(book, type, item, quantity);
  const QString journalType = QStringLiteral("紧急采购") + stock->journalWord;
  const QString amount = QString::number(quantity);
  const QString normalCost = common::FormatNumber(quote.normalCost);
  return RunRecorded(ctx,
                     [&] {
                       // The cash is read inside the transaction that books against it.
                       if (statements::GetCash(ctx.db(), ctx.CurrentCompany) - quote.price < 0) return kCashShort;
                       AddStock(ctx, *stock, quantity);
                       // TC carries the price and TD the normal cost; the summary says 产品 for
                       // products while the journal type says 产成品.
                       common::WriteBusinessLog(
                           ctx, {.业务类型 = journalType,
                                 .数量 = quantity,
                                 .业务代号 = item,
                                 .收付类型 = QStringLiteral("付"),
                                 .摘要 = QStringLiteral("紧急采购") + amount + QStringLiteral("个") + item +
                                         (type == kRawMaterialType ? QStringLiteral("原材料") : QStringLiteral("产品")),
                                 .TB = QStringLiteral("C"),
                                 .TC = quote.price,
                                 .TD = normalCost,
                                 .TF = ctx.CurrentStep.left(4)});
                       common::UpdateCash(ctx, QStringLiteral("-"), quote.price);
                       // Only a price above the normal cost books the difference; with the example
                       // above 30 goes to 其他支出.
                       if (quote.normalCost < quote.price)
                         common::RecordOtherInOut(ctx, ctx.CurrentCompany, QStringLiteral("其他支出"),
                                                  quote.price - quote.normalCost, journalType);
                       return QString();
                     },
                     {QStringLiteral("紧急采购"), 0,
                      AnytimeSummary(QStringLiteral("紧急采购"),
                                     {QStringLiteral("类型 ") + type, QStringLiteral("名称 ") + item,
                                      QStringLiteral("数量 ") + amount, QStringLiteral("金额 ") + normalCost})});
}

// Example: direct cost 10, quantity 4 and a discount rate of 80 give value 40 and cash 32 before
// the 库存拍卖 rounding; K1 serves raw materials, K2 products.
std::optional<StockSaleQuote> QuoteStockSale(common::ProgramContext& ctx, const rules::RuleBook& book,
                                             const QString& type, const QString& item, int quantity) {
  if (!CheckedItem(type, item)) return std::nullopt;
  const double rate =
      (type == kRawMaterialType ? book.FinanceRules.K1原料折扣率 : book.FinanceRules.K2产品折扣率).number();
  StockSaleQuote quote;
  quote.value = DirectCost(book, type, item) * quantity;
  quote.cash = common::RoundByRule(ctx, rate * quote.value / 100, QStringLiteral("库存拍卖"));
  return quote;
}

double ReadStockOfItem(common::ProgramContext& ctx, const QString& type, const QString& item) {
  const std::optional<StockItem> stock = CheckedItem(type, item);
  // An item outside the fixed lists reads as 0 stock, the same as a missing row.
  if (!stock) return 0;
  return common::LeadingNumber(ctx.db().scalar(
      QStringLiteral("select %1 from %2 where 公司 = ?").arg(stock->column, stock->table), {ctx.CurrentCompany}));
}

QString StockShortMessage(const QString& item) { return item + QStringLiteral("库存数量不足"); }

QString SellStock(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& type, const QString& item,
                  int quantity) {
  const std::optional<StockItem> stock = CheckedItem(type, item);
  if (!stock) return kNotAStockItem;
  if (quantity < 1) return kNoWholeQuantity;
  const QString journalType = QStringLiteral("出售") + stock->journalWord + QStringLiteral("库存");
  const QString amount = QString::number(quantity);
  // Declared outside the lambda because the lambda fills it after the stock check.
  std::optional<StockSaleQuote> quote;
  // The record's 金额 is the value at direct cost, worked out outside the lambda, not the proceeds.
  return RunRecorded(
      ctx,
      [&] {
        // The stock is read inside the transaction; selling exactly the whole stock is allowed.
        if (quantity > ReadStockOfItem(ctx, type, item)) return StockShortMessage(item);
        quote = QuoteStockSale(ctx, book, type, item, quantity);
        const QString cash = common::FormatNumber(quote->cash);
        AddStock(ctx, *stock, -quantity);
        common::UpdateCash(ctx, QStringLiteral("+"), quote->cash);
        common::WriteBusinessLog(
            ctx, {.业务类型 = journalType,
                  .数量 = quantity,
                  .业务代号 = item,
                  .收付类型 = QStringLiteral("收"),
                  .摘要 = QStringLiteral("出售") + item + QStringLiteral("获得现金") + cash + QStringLiteral("W，") +
                          item + QStringLiteral("库存减少") + amount + QStringLiteral("个"),
                  .TB = QStringLiteral("C"),
                  .TC = quote->cash,
                  .TE = common::FormatNumber(quote->value),
                  .TF = ctx.CurrentStep.left(4)});
        // With the example above the 8 short of the value goes to 其他支出; equal cash and value book
        // 0 as 其他收入.
        if (quote->cash < quote->value)
          common::RecordOtherInOut(ctx, ctx.CurrentCompany, QStringLiteral("其他支出"), quote->value - quote->cash,
                                   journalType);
        else
          common::RecordOtherInOut(ctx, ctx.CurrentCompany, QStringLiteral("其他收入"), quote->cash - quote->value,
                                   journalType);
        return QString();
      },
      {QStringLiteral("处理库存"), 0,
       AnytimeSummary(QStringLiteral("处理库存"),
                      {QStringLiteral("类型 ") + type, QStringLiteral("名称 ") + item, QStringLiteral("数量 ") + amount,
                       QStringLiteral("金额 ") + common::FormatNumber(DirectCost(book, type, item) * quantity)})});
}

}  // namespace team
