#pragma once
// UserControl1: one market order drawn as a small light-green card, 2370 × 1890 twips: order number,
// quantity, delivery quarter, receivable term, required certificate and total price, with a red
// frame a host switches on (BorderStyle 1) to mark the card the user chose. The card shows the texts
// its host gives it and passes clicks and mouse movements on; it reads no data and applies no rule.
//
// Properties are read and written through overloads of one name (订单编号() reads, 订单编号(text)
// writes). The kept values (BackColor, ForeColor, Enabled, Font, BorderWidth, BorderColor, Caption,
// BackStyle) are only stored: they change nothing on screen.
#include <QFont>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>

class QLabel;

namespace board {

class UserControl1 : public QWidget {
  Q_OBJECT

 public:
  explicit UserControl1(QWidget* parent = nullptr);

  uint32_t BackColor() const { return backColor_; }
  void BackColor(uint32_t v) { backColor_ = v; }
  uint32_t ForeColor() const { return foreColor_; }
  void ForeColor(uint32_t v) { foreColor_ = v; }
  bool Enabled() const { return enabled_; }
  void Enabled(bool v) { enabled_ = v; }
  QFont Font() const { return font_; }
  void Font(const QFont& v) { font_ = v; }
  void Refresh() {}
  int16_t BorderWidth() const { return borderWidth_; }
  void BorderWidth(int16_t v) { borderWidth_ = v; }
  uint32_t BorderColor() const { return borderColor_; }
  void BorderColor(uint32_t v) { borderColor_ = v; }
  QString Caption() const { return caption_; }
  void Caption(const QString& v) { caption_ = v; }

  QString 订单编号() const;
  void 订单编号(const QString& text);
  QString 总价() const;
  void 总价(const QString& text);
  QString 数量() const;
  void 数量(const QString& text);
  QString 交货期() const;
  void 交货期(const QString& text);
  QString 账期() const;
  void 账期(const QString& text);
  QString 认证ISO() const;
  void 认证ISO(const QString& text);

  int16_t BackStyle() const { return backStyle_; }
  void BackStyle(int16_t v) { backStyle_ = v; }
  // 0 hides the red frame, 1 draws it solid, 2..5 dashed and dotted, 6 solid inside.
  int16_t BorderStyle() const { return frameStyle_; }
  void BorderStyle(int16_t style);

  // What a host window stores for the card: names and defaults as the card defines them; a value
  // equal to its default is not written, and an absent name reads its default.
  void WriteProperties(QVariantMap& bag) const;
  void ReadProperties(const QVariantMap& bag);

 signals:
  // Raised for every move over the card: button, shift state, position in twips from the card's
  // event surface.
  void MouseMove(int16_t button, int16_t shift, float x, float y);
  void Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void setValue(QLabel* label, const QString& text);

  QLabel* Label3;
  QLabel* X_ddbh;
  QLabel* iso;
  QLabel* zq;
  QLabel* jhq;
  QLabel* sl;
  QLabel* zj;

  uint32_t backColor_ = 0, foreColor_ = 0, borderColor_ = 0;
  bool enabled_ = false;
  QFont font_;
  int16_t borderWidth_ = 0, backStyle_ = 1, frameStyle_ = 1;
  QString caption_;
  uint32_t outlineColour_ = 0x80000008;  // 边界红框
  QVariant visibleFrame_ = 0;            // 可见红框
};

}  // namespace board
