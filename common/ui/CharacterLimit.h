#pragma once
// A typing limit in whole characters for text boxes (Qt's own maximum length counts UTF-16 units and
// may keep half an emoji).
class QLineEdit;
class QPlainTextEdit;

namespace common {

// The box keeps at most limit characters: a longer text (typed or pasted) is cut to whole characters.
void LimitCharacters(QLineEdit* box, int limit);
void LimitCharacters(QPlainTextEdit* box, int limit);

}  // namespace common
