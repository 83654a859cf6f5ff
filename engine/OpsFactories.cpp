/*
 * Buys, rents, returns, converts and sells a company's factories, and books and pays their yearly
 * rents. A factory is a 记录厂房 row with its number, type, state and way (购买 or 租用), plus one 生产线记录
 * row per slot created with it; FactoryWay reads that way and SetWay changes it. AcquireFactory
 * numbers a new factory one past the highest held and creates its slots, and FactoryDeal changes
 * or removes an existing one. BookFactoryRents lists rented factories whose rent is not yet an
 * expense of the year, and PayFactoryRents pays that list and records each payment as the expense.
 */
#include "engine/OpsFactories.h"

#include "common/Database.h"
#include "common/Ledger.h"
#include "common/Numbers.h"
#include "common/PreparedAhead.h"
#include "common/TimeCounter.h"
#include "engine/OpsDelivery.h"
#include "engine/OpsManagerBubble.h"
#include "engine/Settlements.h"
#include "statements/Getters.h"

namespace engine {
namespace {

const common::PreparedAhead kClearRents(QStringLiteral("delete from 记录租金 where 公司 = ?"));
const common::PreparedAhead kReadRentedFactories(
    QStringLiteral("select 厂房编号, 厂房类型 from 记录厂房 where 公司 = ? and 厂房方式 = '租用' order by 序号"));
// Matches a 租金 expense whose 支出项目 is the factory key PayFactoryRents records, so a factory already
// paid this year gets no new rent row.
const common::PreparedAhead kReadRentBooked(QStringLiteral(
    "select 序号 from 记录费用 where 公司 = ? and 年度 = ? and 费用类型 = '租金' and 支出项目 = ? limit 1"));
const common::PreparedAhead kReadRentsOfYear(
    QStringLiteral("select 租金, 序号, 厂房 from 记录租金 where 公司 = ? and 年度 = ? order by 序号"));

using common::FormatNumber;

const QString kBought = QStringLiteral("购买");
const QString kRented = QStringLiteral("租用");
const QString kCashShort = QStringLiteral("现金数量不足，必须紧急筹资！");

// Binds integers as qlonglong for the 厂房编号 and 年度 parameters.
QVariant Whole(int64_t n) { return QVariant::fromValue<qlonglong>(n); }

// The way the company holds its factory with this number and type; "" when it holds none.
QString FactoryWay(Engine& e, const QString& type, int number) {
  return e.db().scalar(
      QStringLiteral("select 厂房方式 from 记录厂房 where 公司 = ? and 厂房编号 = ? and 厂房类型 = ? limit 1"),
      {e.ctx.CurrentCompany, Whole(number), type});
}

void SetWay(Engine& e, int number, const QString& way) {
  e.db().execute(QStringLiteral("update 记录厂房 set 厂房方式 = ? where 公司 = ? and 厂房编号 = ?"),
                 {way, e.ctx.CurrentCompany, Whole(number)});
}

}  // namespace

// An empty type gives "" with nothing done; otherwise the way must be 购买 or 租用 and the type must
// have a capacity rule.
QString AcquireFactory(Engine& e, const QString& type, const QString& way, int quiet) {
  if (type.isEmpty()) return QString();
  const rules::厂房规则& rules = e.rules.FactoryRules;
  if ((way != kBought && way != kRented) || rules.厂房容量(type).isEmpty())
    return QStringLiteral("厂房类型或方式不正确");
  double price = 0;
  // Only a purchase costs money up front; a rented factory keeps price 0, so the cash update and
  // journal below carry 0.
  if (way == kBought) {
    price = rules.厂房买价(type).number();
    if (statements::GetCash(e.db(), e.ctx.CurrentCompany) < price) return kCashShort;
  }
  const common::TextRows held = e.db().query(
      QStringLiteral("select count(*), max(厂房编号) from 记录厂房 where 公司 = ?"), {e.ctx.CurrentCompany});
  const double count = common::LeadingNumber(held.value(0).value(0));
  // Numbering follows the highest number held, not the count: with factories 1 and 3 left, the
  // next one is 4.
  const int64_t number = static_cast<int64_t>(common::LeadingNumber(held.value(0).value(1))) + 1;
  if (count >= common::LeadingNumber(e.ctx.FactoryLimit))
    return QStringLiteral("厂房数量不能超过[") + e.ctx.FactoryLimit + QStringLiteral("]");

  common::Transaction transaction(e.db());
  e.db().insertRow(QStringLiteral("记录厂房"),
                   {e.ctx.CurrentCompany, Whole(number), type, QStringLiteral("在用"), way});
  // Worked example: capacity 4 creates slots 1 to 4, each with status 910 and the factory number
  // as text, the form 退租 matches when it counts lines and deletes slots.
  const int64_t slotCount = static_cast<int64_t>(common::RoundHalfEven(rules.厂房容量(type).number()));
  for (int64_t slot = 1; slot <= slotCount; ++slot)
    e.db().insertRow(QStringLiteral("生产线记录"), {e.ctx.CurrentCompany, Whole(slot), QStringLiteral("910"), 0,
                                                    QStringLiteral("Y"), 0, QString::number(number)});
  common::UpdateCash(e.ctx, QStringLiteral("-"), price);
  // 数量 is numeric: one factory.
  common::WriteBusinessLog(e.ctx, {.业务类型 = way + QStringLiteral("厂房"),
                                   .数量 = 1,
                                   .业务代号 = type,
                                   .收付类型 = QStringLiteral("付"),
                                   .摘要 = way + type,
                                   .TB = QStringLiteral("C"),
                                   .TC = price,
                                   .TD = QStringLiteral("在用"),
                                   .TE = way,
                                   .TF = way + QStringLiteral("厂房")});
  transaction.commit();
  // quiet 0 shows the finance bubble after commit; any other value skips it.
  if (quiet == 0)
    ShowManagerBubble(e, QStringLiteral("财务"),
                      QStringLiteral("花费") + FormatNumber(price) + QStringLiteral("W") + way + type);
  return QString();
}

QString FactoryDeal(Engine& e, const QString& type, const QString& deal, int number) {
  const QString refusal =
      QStringLiteral("没有可以") + deal + QStringLiteral("的") + QString::number(number) + QStringLiteral("号") + type;
  // Empty when the company holds no such factory, which fails every way check below and gives the
  // refusal.
  const QString way = FactoryWay(e, type, number);
  const rules::厂房规则& rules = e.rules.FactoryRules;

  if (deal == QStringLiteral("退租")) {
    // Returning needs a rented factory with no slot at a status other than 910; then the factory
    // and slot rows are deleted together.
    if (way != kRented) return refusal;
    const double lines = common::LeadingNumber(e.db().scalar(
        QStringLiteral("select count(*) from 生产线记录 where 公司 = ? and 厂房编号 = ? and 生产线状态 <> '910'"),
        {e.ctx.CurrentCompany, QString::number(number)}));
    if (lines > 0) return QStringLiteral("厂房内有生产线，不能退租");
    common::Transaction transaction(e.db());
    e.db().execute(QStringLiteral("delete from 记录厂房 where 公司 = ? and 厂房编号 = ?"),
                   {e.ctx.CurrentCompany, Whole(number)});
    // Slots are matched by the number as text, the form AcquireFactory wrote them in.
    e.db().execute(QStringLiteral("delete from 生产线记录 where 公司 = ? and 厂房编号 = ?"),
                   {e.ctx.CurrentCompany, QString::number(number)});
    common::WriteBusinessLog(e.ctx, {.业务类型 = QStringLiteral("厂房退租"),
                                     .数量 = number,
                                     .业务代号 = type,
                                     .摘要 = type + QStringLiteral("退租"),
                                     .TB = QStringLiteral("Y"),
                                     .TC = 0,
                                     .TD = QStringLiteral("0"),
                                     .TF = QStringLiteral("退租厂房")});
    transaction.commit();
  } else if (deal == QStringLiteral("租转买")) {
    if (way != kRented) return refusal;
    const double price = rules.厂房买价(type).number();
    common::Transaction transaction(e.db());
    if (statements::GetCash(e.db(), e.ctx.CurrentCompany) < price) return kCashShort;
    // Converting keeps the number and the slots, changes only the way and pays the purchase price.
    SetWay(e, number, kBought);
    common::UpdateCash(e.ctx, QStringLiteral("-"), price);
    common::WriteBusinessLog(e.ctx, {.业务类型 = QStringLiteral("租转买厂房"),
                                     .数量 = 1,
                                     .业务代号 = type,
                                     .收付类型 = QStringLiteral("付"),
                                     .摘要 = QStringLiteral("租转买") + type,
                                     .TB = QStringLiteral("C"),
                                     .TC = price,
                                     .TD = QStringLiteral("在用"),
                                     .TE = QStringLiteral("租转买"),
                                     .TF = QStringLiteral("租转买厂房")});
    transaction.commit();
    ShowManagerBubble(e, QStringLiteral("财务"),
                      QStringLiteral("花费") + FormatNumber(price) + QStringLiteral("W租转买") + type);
  } else if (deal == QStringLiteral("出售")) {
    // Only a bought factory can be sold; it is then set to 租用, so the company keeps it as a rented
    // factory and BookFactoryRents charges rent for it.
    if (way != kBought) return refusal;
    const QString term = rules.厂房账期(type).text();
    const double price = rules.厂房售价(type).number();
    const QString amount = FormatNumber(price);
    common::Transaction transaction(e.db());
    SetWay(e, number, kRented);
    // A 厂房账期 of 现金 pays at once; any other text becomes a receivable due that many quarters later
    // with no order number.
    if (term == QStringLiteral("现金")) {
      common::UpdateCash(e.ctx, QStringLiteral("+"), price);
      common::WriteBusinessLog(e.ctx, {.业务类型 = QStringLiteral("厂房出售"),
                                       .数量 = price,
                                       .业务代号 = type,
                                       .收付类型 = QStringLiteral("收"),
                                       .摘要 = type + QStringLiteral("出售，获得") + amount + QStringLiteral("现金"),
                                       .TB = QStringLiteral("Y"),
                                       .TC = price,
                                       .TF = QStringLiteral("出售厂房")});
    } else {
      AddReceivable(e, amount, FormatNumber(common::LeadingNumber(term)), QString());
      // TD pads the number to two digits: factory 3 gives 厂房出售03.
      common::WriteBusinessLog(
          e.ctx, {.业务类型 = QStringLiteral("厂房出售"),
                  .数量 = price,
                  .业务代号 = type,
                  .摘要 = type + QStringLiteral("出售，获得") + amount + QStringLiteral("W应收账款"),
                  .TB = QStringLiteral("Y"),
                  .TC = price,
                  .TD = QStringLiteral("厂房出售") + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')),
                  .TF = QStringLiteral("出售厂房")});
    }
    transaction.commit();
  }
  // Any other deal text changes nothing and also answers "".
  return QString();
}

// Clearing first makes the rows a fresh list: one row per rented factory whose rent this year is
// not yet an expense, stamped with the current quarter, year and time.
void BookFactoryRents(Engine& e) {
  const int64_t year = common::YearOfTime(e.ctx.CurrentTime);
  e.db().execute(kClearRents, {e.ctx.CurrentCompany});
  const common::TextRows rented = e.db().query(kReadRentedFactories, {e.ctx.CurrentCompany});
  for (const common::TextRow& factory : rented) {
    // The key joins number and type, e.g. factory 2 of type T gives "2T"; it goes into the 厂房
    // column here and becomes the 支出项目 that PayFactoryRents records.
    const QString key = factory.value(0) + factory.value(1);
    const bool paid = !e.db().query(kReadRentBooked, {e.ctx.CurrentCompany, Whole(year), key}).isEmpty();
    if (paid) continue;
    e.db().insertRow(
        QStringLiteral("记录租金"),
        {e.ctx.CurrentCompany, key, FormatNumber(e.rules.FactoryRules.厂房租金(factory.value(1)).number()),
         QString::number(common::QuarterOfTime(e.ctx.CurrentTime)), QString::number(year), e.ctx.CurrentTime});
  }
}

// Pays every rent row of the current year in 序号 order, each with its cash, journal and expense
// row; that expense is what stops BookFactoryRents from adding the factory again within the year.
void PayFactoryRents(Engine& e) {
  const common::TextRows rents =
      e.db().query(kReadRentsOfYear, {e.ctx.CurrentCompany, QString::number(common::YearOfTime(e.ctx.CurrentTime))});
  for (const common::TextRow& rent : rents) {
    const double amount = common::LeadingNumber(rent.value(0));
    const QString& factory = rent.value(2);
    common::UpdateCash(e.ctx, QStringLiteral("-"), amount);
    common::WriteBusinessLog(e.ctx, {.业务类型 = QStringLiteral("厂房租金"),
                                     .数量 = amount,
                                     .业务代号 = rent.value(1),
                                     .收付类型 = QStringLiteral("付"),
                                     .摘要 = QStringLiteral("支付") + factory + QStringLiteral("租金") +
                                             FormatNumber(amount) + QStringLiteral("W"),
                                     .TB = QStringLiteral("C"),
                                     .TC = amount,
                                     .TD = factory,
                                     .TF = QStringLiteral("出售厂房")});
    common::RecordExpense(e.ctx, QStringLiteral("租金"), amount, factory);
  }
}

}  // namespace engine
