/*
 * Runs the rule loaders in fixed sequences, each loader filling one member of the book. An
 * exception from one loader leaves the later loaders unrun, while the earlier members stay loaded.
 */
#include "rules/RuleBook.h"

namespace rules {

void ReloadCoachRules(common::Database& db, RuleBook& book) {
  book.ScoreRules.规则初始化(db);
  book.MaterialRules.初始化规则(db);
  book.ProductRules.规则初始化(db);
  book.FactoryRules.规则初始化(db);
  book.LineTypeRules.规则初始化(db);
  book.MarketRules.规则初始化(db);
}

void LoadCoachRules(common::Database& db, RuleBook& book) {
  // The coach load is the reload followed by KeyParameters, which is loaded last.
  ReloadCoachRules(db, book);
  book.KeyParameters.规则初始化(db);
}

void LoadTeamRules(common::Database& db, RuleBook& book) {
  book.FactoryRules.规则初始化(db);
  book.ProductRules.规则初始化(db);
  book.FinanceRules.规则初始化(db);
  book.KeyParameters.规则初始化(db);
  book.EmergencyRules.初始化规则(db);
  book.MaterialRules.初始化规则(db);
  book.ScoreRules.规则初始化(db);
  book.MarketRules.规则初始化(db);
  book.CertificationRules.规则初始化(db);
  book.LineTypeRules.规则初始化(db);
}

void LoadBotPlan(common::Database& db, RuleBook& book, int companyCount, int operatingYears) {
  // The counts pass straight through to the plan's loader.
  book.BotPlan.初始化规则(db, companyCount, operatingYears);
}

}  // namespace rules
