#pragma once
// Trade between companies: a seller files an offer of goods (raw materials or finished goods) for a
// total price, addressed to one company; that company accepts it, and goods and money move between
// the two at once, both sides booked (stock, cash, other income or expense for the difference to
// the standard cost, journal rows) in one transaction. An offer is accepted at most once.
#include <QString>
#include <QStringList>
#include <QVector>

#include "engine/Engine.h"

namespace team {

// What differs between the raw-material and the finished-goods trade.
struct TradeKind {
  QString type;             // 交易类型 written and listed: "原材料" or "产成品"
  QString prefix;           // item codes: "R" or "P" + 1..5
  QString stockTable;       // 记录原材料 or 记录产成品 (columns item + "库存")
  QString caption;          // window caption, form label of the records, 项目 of other income/expense
  QString itemLabel;        // "原材料" or "产成品"
  QString sellTab, buyTab;  // the two tabs
  QString ownStockShort;    // filing more than the own stock
  QString filed;            // an offer filed
  QString summaryWord;      // "原材料" or "产品" in the operation records
  QString accepted;         // an offer accepted
};
const TradeKind& RawMaterialTrade();
const TradeKind& FinishedGoodsTrade();

// One offer as the lists show it: the other company is the addressee in the own list and the
// seller in the buying list; signature is "" while the offer is open.
struct TradeOffer {
  QString item, company, quantity, total, signature, key;
};

struct TradeForm {
  QStringList items;         // Combo1: the enabled items
  QStringList addressees;    // Combo2: every other company
  QVector<TradeOffer> own;   // Grid3
  QVector<TradeOffer> toMe;  // Grid1
};
TradeForm LoadTrade(engine::Engine& e, const TradeKind& kind);
QVector<TradeOffer> OwnOffers(engine::Engine& e, const TradeKind& kind);
QVector<TradeOffer> OffersToMe(engine::Engine& e, const TradeKind& kind);

// Files an offer. The refusal names the box to correct; "" (and Field::None) when filed.
enum class TradeField { None, Quantity, Total, Addressee };
struct TradeAnswer {
  QString refusal;
  TradeField focus = TradeField::None;
};
TradeAnswer FileOffer(engine::Engine& e, const TradeKind& kind, const QString& item, const QString& quantity,
                      const QString& total, const QString& addressee);

// Accepts the offer with this key, as it is stored now (not as a list showed it): "" when booked,
// else the refusal. Of two programs accepting one offer at once, exactly one books it.
QString AcceptOffer(engine::Engine& e, const TradeKind& kind, const QString& key);

}  // namespace team
