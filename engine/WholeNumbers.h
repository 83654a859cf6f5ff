#pragma once
// Numbers that an operation takes from its argument text. Whatever a dialog would send, the text
// may come from anywhere: each number is a whole number in the range the operation allows.
#include <QString>
#include <cstdint>
#include <optional>

namespace engine {

// The text as a whole number from low to high (blanks around it allowed); nullopt for anything else
// (empty, trailing characters, a fraction, an exponent form outside the range, infinity, NaN).
std::optional<int64_t> WholeNumberIn(const QString& text, int64_t low, int64_t high);

}  // namespace engine
