#pragma once
// The yearly advertising of a company and its writes in the order selection.
#include <QString>

#include "engine/Engine.h"

namespace engine {

// Places the year's advertising: five groups joined by ":" (markets 本地, 区域, 国内, 亚洲, 国际),
// each five amounts joined by "," (P1..P5), an amount being the whole part of the number it begins
// with. Pays the total in cash, stores the amounts in 广告费 and gives the company the next place in
// the order of submissions. "" when placed, else the refusal; one transaction.
QString PlaceAdvertising(Engine& e, const QString& argument);

// Whether the instructor has released this year's orders (any company's 放单标志 is "1").
bool OrdersReleased(Engine& e);

// Ends the company's turn in the order selection: 主动提交 "是" on the company's own chosen pool row.
// False when the company has no such row (its turn is over or not yet come).
bool MarkPoolSubmitted(Engine& e);

// The company takes an order in its turn: the turn ends, and the order becomes the company's if it
// is still free. Answers whether the company got the order (false for "" and for an order another
// company took first: the take is one conditional update, so of two programs taking the same order
// at once exactly one gets it). While the pool has rows, only in the company's own turn: a pick
// after the turn has passed takes nothing and shows "本公司的选单时间已过，未能选单！". One transaction.
bool PickMarketOrder(Engine& e, const QString& orderNumber);

}  // namespace engine
