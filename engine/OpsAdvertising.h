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

// The certificates a market order asks for, from 条件2 (ISO9000) and 条件3 (ISO14000): "9K" when only
// 条件2 is "1" (条件3 empty), "14K" when only 条件3 is "1" (条件2 empty), "9K+14K" when both are "1";
// "" in every other case, which asks for no certificate.
QString OrderIsoLabel(const QString& iso9000, const QString& iso14000);

// Why a company holding these certificates may not take an order with this certificate label
// ("9K", "14K", "9K+14K"); "" when nothing is missing.
QString CertificateRefusal(const QString& label, bool has9000, bool has14000);
// The same for the certificates the company holds now (its 记录研发 flags).
QString CompanyCertificateRefusal(common::Database& db, const QString& company, const QString& label);

// What a pick came to: whether the company got the order, and otherwise why not ("" when an empty
// order number only ended the turn).
struct OrderPick {
  bool taken = false;
  QString refusal;
};

// The company takes an order in its own turn: the turn ends, and the order becomes the company's.
// Only in the company's own turn (its pool row on turn, not yet answered): a pick after the turn has
// passed, or between two releases, takes nothing and is refused with "本公司的选单时间已过，未能选单！".
// The order must be free, belong to the release on turn (its market and product) and to the
// company's year, and ask for no certificate the company lacks (OrderIsoLabel); otherwise nothing is
// written (the turn goes on) and the refusal says why. An empty order number only ends the turn.
// One transaction, and each write one conditional update, so of two programs taking the same order
// exactly one gets it. Shows nothing: the caller shows the refusal once its transaction is over, so
// no box waits while the game is locked.
OrderPick PickMarketOrder(Engine& e, const QString& orderNumber);

}  // namespace engine
