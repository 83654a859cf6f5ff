#pragma once
// The single-row frames: the 29 score weights of 规则库_分数, the key parameters of 规则库_重要参数
// (sixteen numbers by position and ten lists by name) and the seven rounding modes of 规则库_取整.
#include <QString>
#include <QStringList>
#include <array>

#include "ruleeditor/Refusal.h"

namespace common {
class Database;
}

namespace ruleeditor {

inline constexpr int kScoreWeights = 29;

struct ScoreForm {
  std::array<QString, kScoreWeights> weights;  // box U分数(k) = column k
};

ScoreForm LoadScoreForm(common::Database& db);
Refusal CheckScoreForm(const ScoreForm& form);
void SaveScoreForm(common::Database& db, const ScoreForm& form);  // one statement

inline constexpr int kKeyNumbers = 16;
inline constexpr int kKeyLists = 10;

struct KeyParameterForm {
  std::array<QString, kKeyNumbers> numbers;  // U参数(k) = column k
  std::array<QString, kKeyLists> lists;      // in the order of KeyListColumns()
};

// 计提折旧模式, 市场老大, 选单模式, 盘面模式, 选单同选数, 托管设置, 扣分模式, 广告重投允许, 广告投放倍数, 贴现方式.
QStringList KeyListColumns();
// The items of each list, in the order of KeyListColumns().
QStringList KeyListItems(int list);
// The caption of U参数(k).
QString KeyNumberCaption(int k);

KeyParameterForm LoadKeyParameterForm(common::Database& db);
// "选单或竞拍时间不要超过60秒" when the leading number of 选单时间, 选单间隔时间, 竞拍时间 or
// 竞拍同拍数 is above 60: checked before the save of any frame.
Refusal CheckTimeLimits(const KeyParameterForm& form);
// Numbers in the sixteen boxes: 选单时间, 选单间隔时间, 竞拍时间 and 竞拍同拍数 at least 1, the others
// not below 0.
Refusal CheckKeyParameterForm(const KeyParameterForm& form);
// One update of the sixteen numbers and the lists but 托管设置.
void SaveKeyParameterForm(common::Database& db, const KeyParameterForm& form);
// The stored 托管设置 (read again after the hosting settings closed).
QString ReadHostingSetting(common::Database& db);

inline constexpr int kRoundingModes = 7;

struct RoundingForm {
  std::array<QString, kRoundingModes> modes;  // in the order of RoundingColumns()
};

// 违约罚款, 库存拍卖, 应交税费, 长贷利息, 短贷利息, 高贷利息, 贴现利息.
QStringList RoundingColumns();
QStringList RoundingItems();

RoundingForm LoadRoundingForm(common::Database& db);
void SaveRoundingForm(common::Database& db, const RoundingForm& form);  // one statement

}  // namespace ruleeditor
