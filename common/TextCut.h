#pragma once
// Length limits of typed texts counted in whole characters: an emoji or a character outside the
// basic plane is never cut in half (a half is stored as a replacement character or "?").
#include <QString>

namespace common {

// The number of characters a person sees in the text.
int CharacterCount(const QString& text);

// The first count characters of the text, each whole.
QString LeftCharacters(const QString& text, int count);

}  // namespace common
