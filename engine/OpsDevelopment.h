#pragma once
// Development investments: products P1..P5 ("产品研发"), the five markets ("市场研发") and the two
// ISO certificates ("ISO认证"). One investment per item and quarter is one 项目开发 row; an item
// counts as developed (its 记录研发 flag "1") once a completion check finds as many investments as
// the rule book's time for it.
#include <QString>
#include <vector>

#include "engine/Engine.h"

namespace engine {

// One item of a development kind: its 项目名称, the cost of one investment, the investments it needs
// and its 记录研发 flag column.
struct DevelopmentItem {
  QString name;
  rules::MaybeValue cost;
  rules::MaybeValue time;
  QString column;
};
enum class DevelopmentKind { Products, Markets, Certificates };
// The kind's 开发类型 ("产品研发", "市场研发", "ISO认证") and its items in their order.
QString DevelopmentType(DevelopmentKind kind);
std::vector<DevelopmentItem> DevelopmentItems(const rules::RuleBook& rules, DevelopmentKind kind);
// How many 项目开发 rows of the kind the company has for the item, over all quarters.
int CountInvestments(common::Database& db, const QString& company, const QString& developmentType, const QString& item);

// Flags joined by ":" in the order P1..P5 / 本地, 区域, 国内, 亚洲, 国际 / ISO9000, ISO14000; a flag
// of exactly "1" asks for an investment in its item, skipped when the item was already invested in
// at CurrentTime. Answer "" (also for an empty argument) or "现金数量不足，必须紧急筹资！" when the
// cash does not cover all asked items together; then nothing is booked. One transaction.
QString InvestProductRnd(Engine& e, const QString& flags);
QString InvestMarketDev(Engine& e, const QString& flags);
QString InvestIsoCert(Engine& e, const QString& flags);

// One investment booked: the 项目开发 row, the cash, the expense row and the journal row.
void BookProductRnd(Engine& e, const QString& item, double cost);
void BookMarketDev(Engine& e, const QString& item, double cost);
void BookIsoCert(Engine& e, const QString& item, double cost);

// One 项目开发 row: 公司, 开发类型, 项目名称, 开发时间, 投资时间, 备用标志.
void InsertProjectRecord(Engine& e, const QString& company, const QString& kind, const QString& item,
                         const QString& timeText, double timeNumber, const QString& flag);
// Whether the company has invested in the item at that quarter counter.
bool ProjectRecordExists(Engine& e, const QString& company, const QString& kind, const QString& item,
                         const QString& time);

}  // namespace engine
