#pragma once
// Positions and sizes given in twips (1/1440 inch), as the window layouts are written: 15 twips make
// one pixel at 96 dpi. Qt's logical pixels are 96-dpi pixels, so high-dpi screens scale them as usual.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

inline constexpr int kTwipsPerPixel = 15;

// Twips to logical pixels, rounded to the nearest pixel.
constexpr int TwipsToPixels(int twips) {
  return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}
inline QPoint TwipsPoint(int left, int top) { return {TwipsToPixels(left), TwipsToPixels(top)}; }
inline QSize TwipsSize(int width, int height) { return {TwipsToPixels(width), TwipsToPixels(height)}; }
inline QRect TwipsRect(int left, int top, int width, int height) {
  return {TwipsPoint(left, top), TwipsSize(width, height)};
}

// Places a control at (left, top) in twips; with a width and height above 0 it takes that size,
// otherwise the size its content needs (a label of the layout given by position only).
void PlaceTwips(QWidget* control, int left, int top, int width = 0, int height = 0);

}  // namespace platform
