#pragma once
// ucProductionLine: the small picture of one production-line slot, 65 × 100 pixels. From the bottom
// up: the line type name, up to three stacked cycle cells (cell 1 lowest) and the product token on
// the cell of the current period; a line under construction or in changeover shows an overlay with
// two stacked characters instead of the token, an empty slot a picture of a free slot.
//
// The widget is passive: it reads nothing, keeps only what its owner writes, and raises LineClick
// when it is clicked while enabled. Each property write changes only the parts it governs, so an
// owner writes in a fixed order: for a line 生产周期, 类型, 产品, 期, BackColor, then 在建期 or 转产期;
// for a free slot 类型 ("待建" or "变卖") and BackColor kEmptySlotColor.
//
// Properties are read and written through overloads of one name (类型() reads, 类型(text) writes).
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdint>

class QFrame;
class QLabel;

namespace board {

struct LineSlot;

// The widget's own background, used for every empty slot (red 0x43, green 0x87, blue 0xC6).
inline constexpr uint32_t kEmptySlotColor = 0xC68743;

// The label picture of a product ("P1".."P5"); a null pixmap for "无", "" and anything else.
// Stands in for the product pictures of the hidden picture window that the set-up and board
// windows copy into their picture boxes.
QPixmap ProductLabelPicture(const QString& product, const QSize& size = QSize(32, 32));

class ucProductionLine : public QWidget {
  Q_OBJECT

 public:
  explicit ucProductionLine(QWidget* parent = nullptr);

  void Refresh() {}  // every write redraws its own parts at once

  QString 类型() const;
  void 类型(const QString& text);
  QString 产品() const;
  void 产品(const QString& text);
  int16_t 期() const { return period_; }
  void 期(int16_t n);
  int16_t 生产周期() const { return cycles_; }
  void 生产周期(int16_t c);
  int16_t 在建期() const { return buildPeriod_; }
  void 在建期(int16_t n);
  int16_t 转产期() const { return changeoverPeriod_; }
  void 转产期(int16_t n);
  QString 能动() const { return operable_; }
  void 能动(const QString& text);
  uint32_t BackColor() const { return backColor_; }
  void BackColor(uint32_t colour);
  int16_t BorderStyle() const { return borderStyle_; }
  void BorderStyle(int16_t style);
  bool Enabled() const { return enabled_; }
  void Enabled(bool on) { enabled_ = on; }

  // The parts, for owners' tests and screenshots: cell i (1..3) and the named parts.
  QLabel* cell(int i) const { return cells_[i - 1]; }

 signals:
  void LineClick();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showOverlay(int16_t n, const QString& text, int lower);

  QLabel* cells_[3];
  QWidget* img产品;
  QLabel* lbl产品;
  QFrame* Label3;
  QWidget* img待建;
  QLabel* lbl当期;
  QLabel* lbl类型;
  QWidget* pic在建;
  QLabel* lbl在建;

  int16_t period_ = 0, cycles_ = 0, buildPeriod_ = 0, changeoverPeriod_ = 0, borderStyle_ = 0;
  QString operable_;
  uint32_t backColor_ = kEmptySlotColor;
  bool enabled_ = true;
};

// Writes a slot into the widget in the owners' order: a free slot shows freeCaption ("待建" or
// "变卖") in kEmptySlotColor; a line its cycles, type, product, period, colour and, under
// construction or in changeover, the overlay.
void DrawLineSlot(ucProductionLine* widget, const LineSlot& line, const QString& freeCaption);

}  // namespace board
