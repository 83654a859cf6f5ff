/*
 * Builds the factory dialogs' texts and runs their actions. Price and term lines come from the
 * rule book's factory rules. The company's factories are read from 记录厂房 as colon-joined items, and
 * each item is split back into number, type and way to choose its deals and box value. Purchases,
 * rentals and deals all go through the engine inside RunRecorded, and each record's amount is the
 * number before "W" in the shown value.
 */
#include "team/dialogs/Factories.h"

#include "common/Database.h"
#include "common/Numbers.h"
#include "engine/OpsFactories.h"
#include "team/dialogs/RecordedAction.h"

namespace team {

namespace {
// Only these names get a price line. An enabled type with another name keeps its number j but
// leaves its line empty.
const QStringList kTypes{QStringLiteral("大厂房"), QStringLiteral("中厂房"), QStringLiteral("小厂房")};
// The money part of a value box ("40W/4" and "40W" are 40).
double AmountOf(const QString& value) { return common::LeadingNumber(value.section(QLatin1Char('W'), 0, 0)); }
// A sale's term as the lines show it: the stored "4账期" as its number of periods, "现金" as it is.
QString SaleTerm(const rules::MaybeValue& stored) {
  const QString text = stored.text();
  // Only text starting with a digit is reduced to its number, so "4账期" becomes "4". "现金" and an
  // empty value pass through unchanged.
  return !text.isEmpty() && text[0].isDigit() ? common::FormatNumber(common::LeadingNumber(text)) : text;
}
}  // namespace

QStringList EnabledFactoryTypes(const rules::RuleBook& book) {
  QStringList types;
  // Types 1..3 in rule order; disabled types are skipped, so the list may hold fewer than three.
  for (int i = 1; i <= 3; ++i)
    if (rules::IsEnabled(book.FactoryRules.厂房启用, i)) types << book.FactoryRules.厂房名称(i).text();
  return types;
}

QStringList FactoryPriceLines(const rules::RuleBook& book) {
  const rules::厂房规则& f = book.FactoryRules;
  QStringList lines{QString(), QString(), QString()};
  int j = 0;
  for (const QString& name : EnabledFactoryTypes(book)) {
    ++j;
    if (!kTypes.contains(name)) continue;
    lines[j - 1] = QStringLiteral("(%1) ").arg(j) + name + QStringLiteral("：买价") + f.厂房买价(name).text() +
                   QStringLiteral("W，租金") + f.厂房租金(name).text() + QStringLiteral("W/年，售价") +
                   f.厂房售价(name).text() + QStringLiteral("W");
  }
  return lines;
}

QString FactorySaleTermsLine(const rules::RuleBook& book) {
  // The term comes from 大厂房账期 whatever type is sold.
  return QStringLiteral("厂房可按购买价值出售，得到的是") + SaleTerm(book.FactoryRules.大厂房账期) +
         QStringLiteral("个账期的应收账款。厂房不提折旧");
}

QString FactoryLimitLine(const common::ProgramContext& ctx) {
  return QStringLiteral("* 厂房上限") + ctx.FactoryLimit + QStringLiteral("个");
}

QString FactoryTotal(const rules::RuleBook& book, const QString& type, const QString& way) {
  // Any way other than exactly "购买" gives a zero total.
  if (way != QStringLiteral("购买")) return QStringLiteral("0W");
  return book.FactoryRules.厂房买价(type).text() + QStringLiteral("W");
}

QString AcquireChosenFactory(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& type,
                             const QString& way) {
  const QString total = FactoryTotal(book, type, way);
  engine::Engine e{ctx, book};
  // A rental's "0W" records 0. The engine's last argument is 0 here.
  return RunRecorded(
      ctx, [&] { return engine::AcquireFactory(e, type, way, 0); },
      {QStringLiteral("厂房购买"), AmountOf(total), QStringLiteral("购买") + type + QStringLiteral("花费") + total});
}

QStringList CompanyFactoryItems(common::ProgramContext& ctx) {
  QStringList items;
  for (const common::TextRow& r :
       ctx.db().query(QStringLiteral("select 厂房编号, 厂房类型, 厂房方式 from 记录厂房 where 公司 = ? order by 序号"),
                      {ctx.CurrentCompany}))
    items << r.join(QLatin1Char(':'));
  return items;
}

FactoryDeals DealsOfFactory(const rules::RuleBook& book, const QString& item) {
  // Nothing selected gives no deals and an empty value.
  if (item.isEmpty()) return {};
  const QString type = item.section(QLatin1Char(':'), 1, 1);
  // Only way "购买" counts as owned; any other way gets the rented deals. "2:大厂房:购买" gives 出售 with a
  // value such as "40W/4".
  if (item.section(QLatin1Char(':'), 2, 2) == QStringLiteral("购买"))
    return {
        {QStringLiteral("出售")},
        book.FactoryRules.厂房买价(type).text() + QStringLiteral("W/") + SaleTerm(book.FactoryRules.厂房账期(type))};
  return {{QStringLiteral("退租"), QStringLiteral("租转买")}, QStringLiteral("0W")};
}

QString DealOnFactory(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& item,
                      const QString& deal) {
  const QString type = item.section(QLatin1Char(':'), 1, 1);
  // The leading number of the first field ("2" gives 2). The value is recomputed from the rules,
  // so a rented factory's "0W" records 0.
  const int number = int(common::LeadingNumber(item.section(QLatin1Char(':'), 0, 0)));
  const QString value = DealsOfFactory(book, item).value;
  engine::Engine e{ctx, book};
  // Whatever the deal, the record says the factory was sold for the value its box showed.
  return RunRecorded(ctx, [&] { return engine::FactoryDeal(e, type, deal, number); },
                     {QStringLiteral("厂房出售"), AmountOf(value), type + QStringLiteral("出售") + value});
}

}  // namespace team
