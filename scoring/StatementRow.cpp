/*
 * Reads numbers from one stored statement row by position, with every missing row or position read
 * as 0.
 */
#include "scoring/StatementRow.h"

#include "common/Numbers.h"

namespace scoring {

double Item(const std::optional<QStringList>& row, int position) {
  if (!row || position < 0 || position >= row->size()) return 0;
  return common::LeadingNumber(row->at(position));
}

double ItemSum(const std::optional<QStringList>& row, int from, int to) {
  double sum = 0;
  // from > to sums nothing.
  for (int p = from; p <= to; ++p) sum += Item(row, p);
  return sum;
}

}  // namespace scoring
