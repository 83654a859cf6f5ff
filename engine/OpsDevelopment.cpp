/*
 * Books development investments in products, markets and ISO certificates, and marks items as
 * developed. Each kind is a Kind value rebuilt from the rule book on every call, holding its 开发类型,
 * its expense, journal and TF labels, and its ordered items with cost, needed count and 记录研发
 * column. Invest reads positional flags, drops items already invested in this quarter, checks cash
 * against their summed cost and books each one through Book in one transaction. CheckDone later
 * compares each item's count of 项目开发 rows with its needed time.
 */
#include "engine/OpsDevelopment.h"

#include <QStringList>
#include <vector>

#include "common/Database.h"
#include "common/Ledger.h"
#include "common/Numbers.h"
#include "engine/Settlements.h"
#include "statements/Getters.h"

namespace engine {
namespace {

using Item = DevelopmentItem;

// Holds one kind's fixed labels and items; the order of the items is the order of the flags Invest
// reads.
struct Kind {
  QString name;         // 开发类型
  QString expenseType;  // 记录费用.费用类型
  QString logType;      // 日志.业务类型
  QString logTF;
  bool productSummary;  // "P2产品研发投入1W" rather than "投入1W开发区域"
  std::vector<Item> items;
};

Kind Products(const rules::RuleBook& r) {
  const rules::产品规则& p = r.ProductRules;
  return {QStringLiteral("产品研发"),
          QStringLiteral("产品研发"),
          QStringLiteral("产品研发投资"),
          QStringLiteral("产品研发"),
          true,
          {{QStringLiteral("P1"), p.P1开发费用, p.P1开发周期, QStringLiteral("P1")},
           {QStringLiteral("P2"), p.P2开发费用, p.P2开发周期, QStringLiteral("P2")},
           {QStringLiteral("P3"), p.P3开发费用, p.P3开发周期, QStringLiteral("P3")},
           {QStringLiteral("P4"), p.P4开发费用, p.P4开发周期, QStringLiteral("P4")},
           {QStringLiteral("P5"), p.P5开发费用, p.P5开发周期, QStringLiteral("P5")}}};
}

// Market items are named without 市场 but their flag columns include it: 区域 writes the column 区域市场.
Kind Markets(const rules::RuleBook& r) {
  const rules::市场规则& m = r.MarketRules;
  return {QStringLiteral("市场研发"),
          QStringLiteral("市场研发"),
          QStringLiteral("市场研发投资"),
          QStringLiteral("市场开拓"),
          false,
          {{QStringLiteral("本地"), m.本地费用, m.本地时间, QStringLiteral("本地市场")},
           {QStringLiteral("区域"), m.区域费用, m.区域时间, QStringLiteral("区域市场")},
           {QStringLiteral("国内"), m.国内费用, m.国内时间, QStringLiteral("国内市场")},
           {QStringLiteral("亚洲"), m.亚洲费用, m.亚洲时间, QStringLiteral("亚洲市场")},
           {QStringLiteral("国际"), m.国际费用, m.国际时间, QStringLiteral("国际市场")}}};
}

Kind Certificates(const rules::RuleBook& r) {
  const rules::资格认证& c = r.CertificationRules;
  return {QStringLiteral("ISO认证"),
          QStringLiteral("认证研发"),
          QStringLiteral("认证研发投资"),
          QStringLiteral("相关认证"),
          false,
          {{QStringLiteral("ISO9000"), c.T29K认证费用, c.T19K认证时间, QStringLiteral("ISO9000")},
           {QStringLiteral("ISO14000"), c.T414K认证费用, c.T314K认证时间, QStringLiteral("ISO14000")}}};
}

// Writes one investment: a 项目开发 row stamped with CurrentTime as text and as a number with flag
// "0", then the cash, the expense row and the journal row; it opens no transaction itself.
void Book(Engine& e, const Kind& kind, const QString& item, double cost) {
  InsertProjectRecord(e, e.ctx.CurrentCompany, kind.name, item, e.ctx.CurrentTime,
                      common::LeadingNumber(e.ctx.CurrentTime), QStringLiteral("0"));
  common::UpdateCash(e.ctx, QStringLiteral("-"), cost);
  common::RecordExpense(e.ctx, kind.expenseType, cost, item);
  const QString amount = common::FormatNumber(cost);
  const QString summary = kind.productSummary ? item + QStringLiteral("产品研发投入") + amount + QStringLiteral("W")
                                              : QStringLiteral("投入") + amount + QStringLiteral("W开发") + item;
  common::WriteBusinessLog(e.ctx, {.业务类型 = kind.logType,
                                   .数量 = cost,
                                   .业务代号 = item,
                                   .收付类型 = QStringLiteral("付"),
                                   .摘要 = summary,
                                   .TB = QStringLiteral("C"),
                                   .TC = cost,
                                   .TF = kind.logTF});
}

// Flags are read by position: "0:1:1" for products asks for P2 and P3 only; a missing flag counts
// as no, and flags past the last item are ignored.
QString Invest(Engine& e, const Kind& kind, const QString& argument) {
  if (argument.trimmed().isEmpty()) return QString();
  const QStringList flags = argument.split(QLatin1Char(':'));
  std::vector<const Item*> chosen;
  double sum = 0;
  for (size_t k = 0; k < kind.items.size(); ++k) {
    const Item& item = kind.items[k];
    if (flags.value(static_cast<int>(k)) != QStringLiteral("1")) continue;
    // Skipping an item already invested in at this CurrentTime keeps one row per item and quarter,
    // so repeating the call books nothing twice.
    if (ProjectRecordExists(e, e.ctx.CurrentCompany, kind.name, item.name, e.ctx.CurrentTime)) continue;
    chosen.push_back(&item);
    sum += item.cost.number();
  }
  // Cash is checked against all chosen items together, so nothing is booked if the sum is more
  // than the cash; the check comes before the empty case, so with nothing chosen only a balance
  // below 0 gives the shortage text.
  if (statements::GetCash(e.db(), e.ctx.CurrentCompany) < sum) return QStringLiteral("现金数量不足，必须紧急筹资！");
  if (chosen.empty()) return QString();
  common::Transaction transaction(e.db());
  for (const Item* item : chosen) Book(e, kind, item->name, item->cost.number());
  transaction.commit();
  return QString();
}

// Worked example: an item with time 3 and three 项目开发 rows gets its column set to '1'; with two
// rows nothing changes.
void CheckDone(Engine& e, const Kind& kind) {
  for (const Item& item : kind.items) {
    const double investments = CountInvestments(e.db(), e.ctx.CurrentCompany, kind.name, item.name);
    if (investments >= item.time.number())
      // The column is one of the fixed 记录研发 names above.
      e.db().execute(QStringLiteral("update 记录研发 set %1 = '1' where 公司 = ?").arg(item.column),
                     {e.ctx.CurrentCompany});
  }
}

// Certificates is both its own case and the fallback, so any value other than Products and Markets
// gives the certificate kind.
Kind KindOf(const rules::RuleBook& r, DevelopmentKind kind) {
  switch (kind) {
    case DevelopmentKind::Products:
      return Products(r);
    case DevelopmentKind::Markets:
      return Markets(r);
    case DevelopmentKind::Certificates:
      break;
  }
  return Certificates(r);
}

}  // namespace

// The name does not depend on rule values, so a default RuleBook is enough here.
QString DevelopmentType(DevelopmentKind kind) { return KindOf(rules::RuleBook(), kind).name; }

std::vector<DevelopmentItem> DevelopmentItems(const rules::RuleBook& rules, DevelopmentKind kind) {
  return KindOf(rules, kind).items;
}

// Counts over every quarter, while ProjectRecordExists matches one 开发时间.
int CountInvestments(common::Database& db, const QString& company, const QString& developmentType,
                     const QString& item) {
  return int(common::LeadingNumber(
      db.scalar(QStringLiteral("select count(*) from 项目开发 where 公司 = ? and 开发类型 = ? and 项目名称 = ?"),
                {company, developmentType, item})));
}

QString InvestProductRnd(Engine& e, const QString& flags) { return Invest(e, Products(e.rules), flags); }
QString InvestMarketDev(Engine& e, const QString& flags) { return Invest(e, Markets(e.rules), flags); }
QString InvestIsoCert(Engine& e, const QString& flags) { return Invest(e, Certificates(e.rules), flags); }

void BookProductRnd(Engine& e, const QString& item, double cost) { Book(e, Products(e.rules), item, cost); }
void BookMarketDev(Engine& e, const QString& item, double cost) { Book(e, Markets(e.rules), item, cost); }
void BookIsoCert(Engine& e, const QString& item, double cost) { Book(e, Certificates(e.rules), item, cost); }

void InsertProjectRecord(Engine& e, const QString& company, const QString& kind, const QString& item,
                         const QString& timeText, double timeNumber, const QString& flag) {
  e.db().insertRow(QStringLiteral("项目开发"), {company, kind, item, timeText, common::FormatNumber(timeNumber), flag});
}

bool ProjectRecordExists(Engine& e, const QString& company, const QString& kind, const QString& item,
                         const QString& time) {
  return !e.db()
              .query(QStringLiteral("select 序号 from 项目开发 where 公司 = ? and 开发类型 = ? and 项目名称 = ? "
                                    "and 开发时间 = ? limit 1"),
                     {company, kind, item, time})
              .isEmpty();
}

void CheckProductsDone(Engine& e) { CheckDone(e, Products(e.rules)); }
void CheckMarketsDone(Engine& e) { CheckDone(e, Markets(e.rules)); }
void CheckIsoDone(Engine& e) { CheckDone(e, Certificates(e.rules)); }

}  // namespace engine
