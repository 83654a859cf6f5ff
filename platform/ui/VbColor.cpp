/*
 * Converts between colour numbers and QColor. A number with the top bit set picks a palette colour
 * by its low byte; any other is read as red, green and blue bytes from the lowest up.
 */
#include "platform/ui/VbColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

QColor VbColor(uint32_t value) {
  if (value & 0x80000000u) {
    const QPalette palette = QGuiApplication::palette();
    // Only the low byte selects the colour, so any value with the top bit set and low byte 15
    // gives the button face.
    switch (value & 0xFFu) {
      case 8:
        return palette.color(QPalette::Active, QPalette::WindowText);
      case 13:
        return palette.color(QPalette::Active, QPalette::Highlight);
      case 14:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
      case 15:
        return palette.color(QPalette::Active, QPalette::Button);
      case 17:
        return palette.color(QPalette::Disabled, QPalette::Text);
      case 18:
        return palette.color(QPalette::Active, QPalette::ButtonText);
      case 5:
      default:
        return palette.color(QPalette::Active, QPalette::Base);
    }
  }
  // Bits above the blue byte are ignored; 0x0000FF gives pure red.
  return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

uint32_t VbColorNumber(const QColor& color) {
  // Alpha is dropped and the top bit is never set, so a palette colour comes back as its plain RGB
  // number.
  return uint32_t(color.red()) | (uint32_t(color.green()) << 8) | (uint32_t(color.blue()) << 16);
}

}  // namespace platform
