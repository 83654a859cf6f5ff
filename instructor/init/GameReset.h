#pragma once
// The game reset for a new class: empties the game tables, applies the rule level to the rule book,
// stores the venue settings, writes every company's opening position and the business chain,
// offers the order file shipped for the company count, removes the orders and forecasts of what
// the rule level disabled and reloads the rule objects. The instructor's row "S1" survives.
#include <QString>
#include <QStringList>
#include <functional>

#include "common/ProgramContext.h"
#include "orders/OrderFile.h"
#include "rules/RuleBook.h"

namespace instructor {

// The four venue lists of the initialisation window, as texts.
struct VenueSettings {
  QString companyCount;  // "6".."24"
  QString years;         // "1".."9"
  QString mode;          // "教学", "创业"
  QString ruleLevel;     // "规则1", "规则2", "规则3"
};

// The venue the game was last reset for (empty texts when the key parameters have no row).
VenueSettings LoadVenueSettings(common::Database& db);

// What a rule level enables; everything else is disabled (中厂房, R5 and P5 at every level).
struct RuleLevel {
  QString name;
  QStringList materials, products, lineTypes, factories, markets;
  QString factoryLimit;  // 规则库_重要参数.厂房上限
};
// The level of that name; nullptr for any other text.
const RuleLevel* FindRuleLevel(const QString& name);
inline const QStringList kRuleLevels{QStringLiteral("规则1"), QStringLiteral("规则2"), QStringLiteral("规则3")};

// ClearGameTables: the document tables, every market order freed, the rankings, journal, rents,
// expenses, defaults, projects, penalties and the trades between companies.
void ClearGameTables(common::Database& db);
// ApplyRuleLevel: every enable flag of the five rule tables off, the level's on, and 厂房上限.
void ApplyRuleLevel(common::Database& db, const RuleLevel& level);

// The order file shipped with the program for n companies: orders/9年_n组_市场订单.csv beside it.
QString ShippedOrderFilePath(const common::ProgramContext& ctx, int companyCount);

// Imports an order file (orders, auction orders and, with the flag, the forecast) with the year
// limit ctx.OperatingYears; raises common::DbError with a description when the file cannot be read
// or a line is refused. Unset, the reset uses the market orders' importer (orders/OrderFile.h).
using OrderFileImporter = std::function<void(common::ProgramContext& ctx, const QString& path, bool withForecast)>;

inline const QString kResetQuestion = QStringLiteral("你确定要进行赛场规模重新设定吗？");
inline const QString kResetDone = QStringLiteral("企业环境创建完毕，必须继续进行初始化设置工作，重要！！！");
inline const QString kImportFailed = orders::kImportFailed;

// The whole reset with the venue settings, asking and telling through ctx.messages. Returns false
// when it was refused (an empty or unknown venue value) or not confirmed: nothing changed then.
// The reset itself (company tables, rule level, venue settings, opening position, business chain)
// is one transaction; a database failure raises common::DbError and leaves the database as it was.
// Then, outside that transaction (no question waits inside it): the order-file question and
// import, the removal of disabled orders and forecasts, the reload of the rule objects into book,
// and the closing message. Sets ctx.CurrentYear, CompanyCount, CompanyIds, OperatingYears,
// TeachingMode and TeachingRule once the reset is stored.
bool ResetGame(common::ProgramContext& ctx, rules::RuleBook& book, const VenueSettings& venue,
               const OrderFileImporter& importOrderFile = {});

// The orders, auction orders and forecasts of products and markets the rule book disables.
void RemoveDisabledOrders(common::Database& db);

}  // namespace instructor
