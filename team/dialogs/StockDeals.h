#pragma once
// The any-time stock windows: the emergency purchase of a raw material or product at a premium over
// its direct cost, and the sale of stock at a discount on it. Each books stock, cash, the journal,
// the premium, loss or gain and the operation record itself, in one transaction. Item names come
// only from the fixed lists R1..R5 and P1..P5.
#include <QString>
#include <QStringList>
#include <optional>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"

namespace team {

inline const QString kRawMaterialType = QStringLiteral("原材料");
inline const QString kProductType = QStringLiteral("产成品");

// The enabled items of a type, in the order 1 to 5 ("R1".."R5" or "P1".."P5"); none for another type.
QStringList StockItemsOfType(const rules::RuleBook& book, const QString& type);

// The emergency purchase: normal cost = direct cost × quantity, price = the item's multiplier ×
// normal cost, neither rounded.
struct EmergencyQuote {
  double normalCost = 0;
  double price = 0;
};
// nullopt for a type or item outside the fixed lists.
std::optional<EmergencyQuote> QuoteEmergencyPurchase(const rules::RuleBook& book, const QString& type,
                                                     const QString& item, int quantity);

inline const QString kCashShort = QStringLiteral("现金数量不足，必须紧急筹资！");
inline const QString kPurchaseDone = QStringLiteral("采购成功");
inline const QString kNotAStockItem = QStringLiteral("没有这种库存");
inline const QString kNoWholeQuantity = QStringLiteral("数量必须是大于0的整数");
// item + "的紧急采购倍数未设定，不能紧急采购": the rule book holds no multiplier above 0 for it.
QString NoEmergencyRuleMessage(const QString& item);

// Books the purchase: stock plus the quantity, the journal, cash minus the price, the premium above
// the normal cost as other expense, the operation record. "" when bought, else kCashShort,
// kNotAStockItem, kNoWholeQuantity or NoEmergencyRuleMessage with nothing written.
QString BuyInEmergency(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& type,
                       const QString& item, int quantity);

// The stock sale: value = direct cost × quantity, cash = the value × the type's discount rate / 100
// rounded by the rule book's "库存拍卖" rule.
struct StockSaleQuote {
  double value = 0;
  double cash = 0;
};
std::optional<StockSaleQuote> QuoteStockSale(common::ProgramContext& ctx, const rules::RuleBook& book,
                                             const QString& type, const QString& item, int quantity);

// The company's stock of the item (0 when it has no stock row).
double ReadStockOfItem(common::ProgramContext& ctx, const QString& type, const QString& item);

inline const QString kStockSaleDone = QStringLiteral("库存处理完成");
// item + "库存数量不足".
QString StockShortMessage(const QString& item);

// Books the sale: stock minus the quantity, cash plus the proceeds, the journal, the loss ("其他支出")
// or gain ("其他收入", 0 included) against the value, the operation record. "" when sold, else the
// stock refusal, kNotAStockItem or kNoWholeQuantity with nothing written.
QString SellStock(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& type, const QString& item,
                  int quantity);

}  // namespace team
