#pragma once
// The team's yearly advertising: the amounts of this year as a grid of markets by products, the
// lock state of the window, the check of typed amounts, the advertising text and its submission
// (a re-submission pays its fee and takes the earlier advertising back first).
#include <QString>
#include <QStringList>
#include <array>

#include "engine/Engine.h"

namespace team {

inline const QString kAdsReleased = QStringLiteral("本年度已经放单，广告费不能更改！");
inline const QString kAdsClosed = QStringLiteral("本年度投放完毕！");
inline const QString kAdsChangeable = QStringLiteral("本年度投放完毕，在放单前可以更改！");

// Cells of the five markets (本地, 区域, 国内, 亚洲, 国际) by P1..P5, as typed ("" stands for 0).
using AdCells = std::array<std::array<QString, 5>, 5>;

struct AdvertisingForm {
  QString company;                     // Label4
  QString year;                        // Label3
  QString notice;                      // Label10: the state message, "" when open
  bool locked = false;                 // no cell can be typed into and 提交 is disabled
  std::array<QString, 5> marketNames;  // column 0 of rows 1..5
  AdCells amounts;                     // stored amounts; 0 shows as ""
  std::array<bool, 5> marketShown{};   // developed markets
  std::array<bool, 5> productShown{};  // products the rule book enables
};

AdvertisingForm LoadAdvertising(engine::Engine& e);

// The refusal of the first offending cell, market by market and P1 to P5, hidden cells included:
// "输入的广告费必须是数字" or "输入的广告费必须大于零"; "" when every cell passes.
QString CheckAdCells(const AdCells& cells);

// Five groups joined by ":", one per market, each the whole parts of P1..P5 joined by ","; a hidden
// market sends "0,0,0,0,0".
QString AdvertisingText(const AdCells& cells, const std::array<bool, 5>& marketShown);
bool IsZeroAdvertising(const QString& text);

// Submits the text, as one transaction with the lock checked again: released orders, or a
// submission already made while re-submission is not allowed, refuse. A re-submission first pays
// its fee (广告重投收费) and takes back this year's earlier advertising; when the placement is refused
// (cash short after refund and fee) everything stays as it was. "" when placed, else the refusal.
QString SubmitAdvertising(engine::Engine& e, const QString& text);

}  // namespace team
