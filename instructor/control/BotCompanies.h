#pragma once
// Which companies the computer is to run (人机标志): listed in 序号 order and saved one company at a
// time through the rule object's writer. Nothing in the system runs a computer company yet.
#include <QString>
#include <QVector>

namespace common {
class Database;
}
namespace rules {
struct RuleBook;
}

namespace instructor {

struct BotCompany {
  QString company;
  bool computerRun = false;
};

QVector<BotCompany> LoadBotCompanies(common::Database& db);
// Saves every flag in one transaction and reads them into the rule object again.
void SaveBotCompanies(common::Database& db, rules::RuleBook& book, const QVector<BotCompany>& companies);

}  // namespace instructor
