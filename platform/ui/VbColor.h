#pragma once
// Colour numbers as the window layouts and the rule book write them: blue × 65536 + green × 256 +
// red (&HBBGGRR), or a system colour (&H800000nn, the index of a system colour). One conversion
// for every window and widget.
#include <QColor>
#include <cstdint>

namespace platform {

// The colour of a colour number; a system colour is taken from the application's palette
// (5 window background, 8 window text, 15 button face, 18 button text, 13 highlight,
// 14 highlighted text, 17 grey text; any other index the window background).
QColor VbColor(uint32_t value);

// The colour number of a colour (&HBBGGRR), the inverse of VbColor for ordinary colours.
uint32_t VbColorNumber(const QColor& color);

}  // namespace platform
