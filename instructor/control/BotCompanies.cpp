/*
 * Reads and writes the 人机标志 flags: a stored "1" means computer-run, and any other value means not.
 */
#include "instructor/control/BotCompanies.h"

#include "common/Database.h"
#include "rules/RuleBook.h"

namespace instructor {

QVector<BotCompany> LoadBotCompanies(common::Database& db) {
  QVector<BotCompany> companies;
  for (const common::TextRow& row : db.query(QStringLiteral("select 公司, 标志 from 人机标志 order by 序号")))
    companies.push_back({row.value(0), row.value(1) == QLatin1String("1")});
  return companies;
}

void SaveBotCompanies(common::Database& db, rules::RuleBook& book, const QVector<BotCompany>& companies) {
  common::Transaction tx(db);
  for (const BotCompany& c : companies)
    book.BotPlan.人机标志保存(db, c.company, c.computerRun ? QStringLiteral("1") : QStringLiteral("0"));
  tx.commit();
  // Runs after the commit, so the rule object is refilled from the flags just saved.
  book.BotPlan.初始化标志(db);
}

}  // namespace instructor
