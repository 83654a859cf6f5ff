#include "engine/WholeNumbers.h"

#include <cmath>

#include "common/Numbers.h"

namespace engine {

std::optional<int64_t> WholeNumberIn(const QString& text, int64_t low, int64_t high) {
  const std::optional<double> value = common::ParseNumber(text);
  // Compared as doubles before the conversion, so a huge value never reaches the integer cast.
  if (!value || !std::isfinite(*value) || *value != std::floor(*value)) return std::nullopt;
  if (*value < static_cast<double>(low) || *value > static_cast<double>(high)) return std::nullopt;
  return static_cast<int64_t>(*value);
}

}  // namespace engine
