/*
 * Carries out 保存 for one rule group. The time limits come first, then the group's own checks, then
 * a question when the graph must be rebuilt while lines are in use. The group's writes, the graph
 * regeneration and the operation record then share one transaction. Only after the commit are the
 * context settings updated, the coach rules reloaded and the confirmation shown. The graph is
 * regenerated only for the line and product groups, and only when the enabled types' graph fields
 * or the recipes differ from what is stored.
 */
#include "ruleeditor/RulesetSave.h"

#include <algorithm>

#include "common/Database.h"
#include "common/OperationLog.h"
#include "common/ProgramContext.h"
#include "rules/LineGraph.h"
#include "rules/RuleBook.h"

namespace ruleeditor {

namespace {

// Captions indexed by RuleOption; the confirmation shows them.
const char* const kCaptions[kRuleOptions] = {"生产线规则", "折旧规则",     "融资规则", "厂房规则",
                                             "市场规则",   "认证规则",     "产品规则", "采购规则",
                                             "加减分规则", "其他重要参数", "取整规则"};

// The enabled types, by number, with what the graph takes of them.
QVector<rules::LineTypeInput> GraphTypes(QVector<rules::LineTypeInput> types) {
  // Disabled types are dropped and the rest sorted by number; the sort is stable, so equal numbers
  // keep their input order. The comparison therefore ignores disabled types and row order.
  types.erase(std::remove_if(types.begin(), types.end(), [](const rules::LineTypeInput& t) { return !t.enabled; }),
              types.end());
  std::stable_sort(types.begin(), types.end(),
                   [](const rules::LineTypeInput& a, const rules::LineTypeInput& b) { return a.number < b.number; });
  return types;
}

bool SameGraphInputs(const QVector<rules::LineTypeInput>& before, const QVector<rules::LineTypeInput>& after) {
  const QVector<rules::LineTypeInput> a = GraphTypes(before), b = GraphTypes(after);
  if (a.size() != b.size()) return false;
  for (int i = 0; i < a.size(); ++i)
    if (a[i].number != b[i].number || a[i].name != b[i].name || a[i].price != b[i].price ||
        a[i].installPeriods != b[i].installPeriods || a[i].productionPeriods != b[i].productionPeriods ||
        a[i].changeoverPeriods != b[i].changeoverPeriods || a[i].changeoverFee != b[i].changeoverFee)
      return false;
  return true;
}

bool LinesInUse(common::Database& db) {
  // A line whose 生产线状态 is anything other than '910' counts as in use.
  return db.scalar(QStringLiteral("select count(*) from 生产线记录 where 生产线状态 <> '910'")).toInt() > 0;
}

SaveOutcome Refused(common::ProgramContext& ctx, const Refusal& refusal) {
  // The refusal is shown with its own icon, which is None unless a check set it.
  ctx.messages->show(refusal.text, refusal.icon);
  return {false, refusal};
}

}  // namespace

QString OptionCaption(int option) {
  return option >= 0 && option < kRuleOptions ? QString::fromUtf8(kCaptions[option]) : QString();
}

RulesetForms LoadRulesetForms(common::Database& db) {
  RulesetForms forms;
  forms.lines = LoadLineForm(db);
  forms.depreciation = LoadDepreciationForm(db);
  forms.finance = LoadFinanceForm(db);
  forms.factories = LoadFactoryForm(db);
  forms.markets = LoadMarketForm(db);
  forms.certifications = LoadCertificationForm(db);
  forms.products = LoadProductForm(db);
  forms.purchase = LoadPurchaseForm(db);
  forms.score = LoadScoreForm(db);
  forms.keys = LoadKeyParameterForm(db);
  forms.rounding = LoadRoundingForm(db);
  return forms;
}

QString LineResetQuestion() {
  return QStringLiteral("保存将重新生成生产线规则，所有企业的生产线都将被清空（恢复为空置），确定要保存吗？");
}

SaveOutcome SaveRuleGroup(common::ProgramContext& ctx, rules::RuleBook& book, int option, RulesetForms& forms) {
  common::Database& db = ctx.db();
  // The key form's time limits are checked on every save, whatever the group, so an over-limit key
  // box blocks saving any group.
  if (const Refusal limits = CheckTimeLimits(forms.keys); limits.refused()) return Refused(ctx, limits);

  // The group's own checks, and whether its save changes what the line graph is built from.
  Refusal refusal;
  bool regenerate = false;
  switch (option) {
    case kLineOption:
      // The line check is given the number of stored recipes.
      refusal = CheckLineForm(forms.lines, rules::ReadRecipes(db).size());
      // A regeneration is needed only when the check passed and the enabled types, sorted by
      // number, differ in a graph field from the stored ones.
      regenerate = !refusal.refused() && !SameGraphInputs(rules::ReadLineTypes(db), FormLineTypes(forms.lines));
      break;
    case kDepreciationOption:
      refusal = CheckDepreciationForm(forms.depreciation);
      break;
    case kFinanceOption:
      refusal = CheckFinanceForm(forms.finance);
      break;
    case kFactoryOption:
      refusal = CheckFactoryForm(forms.factories);
      break;
    case kMarketOption:
      refusal = CheckMarketForm(forms.markets);
      break;
    case kCertificationOption:
      refusal = CheckCertificationForm(forms.certifications);
      break;
    case kProductOption:
      refusal = CheckProductForm(forms.products);
      if (!refusal.refused()) {
        // The graph rules are checked against the stored line types and the form's product count;
        // a non-empty text becomes a refusal with no field.
        refusal.text = rules::CheckLineGraphRules(rules::ReadLineTypes(db), forms.products.rows.size());
        // The form's recipes are compared as text lists with the stored ones.
        regenerate = !refusal.refused() && rules::ReadRecipes(db) != FormRecipes(forms.products);
      }
      break;
    case kPurchaseOption:
      refusal = CheckPurchaseForm(forms.purchase);
      break;
    case kScoreOption:
      refusal = CheckScoreForm(forms.score);
      break;
    case kKeyParameterOption:
      refusal = CheckKeyParameterForm(forms.keys);
      break;
    case kRoundingOption:
      // No check runs for the rounding modes.
      break;
    default:
      // An unknown option returns an unsaved outcome with an empty refusal and shows nothing.
      return {};
  }
  if (refusal.refused()) return Refused(ctx, refusal);
  // Declining the question returns before any write, with an empty refusal.
  if (regenerate && LinesInUse(db) && !ctx.messages->ask(LineResetQuestion())) return {};

  {
    // The group's save, the regeneration and the operation record all run inside this transaction,
    // including savers that open a transaction of their own.
    common::Transaction transaction(db);
    switch (option) {
      case kLineOption:
        SaveLineForm(db, forms.lines);
        break;
      case kDepreciationOption:
        SaveDepreciationForm(db, forms.depreciation);
        break;
      case kFinanceOption:
        SaveFinanceForm(db, forms.finance);
        break;
      case kFactoryOption:
        SaveFactoryForm(db, forms.factories);
        break;
      case kMarketOption:
        SaveMarketForm(db, forms.markets);
        break;
      case kCertificationOption:
        SaveCertificationForm(db, forms.certifications);
        break;
      case kProductOption:
        SaveProductForm(db, forms.products);
        break;
      case kPurchaseOption:
        SavePurchaseForm(db, forms.purchase);
        break;
      case kScoreOption:
        SaveScoreForm(db, forms.score);
        break;
      case kKeyParameterOption:
        SaveKeyParameterForm(db, forms.keys);
        break;
      case kRoundingOption:
        SaveRoundingForm(db, forms.rounding);
        break;
    }
    if (regenerate) {
      // The line types are read again after the save, so the graph is built from what was just
      // written.
      const QString reason = rules::GenerateLineGraph(db, rules::ReadLineTypes(db));
      if (!reason.isEmpty()) {  // checked above; nothing stays written
        Refusal graph;
        graph.text = reason;
        // Returning here leaves the transaction uncommitted.
        return Refused(ctx, graph);
      }
    }
    common::RecordInstructorOperation(ctx, QStringLiteral("规则及参数设置"), 0, QStringLiteral("规则及参数设置成功"));
    transaction.commit();
  }
  if (option == kKeyParameterOption) {
    // List indices 3, 5, 6 and 1 are 盘面模式, 托管设置, 扣分模式 and 市场老大 in KeyListColumns(); 托管设置 is taken
    // from the form although this save does not write it.
    ctx.BoardMode = forms.keys.lists[3];
    ctx.HostingSetting = forms.keys.lists[5];
    ctx.PenaltyMode = forms.keys.lists[6];
    ctx.MarketLeaderSetting = forms.keys.lists[1];
  }
  // The reload runs after the commit for every group, so the coach rules follow the stored tables.
  rules::ReloadCoachRules(db, book);
  ctx.messages->show(QStringLiteral("《") + OptionCaption(option) + QStringLiteral("》 保存完毕"),
                     platform::Icon::Information);
  return {true, {}};
}

}  // namespace ruleeditor
