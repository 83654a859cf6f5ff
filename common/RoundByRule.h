#pragma once
// Rounding by the rule book 规则库_取整: one row whose columns name how each kind of amount
// (interest, penalty, tax, stock-sale proceeds, discount) is rounded to a whole number.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "common/ProgramContext.h"

namespace common {

// The columns of 规则库_取整, the only names RoundByRule accepts.
const QStringList& RoundingRuleColumns();

// v rounded as the rule text says: "向下" down, "向上" up when not whole, "四舍五入" half up;
// any other text to the nearest with a half to the even neighbour.
double RoundWithRule(double v, const QString& rule);

// v rounded by the rule in the named column of 规则库_取整, as a 16-bit whole number. 0 gives 0
// without reading the table. Raises DbError for a column outside the rule book, a rule book
// without its row, or a result outside -32768..32767.
int16_t RoundByRule(ProgramContext& ctx, double v, const QString& column);
// The read of the rule row RoundByRule makes (once per transaction), for Database::readAhead.
StatementCall RoundingRuleRead();

}  // namespace common
