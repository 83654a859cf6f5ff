/*
 * Holds the database side of the order hand-out. RebuildSalesRanking fills 销售排名表 for a year from
 * the 市场订单 rows each company took, and the following year LastYearLeader and LoadAdvertisers read
 * it back as the market leader and each advertiser's last rank. PickOrder turns the advertisers of
 * one pass into a pick order by writing them into the scratch table 投标排名 and letting the database
 * sort them. TakeOrders then writes the companies typed on the cards back into 市场订单.
 */
#include "orders/HandOut.h"

#include <algorithm>

#include "common/Database.h"
#include "common/Numbers.h"
#include "orders/Markets.h"

namespace orders {

namespace {

// "U12" gives 12; a code without a number after its first character gives 0.
int CompanyNumber(const QString& code) { return code.mid(1).toInt(); }

bool IsGameCompany(const QString& code, int companies) {
  bool ok = false;
  const int n = code.mid(1).toInt(&ok);
  // The round trip through "U%1" refuses codes that toInt would still read, such as "U03" or
  // "U+3".
  return code.startsWith(QLatin1Char('U')) && ok && n >= 1 && n <= companies && code == QStringLiteral("U%1").arg(n);
}

// Any row of 违约情况 for that company, market and year counts as a default.
bool Defaulted(common::Database& db, const QString& company, const QString& market, const QString& year) {
  return !db.scalar(QStringLiteral("select 公司 from 违约情况 where 公司 = ? and 市场 = ? and 年度 = ? limit 1"),
                    {company, market, year})
              .isEmpty();
}

}  // namespace

void RebuildSalesRanking(common::Database& db, const QString& year) {
  struct Sale {
    QString company, market;
    double total;
  };
  QVector<Sale> sales;
  common::Transaction tx(db);
  // Orders with an empty 选择公司 were taken by nobody and do not count; each company gets one total
  // per market.
  for (const common::TextRow& row :
       db.query(QStringLiteral("select 选择公司, 市场, sum(总额) from 市场订单 where 年度 = ? and 选择公司 <> '' "
                               "group by 选择公司, 市场"),
                {year}))
    sales.push_back({row[0], row[1], common::LeadingNumber(row[2])});
  // Higher sales first; equal totals go by company number, so U2 comes before U10, which text
  // order would reverse.
  std::sort(sales.begin(), sales.end(), [](const Sale& a, const Sale& b) {
    if (a.total != b.total) return a.total > b.total;
    return CompanyNumber(a.company) < CompanyNumber(b.company);
  });
  // Deleting and inserting inside one transaction means the year's ranking is replaced as a whole
  // or not at all.
  db.execute(QStringLiteral("delete from 销售排名表 where 年度 = ?"), {year});
  // Ranks restart at 1 for each market and follow the sorted sales, so equal totals still get
  // ranks 1 and 2; LastYearLeader compares the totals to spot that tie.
  for (const Market& m : kMarkets) {
    int rank = 0;
    for (const Sale& s : sales) {
      if (s.market != m.name) continue;
      ++rank;
      // Only the rank-1 row can carry the mark, because LastYearLeader reads 违约 from that row
      // alone.
      const bool mark = rank == 1 && Defaulted(db, s.company, s.market, year);
      db.insertRow(QStringLiteral("销售排名表"),
                   {s.company, year, s.market, common::FormatNumber(s.total), QString::number(rank),
                    mark ? QStringLiteral("1") : QStringLiteral("")});
    }
  }
  tx.commit();
}

QVector<Advertiser> LoadAdvertisers(common::Database& db, const QString& year, const QString& market,
                                    const QString& product, int companies) {
  static const QStringList kProducts{"P1", "P2", "P3", "P4", "P5"};
  // The product becomes a column name in the query text, so only P1..P5 are let through; anything
  // else reads P1.
  const QString column = kProducts.contains(product) ? product : QStringLiteral("P1");
  const common::Dialect& d = db.dialect();
  // The ranking is joined for the year before: year "3" binds "2". Rows come in company-number
  // order, which the duplicate check below relies on.
  const common::TextRows rows =
      db.query(QStringLiteral("select a.公司, a.%1, coalesce(r.ISO9000, ''), coalesce(r.ISO14000, ''), "
                              "coalesce(a.P1, 0) + coalesce(a.P2, 0) + coalesce(a.P3, 0) + coalesce(a.P4, 0) + "
                              "coalesce(a.ISO9000, 0) + coalesce(a.ISO14000, 0), coalesce(s.排名, '') "
                              "from 广告费 a left join 记录研发 r on r.公司 = a.公司 "
                              "left join 销售排名表 s on s.公司 = a.公司 and s.市场 = a.市场 and s.年度 = ? "
                              "where a.年度 = ? and a.市场 = ? order by %2")
                   .arg(column, d.companyNumber(QStringLiteral("a.公司"))),
               {QString::number(int(common::LeadingNumber(year)) - 1), year, market});
  QVector<Advertiser> list;
  for (const common::TextRow& row : rows) {
    if (!IsGameCompany(row[0], companies)) continue;
    // The left joins can yield several rows for one company; with rows sorted by company, its
    // duplicates sit together and only the first is kept.
    if (!list.isEmpty() && list.back().company == row[0]) continue;  // one row per company
    Advertiser a;
    a.company = row[0];
    a.ad = row[1];
    // Certificates count only for a company whose ad for this product is above 0.
    const bool advertised = common::LeadingNumber(a.ad) > 0;
    a.iso9000 = advertised && row[2] == QLatin1String("1");
    a.iso14000 = advertised && row[3] == QLatin1String("1");
    a.total = common::LeadingNumber(row[4]);
    a.lastRank = row[5];
    list << a;
  }
  return list;
}

QString LastYearLeader(common::Database& db, const QString& lastYear, const QString& market, bool* leaderDefaulted) {
  const common::TextRows rows = db.query(
      QStringLiteral("select 公司, 总额, 违约 from 销售排名表 where 年度 = ? and 市场 = ? and 排名 in ('1', '2')"
                     " order by 排名"),
      {lastYear, market});
  // Ranks 1 and 2 are read together; equal totals, for example U1 and U4 both at 30, name no
  // leader.
  if (rows.isEmpty() || (rows.size() > 1 && common::LeadingNumber(rows[0][1]) == common::LeadingNumber(rows[1][1])))
    return {};
  if (leaderDefaulted) *leaderDefaulted = rows[0][2] == QLatin1String("1");
  return rows[0][0];
}

QString LeaderLabel(common::Database& db, const QString& lastYear, const QString& market) {
  bool defaulted = false;
  const QString leader = LastYearLeader(db, lastYear, market, &defaulted);
  if (leader.isEmpty()) return QStringLiteral("无");
  return defaulted ? QStringLiteral("违约中") : leader;
}

QStringList PickOrder(common::Database& db, const QVector<Advertiser>& advertisers, int pass, const QString& lastYear,
                      const QString& market) {
  // Pass 1 needs an ad above 0, pass 2 above 2, pass 3 above 4 and pass 4 above 6, so an ad of
  // exactly 2 drops out from pass 2 on.
  const double threshold = 2.0 * (pass - 1);
  common::Transaction tx(db);
  const QString leader = LastYearLeader(db, lastYear, market);
  // 投标排名 only serves to sort this pass, so it is emptied completely each time.
  db.execute(QStringLiteral("delete from 投标排名"));
  for (const Advertiser& a : advertisers) {
    const double ad = common::LeadingNumber(a.ad);
    if (ad <= threshold) continue;
    const bool defaulted = Defaulted(db, a.company, market, lastYear);
    // A default last year forces rank 9, placing the company after all companies that have a real
    // rank.
    const double rank = defaulted ? 9 : common::LeadingNumber(a.lastRank);
    const bool precedence = !defaulted && a.company == leader;
    // The earlier a company submitted its ads, the higher this number.
    const QString submitted =
        db.scalar(QStringLiteral("select 广告投递时间 from 公司业务标志信息 where 公司名称 = ? limit 1"), {a.company});
    // A stored value of 3 gives 97; a company with no stored time gets 0, which sorts last under
    // "desc".
    const double order = submitted.isEmpty() ? 0 : 100 - common::LeadingNumber(submitted);
    db.insertRow(QStringLiteral("投标排名"),
                 {a.company, ad, a.total, rank, order, precedence ? QStringLiteral("1") : QStringLiteral("0")});
  }
  QStringList companies;
  // Later keys only break ties of earlier ones; the company number, ordered through the dialect,
  // settles any tie left.
  for (const common::TextRow& row :
       db.query(QStringLiteral("select 公司 from 投标排名 order by 优先权 desc, 广告费 desc, 广告综合 desc, 上年排名, "
                               "随机号 desc, %1")
                    .arg(db.dialect().companyNumber(QStringLiteral("公司")))))
    companies << row[0];
  tx.commit();
  return companies;
}

QString PickListText(const QStringList& companies) {
  QString text;
  // Each code is followed by a dash, the last one included.
  for (const QString& c : companies) text += c + QLatin1Char('-');
  return text;
}

QVector<HandOutOrder> LoadHandOutOrders(common::Database& db, const QString& year, const QString& market,
                                        const QString& product) {
  QVector<HandOutOrder> list;
  for (const auto& row : db.queryValues(
           QStringLiteral("select 订单号, 数量, 单价, 总额, 账期, 条件1, 选择公司, 条件2, 条件3 from 市场订单 "
                          "where 年度 = ? and 市场 = ? and 产品 = ? order by 订单号"),
           {year, market, product})) {
    HandOutOrder o;
    // The pointers follow the order of the select list, so a column added to the query needs its
    // field at the same position.
    QString* fields[9] = {&o.number, &o.quantity, &o.price,   &o.total,   &o.term,
                          &o.window, &o.company,  &o.iso9000, &o.iso14000};
    for (int i = 0; i < 9; ++i) *fields[i] = common::ValueToText(row[i]);
    // The price is shown with one decimal whatever its stored form.
    o.price = common::FormatPattern(common::LeadingNumber(o.price), QStringLiteral("0.0"));
    list << o;
  }
  return list;
}

QString CardCertificate(const QString& iso9000, const QString& iso14000) {
  // Only "1" counts as a certificate and only "" as none: "1" with "" gives "9K", while "1" with
  // any other value such as "0" gives "".
  const bool a = iso9000 == QLatin1String("1"), b = iso14000 == QLatin1String("1");
  const bool noneA = iso9000.isEmpty(), noneB = iso14000.isEmpty();
  if (a && b) return QStringLiteral("9K+14K");
  if (a && noneB) return QStringLiteral("9K");
  if (noneA && b) return QStringLiteral("14K");
  return {};
}

QString NotACompany(const QString& code) { return QStringLiteral("“%1”不是本次比赛的公司代码").arg(code); }

QString TakeOrders(common::Database& db, const QString& year, const QString& market, const QString& product,
                   const QVector<CardPick>& cards, int companies) {
  // All cards are checked before any write, so one bad code leaves every order as it was; "u3 "
  // passes as U3, yet the refusal quotes the text as typed.
  for (const CardPick& card : cards) {
    const QString code = card.company.trimmed().toUpper();
    if (!code.isEmpty() && !IsGameCompany(code, companies)) return NotACompany(card.company.trimmed());
  }
  common::Transaction tx(db);
  for (const CardPick& card : cards) {
    const QString code = card.company.trimmed().toUpper();
    // The card number is matched together with year, market and product, so a number of another
    // product changes nothing; an empty cell stores "".
    db.execute(
        QStringLiteral("update 市场订单 set 选择公司 = ? where 订单号 = ? and 年度 = ? and 市场 = ? and 产品 = ?"),
        {code.isEmpty() ? QStringLiteral("") : code, card.number, year, market, product});
  }
  tx.commit();
  return {};
}

// Rounds up: 17 orders need (17 + 7) / 8 = 3 pages, and even 0 orders get one page.
int PageCount(int orders) { return std::max(1, (orders + kCardsPerPage - 1) / kCardsPerPage); }

}  // namespace orders
