#pragma once
// 保存 of the rule editor: the time limits, the checks of the group on screen, its save with the
// line graph regenerated where the line types or the recipes changed, the operation record, the
// reload of coachdesk's rule objects and the confirmation.
#include <QString>

#include "ruleeditor/AssetRulesForm.h"
#include "ruleeditor/FinanceRulesForm.h"
#include "ruleeditor/MarketRulesForm.h"
#include "ruleeditor/ParameterRulesForm.h"
#include "ruleeditor/ProductRulesForm.h"

namespace common {
struct ProgramContext;
}
namespace rules {
struct RuleBook;
}

namespace ruleeditor {

// The options of the window by index; their captions tell the groups apart.
enum RuleOption {
  kLineOption = 0,
  kDepreciationOption = 1,
  kFinanceOption = 2,
  kFactoryOption = 3,
  kMarketOption = 4,
  kCertificationOption = 5,
  kProductOption = 6,
  kPurchaseOption = 7,
  kScoreOption = 8,
  kKeyParameterOption = 9,
  kRoundingOption = 10,
};
inline constexpr int kRuleOptions = 11;
QString OptionCaption(int option);

// What every frame holds.
struct RulesetForms {
  LineForm lines;
  DepreciationForm depreciation;
  FinanceForm finance;
  FactoryForm factories;
  MarketForm markets;
  CertificationForm certifications;
  ProductForm products;
  PurchaseForm purchase;
  ScoreForm score;
  KeyParameterForm keys;
  RoundingForm rounding;
};

// Every frame as the database holds it.
RulesetForms LoadRulesetForms(common::Database& db);

// The question asked before a save regenerates the graph while a company has a line.
QString LineResetQuestion();

struct SaveOutcome {
  bool saved = false;
  Refusal refusal;  // its text has been shown; the window puts the focus on its field
};

// 保存 of the group of `option` from forms (the product form as saved, empty cells "0"). Shows the
// refusal, the question and the confirmation through the context's messages. Either everything of
// the save is written (the group, the graph, the operation record) or nothing; a database failure
// raises DbError with nothing written. After a save the rule objects are reloaded and, for the key
// parameters, the settings BoardMode, HostingSetting, PenaltyMode and MarketLeaderSetting are set.
SaveOutcome SaveRuleGroup(common::ProgramContext& ctx, rules::RuleBook& book, int option, RulesetForms& forms);

}  // namespace ruleeditor
