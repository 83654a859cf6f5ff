#pragma once
// The factory dialogs' data: price lines, sale terms and limit, the company's factories, the deals a
// factory allows, and the purchase, rental or deal through the engine with the operation record.
#include <QString>
#include <QStringList>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"

namespace team {

// The enabled types in rule order, and their price lines "(j) 大厂房：买价40W，租金5W/年，售价40W"
// filling lines 1.. without gaps (three lines, the unused ones empty).
QStringList EnabledFactoryTypes(const rules::RuleBook& book);
QStringList FactoryPriceLines(const rules::RuleBook& book);
QString FactorySaleTermsLine(const rules::RuleBook& book);
QString FactoryLimitLine(const common::ProgramContext& ctx);

// The buy dialog's total: the purchase price and "W" when bought, "0W" when rented.
QString FactoryTotal(const rules::RuleBook& book, const QString& type, const QString& way);

inline const QString kNoFactoryType = QStringLiteral("请选择厂房类型！");
inline const QString kNoFactoryWay = QStringLiteral("请选择厂房方式！");
inline const QString kNoFactoryDeal = QStringLiteral("请选择业务！");
inline const QString kFactorySold = QStringLiteral("厂房出售成功");

// Buys or rents through the engine with the operation record ("厂房购买"); "" or the refusal.
QString AcquireChosenFactory(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& type,
                             const QString& way);

// The company's factories in 序号 order, "厂房编号:厂房类型:厂房方式" ("2:大厂房:购买").
QStringList CompanyFactoryItems(common::ProgramContext& ctx);

// The deals of a factory item and the value its box shows: an owned factory "出售" with
// "40W/4" (price and the sale's term), a rented one "退租" and "租转买" with "0W".
struct FactoryDeals {
  QStringList deals;
  QString value;
};
FactoryDeals DealsOfFactory(const rules::RuleBook& book, const QString& item);

// The deal through the engine with the operation record ("厂房出售"); "" or the refusal.
QString DealOnFactory(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& item,
                      const QString& deal);

}  // namespace team
