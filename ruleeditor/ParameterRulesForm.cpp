/*
 * Loads, checks and saves the three single-row frames. Each load reads one row through
 * FirstTextRow, each check keeps the first refusal in FieldChecks, and each save collects column
 * assignments and runs them as one update. Score weights and the sixteen key numbers are addressed
 * by column position, taken from the schema through LeadingColumns. The key lists and rounding
 * modes are addressed by the names listed here. CheckTimeLimits reads the raw key texts apart from
 * CheckKeyParameterForm, so a box can pass one check and fail the other.
 */
#include "ruleeditor/ParameterRulesForm.h"

#include "common/Database.h"
#include "common/Numbers.h"
#include "ruleeditor/SingleRow.h"

namespace ruleeditor {

namespace {

// Captions by U参数 index, in the column order LeadingColumns gives for 规则库_重要参数; refusal texts name
// a box by its caption.
const char* const kKeyCaptions[kKeyNumbers] = {"违约扣款率",   "所得税率",     "股东资本",     "管理费用",
                                               "选单时间",     "选单间隔时间", "竞拍时间",     "竞拍同拍数",
                                               "情报中心收费", "自动报表收费", "可视盘面收费", "强行平账收费",
                                               "流程仿真收费", "广告重投收费", "回退业务收费", "竞拍费用"};
// Index of 托管设置 in KeyListColumns(); SaveKeyParameterForm skips this index and ReadHostingSetting
// reads the stored value back.
constexpr int kHostingList = 5;  // 托管设置: shown, never written by this frame
// What U参数(k) may hold: rates, capital and fees not below 0; the four times and counts of the
// selection and the auction at least 1 (a zero would stop the release timer or the auction round,
// or auction nothing).
constexpr NumberKind kKeyKinds[kKeyNumbers] = {
    NumberKind::NotNegative, NumberKind::NotNegative, NumberKind::NotNegative, NumberKind::NotNegative,
    NumberKind::AtLeastOne,  NumberKind::AtLeastOne,  NumberKind::AtLeastOne,  NumberKind::AtLeastOne,
    NumberKind::NotNegative, NumberKind::NotNegative, NumberKind::NotNegative, NumberKind::NotNegative,
    NumberKind::NotNegative, NumberKind::NotNegative, NumberKind::NotNegative, NumberKind::NotNegative};

}  // namespace

ScoreForm LoadScoreForm(common::Database& db) {
  ScoreForm form;
  // These are the first 29 columns in schema order, so weight k is whatever column sits at
  // position k.
  const QStringList columns = LeadingColumns("规则库_分数", kScoreWeights);
  // An empty table gives 29 empty texts instead of no row.
  const common::TextRow row = FirstTextRow(
      db, QStringLiteral("select ") + columns.join(',') + QStringLiteral(" from 规则库_分数"), kScoreWeights);
  for (int k = 0; k < kScoreWeights; ++k) form.weights[k] = row[k];
  return form;
}

Refusal CheckScoreForm(const ScoreForm& form) {
  FieldChecks checks;
  const QStringList columns = LeadingColumns("规则库_分数", kScoreWeights);
  for (int k = 0; k < kScoreWeights; ++k)
    checks.number(form.weights[k], columns[k] + QStringLiteral("的分数"), FieldName("U分数", k));
  return checks.first;
}

void SaveScoreForm(common::Database& db, const ScoreForm& form) {
  Assignments weights;
  const QStringList columns = LeadingColumns("规则库_分数", kScoreWeights);
  // A text the check would refuse is written as 0, so CheckScoreForm has to pass first.
  for (int k = 0; k < kScoreWeights; ++k) weights.add(columns[k], CheckedNumber(form.weights[k]));
  // One update with no where clause, so it applies to every row of the table.
  weights.run(db, QStringLiteral("规则库_分数"));
}

QStringList KeyListColumns() {
  return {QStringLiteral("计提折旧模式"), QStringLiteral("市场老大"),     QStringLiteral("选单模式"),
          QStringLiteral("盘面模式"),     QStringLiteral("选单同选数"),   QStringLiteral("托管设置"),
          QStringLiteral("扣分模式"),     QStringLiteral("广告重投允许"), QStringLiteral("广告投放倍数"),
          QStringLiteral("贴现方式")};
}

QStringList KeyListItems(int list) {
  // The cases follow the order of KeyListColumns(), so case 5 holds the items of 托管设置; an index
  // outside 0..9 gives an empty list.
  switch (list) {
    case 0:
      return {QStringLiteral("直线法"), QStringLiteral("余额递减法")};
    case 1:
      return {QStringLiteral("有"), QStringLiteral("无")};
    case 2:
      return {QStringLiteral("大屏幕竞单"), QStringLiteral("网络竞单")};
    case 3:
      return {QStringLiteral("Zv"), QStringLiteral("Kx"), QStringLiteral("Xq")};
    case 4:
      return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
    case 5:
      return {QStringLiteral("有"), QStringLiteral("无")};
    case 6:
      return {QStringLiteral("手动"), QStringLiteral("自动")};
    case 7:
      return {QStringLiteral("允许"), QStringLiteral("不允许")};
    case 8:
      return {QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("100")};
    case 9:
      return {QStringLiteral("单笔贴现"), QStringLiteral("联合贴现")};
  }
  return {};
}

QString KeyNumberCaption(int k) { return QString::fromUtf8(kKeyCaptions[k]); }

KeyParameterForm LoadKeyParameterForm(common::Database& db) {
  KeyParameterForm form;
  // Sixteen positional columns come first, then the ten named ones, so the row holds 26 texts: the
  // numbers at 0..15 and the lists at 16..25.
  const QStringList columns = LeadingColumns("规则库_重要参数", kKeyNumbers) + KeyListColumns();
  const common::TextRow row = FirstTextRow(
      db, QStringLiteral("select ") + columns.join(',') + QStringLiteral(" from 规则库_重要参数"), columns.size());
  for (int k = 0; k < kKeyNumbers; ++k) form.numbers[k] = row[k];
  for (int k = 0; k < kKeyLists; ++k) form.lists[k] = row[kKeyNumbers + k];
  return form;
}

Refusal CheckTimeLimits(const KeyParameterForm& form) {
  Refusal refusal;
  // Indices 4..7 are 选单时间, 选单间隔时间, 竞拍时间 and 竞拍同拍数. The loop does not stop at the first hit, and
  // each hit writes the same text. A box holding "90" gives 90 > 60 and a refusal with the
  // Information icon and no field.
  for (int k = 4; k <= 7; ++k)
    if (common::LeadingNumber(form.numbers[k]) > 60) {
      refusal.text = QStringLiteral("选单或竞拍时间不要超过60秒");
      refusal.icon = platform::Icon::Information;
    }
  return refusal;
}

Refusal CheckKeyParameterForm(const KeyParameterForm& form) {
  FieldChecks checks;
  for (int k = 0; k < kKeyNumbers; ++k)
    checks.number(form.numbers[k], KeyNumberCaption(k), FieldName("U参数", k), kKeyKinds[k]);
  return checks.first;
}

void SaveKeyParameterForm(common::Database& db, const KeyParameterForm& form) {
  Assignments parameters;
  const QStringList numbers = LeadingColumns("规则库_重要参数", kKeyNumbers);
  for (int k = 0; k < kKeyNumbers; ++k) parameters.add(numbers[k], CheckedNumber(form.numbers[k]));
  const QStringList lists = KeyListColumns();
  for (int k = 0; k < kKeyLists; ++k)
    if (k != kHostingList) parameters.add(lists[k], form.lists[k]);
  parameters.run(db, QStringLiteral("规则库_重要参数"));
}

QString ReadHostingSetting(common::Database& db) {
  return db.scalar(QStringLiteral("select 托管设置 from 规则库_重要参数"));
}

QStringList RoundingColumns() {
  return {QStringLiteral("违约罚款"), QStringLiteral("库存拍卖"), QStringLiteral("应交税费"),
          QStringLiteral("长贷利息"), QStringLiteral("短贷利息"), QStringLiteral("高贷利息"),
          QStringLiteral("贴现利息")};
}

QStringList RoundingItems() { return {QStringLiteral("向上"), QStringLiteral("向下"), QStringLiteral("四舍五入")}; }

RoundingForm LoadRoundingForm(common::Database& db) {
  RoundingForm form;
  // An empty 规则库_取整 gives seven empty modes.
  const common::TextRow row =
      FirstTextRow(db, QStringLiteral("select ") + RoundingColumns().join(',') + QStringLiteral(" from 规则库_取整"),
                   kRoundingModes);
  for (int k = 0; k < kRoundingModes; ++k) form.modes[k] = row[k];
  return form;
}

void SaveRoundingForm(common::Database& db, const RoundingForm& form) {
  Assignments modes;
  const QStringList columns = RoundingColumns();
  for (int k = 0; k < kRoundingModes; ++k) modes.add(columns[k], form.modes[k]);
  modes.run(db, QStringLiteral("规则库_取整"));
}

}  // namespace ruleeditor
