#pragma once
// The rule objects of one running program, one instance of each rule class, with the names the
// programs know them by. A program keeps its RuleBook beside its ProgramContext; the objects are
// empty until a load sequence below fills them, and only read between loads. coachdesk uses eight
// of them (no 融资规则, 紧急采购, 资格认证), teamdesk ten (no 人机规则).
#include "common/Database.h"
#include "rules/BotPlan.h"
#include "rules/CertificationRules.h"
#include "rules/EmergencyRules.h"
#include "rules/FactoryRules.h"
#include "rules/FinanceRules.h"
#include "rules/KeyParameters.h"
#include "rules/LineTypeRules.h"
#include "rules/MarketRules.h"
#include "rules/MaterialRules.h"
#include "rules/ProductRules.h"
#include "rules/ScoreRules.h"

namespace rules {

struct RuleBook {
  产品规则 ProductRules;
  厂房规则 FactoryRules;
  原材料规则 MaterialRules;
  分数规则 ScoreRules;
  重要参数 KeyParameters;
  融资规则 FinanceRules;
  生产线规则 LineTypeRules;
  市场规则 MarketRules;
  人机规则 BotPlan;
  紧急采购 EmergencyRules;
  资格认证 CertificationRules;
};

// Each sequence runs its loaders one after another; an error (DbError, or RuleError for a line
// value outside 16 bits) stops it and goes to the caller, the loaders after it not run.

// coachdesk's main window, when it loads: 分数规则, 原材料规则, 产品规则, 厂房规则, 生产线规则,
// 市场规则, 重要参数.
void LoadCoachRules(common::Database& db, RuleBook& book);

// coachdesk after every successful save of the rule editor and at the end of a game
// initialisation: the same six without 重要参数 (KeyParameters keeps the load of the program's start).
void ReloadCoachRules(common::Database& db, RuleBook& book);

// teamdesk's main window, when it loads: 厂房规则, 产品规则, 融资规则, 重要参数, 紧急采购,
// 原材料规则, 分数规则, 市场规则, 资格认证, 生产线规则.
void LoadTeamRules(common::Database& db, RuleBook& book);

// The instructor's login, once the connection is open and before the main window: the
// computer-opponent plan with the company count and game years the login has just read.
void LoadBotPlan(common::Database& db, RuleBook& book, int companyCount, int operatingYears);

}  // namespace rules
