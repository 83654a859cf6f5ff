/*
 * Plans the year's order selection for the instructor. BuildSelectionSequence writes the releases.
 * For one release at a time, PrepareRelease resets and refills the working tables through
 * ComputePickCounts, ranks the advertisers over those tables with RankAdvertisers, and writes the
 * pool with FillSelectionPool, all in one transaction. The ranking reads what ComputePickCounts
 * has just written, so the two must run in that order. ReadSelectionSettings stores the rule
 * settings in the context as well as returning them.
 */
#include "selection/Planner.h"

#include <QHash>
#include <QStringList>
#include <cmath>

#include "common/Database.h"
#include "common/Numbers.h"
#include "common/ProgramContext.h"
#include "orders/MarketLeader.h"
#include "orders/Markets.h"

namespace selection {
namespace {

const QStringList& SelectionProducts() {
  // P5 is not in this list, so BuildSelectionSequence makes no release for it, though
  // ProductColumn accepts it.
  static const QStringList products{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"),
                                    QStringLiteral("P4")};
  return products;
}

// A product's column of 广告费 (a column name of the program's own vocabulary).
QString ProductColumn(const QString& product) {
  static const QStringList all{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("P4"),
                               QStringLiteral("P5")};
  // The name is spliced into SQL through arg, so only these five names pass; any other raises
  // DbError before a statement runs.
  if (!all.contains(product)) throw common::DbError(QStringLiteral("没有这种产品：") + product);
  return product;
}

QString PreviousYear(const QString& year) {
  // The year "3" gives "2". The previous year drives the sales, default and leader lookups.
  return QString::number(static_cast<int64_t>(common::LeadingNumber(year)) - 1);
}

}  // namespace

QHash<QString, int> OrdersTakenInMeeting(common::Database& db, const QString& year, const QString& market,
                                         const QString& product) {
  QHash<QString, int> taken;
  // Orders whose number appears in 竞拍订单 came from the auction and use no pick. The not-null filter
  // matters: a single null number in the subquery would make not in match no row.
  for (const common::TextRow& r :
       db.query(QStringLiteral("select 选择公司, count(*) from 市场订单 where 年度 = ? and 市场 = ? and 产品 = ? "
                               "and coalesce(选择公司, '') <> '' "
                               "and 订单号 not in (select 订单号 from 竞拍订单 where 订单号 is not null) "
                               "group by 选择公司"),
                {year, market, product}))
    taken[r[0]] = static_cast<int>(common::LeadingNumber(r[1]));
  return taken;
}

SelectionSettings ReadSelectionSettings(common::ProgramContext& ctx) {
  const common::TextRow row =
      ctx.db()
          .query(QStringLiteral("select 选单时间, 选单间隔时间, 企业数量, 选单同选数, 广告投放倍数 "
                                "from 规则库_重要参数 limit 1"))
          .value(0);
  ctx.SelectionTime = row.value(0);
  ctx.SelectionInterval = row.value(1);
  ctx.CompanyCount = static_cast<int16_t>(common::LeadingNumber(row.value(2)));
  ctx.SelectionConcurrency = row.value(3);
  ctx.AdMultiplier = static_cast<int16_t>(common::LeadingNumber(row.value(4)));
  // This runs after CompanyCount has been stored in the context.
  common::BuildCompanyIds(ctx);
  SelectionSettings s;
  // The turn is rounded to the nearest second, so "59.6" gives 60. Unlike the interval and the
  // unit, the turn is not raised to at least 1.
  s.turnSeconds = static_cast<int>(std::lround(common::LeadingNumber(row.value(0))));
  // An interval or unit below 1 would stop the release timer or divide by nothing.
  s.intervalSeconds = std::max(1, static_cast<int>(std::lround(common::LeadingNumber(row.value(1)))));
  s.adMultiplier = std::max(1, static_cast<int>(ctx.AdMultiplier));
  return s;
}

QVector<Release> BuildSelectionSequence(common::Database& db, const QString& year, int turnSeconds) {
  QVector<Release> releases;
  common::Transaction tx(db);
  // The old sequence is deleted inside the transaction that writes the new one, and the commit
  // comes only after the last insert.
  db.execute(QStringLiteral("delete from 市场竞单秩序"));
  for (const orders::Market& market : orders::kMarkets)
    for (const QString& product : SelectionProducts()) {
      const QString count =
          db.scalar(QStringLiteral("select count(*) from 广告费 where %1 > 0 and 市场 = ? and 年度 = ?")
                        .arg(ProductColumn(product)),
                    {market.name, year});
      if (common::LeadingNumber(count) <= 0) continue;
      // Positions run from 1 over the written releases only. If P1 and P3 are advertised in the
      // first market and P2 is not, they get 1 and 2. Only position 1 is marked 选中.
      const int n = releases.size() + 1;
      const QString turn = QString::number(turnSeconds);
      db.insertRow(QStringLiteral("市场竞单秩序"),
                   {n, product, market.name, turn, n == 1 ? QStringLiteral("选中") : QString(), QString()});
      releases << Release{n, product, market.name, turn};
    }
  tx.commit();
  return releases;
}

QVector<Release> ReadSelectionSequence(common::Database& db) {
  QVector<Release> releases;
  for (const common::TextRow& r : db.query(QStringLiteral("select 序号, 产品, 市场, 滚动时间 from 市场竞单秩序 "
                                                          "order by 序号")))
    releases << Release{static_cast<int>(common::LeadingNumber(r[0])), r[1], r[2], r[3]};
  return releases;
}

int PickCount(double advertising, int adMultiplier) {
  const double m = std::max(1, adMultiplier);
  if (advertising < m) return 0;
  // Worked with m = 1: advertising 1 gives 1 pick, 2 gives 1, 3 gives 2, and 5 gives 3.
  // floor(a/m/2) + k % 2 equals k / 2 rounded up.
  const int64_t k = static_cast<int64_t>(std::floor(advertising / m));
  return static_cast<int>(static_cast<int64_t>(std::floor(advertising / m / 2)) + k % 2);
}

void ComputePickCounts(common::ProgramContext& ctx, const QString& year, const QString& market, const QString& product,
                       int adMultiplier, const QString& leaderSetting) {
  common::Database& db = ctx.db();
  // These resets touch every row of the three tables in every market. Only the release's market is
  // filled afterwards, and a company whose update below is skipped keeps the reset value.
  db.execute(QStringLiteral("update 广告_选单次数 set 选单次数 = 0"));
  db.execute(QStringLiteral("update 广告_销售排名 set 销售额 = 0"));
  db.execute(QStringLiteral("update 广告_市场老大 set 老大 = '0'"));

  QHash<QString, double> advertising;
  for (const common::TextRow& r :
       db.query(QStringLiteral("select 公司, %1 from 广告费 where 年度 = ? and 市场 = ?").arg(ProductColumn(product)),
                {year, market}))
    advertising[r[0]] = common::LeadingNumber(r[1]);
  const QString previous = PreviousYear(year);
  QHash<QString, QString> sales;
  // Last year's sales sum 总额 over every product of the market, not just the release's product.
  for (const common::TextRow& r :
       db.query(QStringLiteral("select 选择公司, sum(总额) from 市场订单 where 年度 = ? and 市场 = ? "
                               "and coalesce(选择公司, '') <> '' group by 选择公司"),
                {previous, market}))
    sales[r[0]] = r[1];

  const QHash<QString, int> taken = OrdersTakenInMeeting(db, year, market, product);
  // Only the codes U1 to U<CompanyCount> are visited. Advertising stored under any other company
  // code gets no picks.
  for (int i = 1; i <= ctx.CompanyCount; ++i) {
    const QString company = QStringLiteral("U") + QString::number(i);
    // Advertising 5 with unit 1 gives 3 picks; with 2 orders already taken, 1 pick is written.
    const int picks = std::max(0, PickCount(advertising.value(company), adMultiplier) - taken.value(company));
    if (picks > 0)
      db.execute(QStringLiteral("update 广告_选单次数 set 选单次数 = ? where 公司 = ? and 市场 = ?"),
                 {picks, company, market});
    if (sales.contains(company))
      db.execute(QStringLiteral("update 广告_销售排名 set 销售额 = ? where 公司 = ? and 市场 = ?"),
                 {common::LeadingNumber(sales.value(company)), company, market});
  }
  // Any other setting leaves every leader mark at '0'.
  if (leaderSetting == QStringLiteral("有")) {
    // A leader that defaulted carries the mark after its code, which names no company.
    const QString leader = orders::MarketLeaderOf(db, market, previous);
    if (!leader.isEmpty())
      db.execute(QStringLiteral("update 广告_市场老大 set 老大 = '1' where 公司 = ? and 市场 = ?"), {leader, market});
  }
}

QVector<RankingLine> RankAdvertisers(common::Database& db, const QString& year, const QString& market,
                                     const QString& product, int adMultiplier) {
  const QString p = QStringLiteral("a.") + ProductColumn(product);
  // The inner joins drop an advertiser that lacks a row in any of the four working tables for the
  // market. Leader '1' sorts before '0'.
  const QString sql =
      QStringLiteral(
          "select a.公司, %1, a.P1 + a.P2 + a.P3 + a.P4, s.销售额, c.选单次数, "
          "(select max(d.公司) from 违约情况 d where d.公司 = a.公司 and d.年度 = ? and d.市场 = a.市场), "
          "(select count(*) from 记录破产 b where b.公司 = a.公司) "
          "from 广告费 a "
          "join 广告_销售排名 s on s.公司 = a.公司 and s.市场 = a.市场 "
          "join 广告_投放时间 t on t.公司 = a.公司 and t.市场 = a.市场 "
          "join 广告_市场老大 l on l.公司 = a.公司 and l.市场 = a.市场 "
          "join 广告_选单次数 c on c.公司 = a.公司 and c.市场 = a.市场 "
          "where %1 >= ? and a.年度 = ? and a.市场 = ? "
          "order by case when exists (select 1 from 记录破产 b where b.公司 = a.公司) then 1 else 0 end, "
          "l.老大 desc, %1 desc, a.P1 + a.P2 + a.P3 + a.P4 desc, s.销售额 desc, t.广告投放次序, %2")
          .arg(p, db.dialect().companyNumber(QStringLiteral("a.公司")));
  QVector<RankingLine> lines;
  // The parameters follow the placeholders: the previous year for the default subquery, the unit
  // as the lowest product advertising, then the year and the market.
  for (const common::TextRow& r : db.query(sql, {PreviousYear(year), std::max(1, adMultiplier), year, market})) {
    RankingLine line;
    // The rank is the position in this ordered result, from 1. Bankrupt companies sort last but
    // still get a rank.
    line.rank = lines.size() + 1;
    line.company = r[0];
    line.productAds = r[1];
    line.marketAds = r[2];
    line.lastSales = r[3];
    line.picks = r[4];
    // A default row gives "有" and a bankruptcy record gives "是"; the other columns are kept as
    // read.
    line.defaulted = r[5].isEmpty() ? QString() : QStringLiteral("有");
    line.bankrupt = common::LeadingNumber(r[6]) > 0 ? QStringLiteral("是") : QString();
    line.market = market;
    lines << line;
  }
  return lines;
}

void FillSelectionPool(common::Database& db, const QString& year, const QString& market, const QString& product,
                       int turnSeconds, const QVector<RankingLine>& ranking) {
  db.execute(QStringLiteral("delete from 市场竞单池"));
  bool first = true;
  for (const RankingLine& line : ranking) {
    // A company whose picks the orders it already holds have used up waits for no turn.
    if (common::LeadingNumber(line.picks) <= 0) continue;
    // The first company written gets double time and 选中: a turn of 60 gives 120, and the rest get
    // 60. The stored rank keeps the ranking's number, so skipped companies leave gaps.
    const int time = first ? 2 * turnSeconds : turnSeconds;
    db.insertRow(QStringLiteral("市场竞单池"),
                 {line.rank, line.company, line.productAds, line.marketAds, line.lastSales, line.defaulted,
                  common::LeadingNumber(line.picks), time, first ? QStringLiteral("选中") : QString(), year, product,
                  market, time, QString(), QString(), line.bankrupt});
    first = false;
  }
}

QVector<RankingLine> PrepareRelease(common::ProgramContext& ctx, const SelectionSettings& settings, const QString& year,
                                    const Release& release) {
  common::Database& db = ctx.db();
  // Pick counts, ranking and pool are committed together. RankAdvertisers reads the rows
  // ComputePickCounts has just written in this same transaction.
  common::Transaction tx(db);
  ComputePickCounts(ctx, year, release.market, release.product, settings.adMultiplier, ctx.MarketLeaderSetting);
  const QVector<RankingLine> ranking =
      RankAdvertisers(db, year, release.market, release.product, settings.adMultiplier);
  // The turn comes from the release's stored 滚动时间, rounded, not from settings.turnSeconds.
  const int turn = static_cast<int>(std::lround(common::LeadingNumber(release.turnTime)));
  FillSelectionPool(db, year, release.market, release.product, turn, ranking);
  tx.commit();
  return ranking;
}

}  // namespace selection
