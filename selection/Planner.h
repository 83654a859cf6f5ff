#pragma once
// The instructor's planning of the year's order selection: which releases (market and product) the
// year has and in which order (市场竞单秩序), and for each release who takes part, in which order
// and with how many picks, written into the selection pool (市场竞单池) that the turn server runs.
#include <QHash>
#include <QString>
#include <QVector>

namespace common {
class Database;
struct ProgramContext;
}  // namespace common

namespace selection {

// The settings the selection windows read when they open (规则库_重要参数). They are also kept in
// the context: SelectionTime, SelectionInterval, SelectionConcurrency (选单同选数: read and kept, it
// changes nothing: releases run one at a time), AdMultiplier, CompanyCount.
struct SelectionSettings {
  int turnSeconds = 60;     // 选单时间: T, the seconds of one turn
  int intervalSeconds = 5;  // 选单间隔时间: seconds between the release control's checks (at least 1)
  int adMultiplier = 1;     // 广告投放倍数: the advertising unit (at least 1)
};
SelectionSettings ReadSelectionSettings(common::ProgramContext& ctx);

// One release of the sequence as stored.
struct Release {
  int position = 0;  // 序号, from 1
  QString product;
  QString market;
  QString turnTime;  // 滚动时间
};

// Rewrites 市场竞单秩序 for the working year: markets 本地..国际, within each P1..P4, a release for
// every pair that some company advertised above 0 (P5 takes no part in the selection). Returns the
// releases written.
QVector<Release> BuildSelectionSequence(common::Database& db, const QString& year, int turnSeconds);
// The stored sequence, by 序号.
QVector<Release> ReadSelectionSequence(common::Database& db);

// The picks of a company with this much advertising for a product in a market: k = the whole units
// of the advertising unit m in it, picks = k / 2 rounded up; 0 (not ranked) below one unit.
int PickCount(double advertising, int adMultiplier);

// A line of the ranking of a release.
struct RankingLine {
  int rank = 0;
  QString company;
  QString productAds;  // advertising for the release's product in its market
  QString marketAds;   // P1..P4 in its market
  QString lastSales;   // orders of the market in the previous year
  QString defaulted;   // "有" when it defaulted in the market in the previous year
  QString bankrupt;    // "是" when the instructor marked it bankrupt
  QString picks;
  QString market;
};

// The orders each company already took in the year's meeting for this market and product (auction
// orders left out): a release rebuilt after the meeting was broken off (the instructor's program
// ended, the turn server was closed) counts them against the company's picks.
QHash<QString, int> OrdersTakenInMeeting(common::Database& db, const QString& year, const QString& market,
                                         const QString& product);

// Rewrites the working tables 广告_选单次数, 广告_销售排名 and 广告_市场老大 for a release.
// leaderSetting: 市场老大 ("有": last year's leader of the market is ranked first). A company's picks
// are those of its advertising less the orders it already took in the meeting (never below 0).
void ComputePickCounts(common::ProgramContext& ctx, const QString& year, const QString& market, const QString& product,
                       int adMultiplier, const QString& leaderSetting);

// The advertisers of a release with at least one advertising unit, in ranking order: companies
// not marked bankrupt first; then last year's market leader; more advertising for the product;
// more for P1..P4 in the market; larger sales in the market last year; earlier advertising
// submission; and finally the company number.
QVector<RankingLine> RankAdvertisers(common::Database& db, const QString& year, const QString& market,
                                     const QString& product, int adMultiplier);

// Rewrites the pool from the ranking: the first company with picks left is on turn with
// 2 × turnSeconds, the others wait with turnSeconds; a company without picks left is left out.
void FillSelectionPool(common::Database& db, const QString& year, const QString& market, const QString& product,
                       int turnSeconds, const QVector<RankingLine>& ranking);

// Prepares release `release` (its pick counts, ranking and pool) in one transaction and returns
// its ranking.
QVector<RankingLine> PrepareRelease(common::ProgramContext& ctx, const SelectionSettings& settings, const QString& year,
                                    const Release& release);

}  // namespace selection
