/*
 * Loads the line-type rules into fixed six-entry arrays indexed by 资产编号 and serves them through
 * bounds-checked getters. The load fills copies of both arrays and assigns them back only after
 * every row has converted, so a RuleError leaves the previous contents in place. Each named getter
 * forwards to value with its own enumerator.
 */
#include "rules/LineTypeRules.h"

#include "common/Numbers.h"
#include "rules/MaybeValue.h"
#include "rules/Stored.h"

namespace rules {

void 生产线规则::规则初始化(common::Database& db) {
  // Columns 1..8 of the query in the order of the Value enumeration.
  static const char* const kColumns[kValues] = {"残值", "维修费",    "安装周期", "每期转产费",
                                                "原值", "建成第2年", "转产周期", "启用"};
  // The inner join drops any type without a depreciation row. Query column v+1 feeds enumerator v;
  // for example kDepreciation (5) reads column 6, 建成第2年.
  const QVector<common::ValueRow> rows = db.queryValues(QStringLiteral(
      "select t.类型, t.残值, t.维修费, t.安装周期, t.每期转产费, t.原值, t1.建成第2年, t.转产周期, t.启用, t.资产编号 "
      "from 规则库_生产线 t inner join 规则库_折旧 t1 on t.类型 = t1.类型"));
  auto types = types_;
  auto values = values_;
  for (const common::ValueRow& row : rows) {
    // Rounding is half to even, so 2.5 gives index 2 and 3.5 gives 4. If two rows share an index,
    // the later row overwrites the earlier one.
    const double index = common::RoundHalfEven(stored::Number(stored::At(row, 9)));
    if (index < 0 || index > 5) continue;
    const auto i = static_cast<size_t>(index);
    const QString name = common::ValueToText(stored::At(row, 0));
    types[i] = name;
    for (int v = 0; v < kValues; ++v) {
      const double number = stored::Number(stored::At(row, v + 1));
      const std::optional<int16_t> whole = common::ToInt16(number);
      // A value outside the 16-bit range stops the whole load before the arrays are assigned back.
      if (!whole)
        throw RuleError(QStringLiteral("生产线规则：%1的%2（%3）超出整数范围-32768～32767")
                            .arg(name, QString::fromUtf8(kColumns[v]), common::FormatNumber(number)));
      values[static_cast<size_t>(v)][i] = *whole;
    }
  }
  types_ = types;
  values_ = values;
}

// An index outside 0..5 gives a null text.
QString 生产线规则::类型(int i) const { return i >= 0 && i <= 5 ? types_[static_cast<size_t>(i)] : QString(); }

int16_t 生产线规则::value(Value v, int i) const {
  return i >= 0 && i <= 5 ? values_[static_cast<size_t>(v)][static_cast<size_t>(i)] : int16_t{0};
}

int16_t 生产线规则::残值(int i) const { return value(kResidual, i); }
int16_t 生产线规则::维修费(int i) const { return value(kMaintenance, i); }
int16_t 生产线规则::安装周期(int i) const { return value(kInstall, i); }
int16_t 生产线规则::折旧费(int i) const { return value(kDepreciation, i); }
int16_t 生产线规则::转产费(int i) const { return value(kChangeoverFee, i); }
int16_t 生产线规则::原值(int i) const { return value(kPrice, i); }
int16_t 生产线规则::转产周期(int i) const { return value(kChangeover, i); }
int16_t 生产线规则::启用(int i) const { return value(kEnabled, i); }

}  // namespace rules
