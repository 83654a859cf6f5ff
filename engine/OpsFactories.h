#pragma once
// Factories ("大厂房", "中厂房", "小厂房"), bought ("购买") or rented ("租用"), each with its empty
// line slots; the deals on a factory; and the yearly rent of the rented ones, listed in 记录租金 and
// paid once a game year (a 记录费用 rent row under the factory's key marks it paid).
#include <QString>

#include "engine/Engine.h"

namespace engine {

// Acquires a factory of the type, bought or rented, with its empty slots, numbered one above the
// company's largest factory number. "" when done (and for an empty type), else the refusal:
// "现金数量不足，必须紧急筹资！" (buying with less cash than the price), "厂房数量不能超过[" FactoryLimit
// "]", or "厂房类型或方式不正确" for a type or way the rule book does not know. quiet 0 shows the finance
// manager's bubble. One transaction.
QString AcquireFactory(Engine& e, const QString& type, const QString& way, int quiet);

// A deal on the company's factory with this 厂房编号 and type: "退租" ends a lease (refused with
// "厂房内有生产线，不能退租" while a slot holds a line), "租转买" buys the rented factory, "出售" sells a
// bought one, which stays in use as a rented factory. Refused with "没有可以" deal "的" number "号" type
// when the company holds no such factory in the way the deal needs; another deal word does nothing.
// "" when done. One transaction.
QString FactoryDeal(Engine& e, const QString& type, const QString& deal, int number);

}  // namespace engine
