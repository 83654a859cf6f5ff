#pragma once
// The big-screen hand-out of the year's orders: last year's sales ranking per market (销售排名表),
// the advertisers of a market and product with their certificates, totals and last-year ranks, the
// pick order of each of the four pick passes (投标排名), and the write of the companies the
// instructor typed onto the order cards. Ties are decided by the company number.
#include <QString>
#include <QStringList>
#include <QVector>

namespace common {
class Database;
}

namespace orders {

// Rebuilds the ranking rows of that year: each company's sales per market (the 总额 of the orders it
// took), ranked by amount and then company number; the rank-1 row of a company that defaulted in that
// market and year is marked 违约 "1". Rows of other years stay. One transaction.
void RebuildSalesRanking(common::Database& db, const QString& year);

// A row of the company grid.
struct Advertiser {
  QString company;
  QString ad;            // the ad for the product as stored; "" when the row has none
  bool iso9000 = false;  // ad above 0 and the certificate held
  bool iso14000 = false;
  double total = 0;        // P1..P4 + ISO9000 + ISO14000 of the market and year (P5 not counted)
  QString lastRank;        // rank in last year's sales in the market; "" when none
  bool defaulted = false;  // defaulted in the market last year
};

// The companies of the game (U1..Ucompanies, in number order) that have an ad row for the year and
// market, with the product's ad (P1..P4).
QVector<Advertiser> LoadAdvertisers(common::Database& db, const QString& year, const QString& market,
                                    const QString& product, int companies);

// The leader of the market last year: the rank-1 company when its sales are above the second's;
// "" when none (no sales, or the highest sales tie); leaderDefaulted tells whether it defaulted.
QString LastYearLeader(common::Database& db, const QString& lastYear, const QString& market,
                       bool* leaderDefaulted = nullptr);
// The leader label: "无", the leader's code, or "违约中".
QString LeaderLabel(common::Database& db, const QString& lastYear, const QString& market);

// The pick order of pass 1..4: the advertisers whose product ad is above 0, 2, 4 or 6, sorted by
// the leader's precedence (not when in default), ad, total ad, last-year rank (0 without sales, 9 in
// default), the earlier ad submission, then the company number. Rebuilds 投标排名 with the pass.
QStringList PickOrder(common::Database& db, const QVector<Advertiser>& advertisers, int pass, const QString& lastYear,
                      const QString& market);
// "U3-U1-U5-"; "" for nobody.
QString PickListText(const QStringList& companies);

// An order as its card shows it.
struct HandOutOrder {
  QString number, quantity, price, total, term, window, company, iso9000, iso14000;
};
QVector<HandOutOrder> LoadHandOutOrders(common::Database& db, const QString& year, const QString& market,
                                        const QString& product);
// The 认证 row of a card: "9K", "14K", "9K+14K" or "".
QString CardCertificate(const QString& iso9000, const QString& iso14000);

// 取单: each shown card's order (of that year, market and product) goes to the company typed on it,
// upper-cased; an empty cell frees the order. A text that is not a company of the game
// (U1..Ucompanies) refuses the whole write: the answer names it. "" when written. One transaction.
struct CardPick {
  QString number;
  QString company;  // as typed
};
QString TakeOrders(common::Database& db, const QString& year, const QString& market, const QString& product,
                   const QVector<CardPick>& cards, int companies);
// The refusal of a code that is not a company of the game.
QString NotACompany(const QString& code);

// The orders of one page of the cards: page 0 is orders 1..8.
inline constexpr int kCardsPerPage = 8;
int PageCount(int orders);

}  // namespace orders
