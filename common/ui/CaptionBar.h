#pragma once
// A caption bar of our own for a window drawn without the system's border (as the original's skin
// drew one): it shows the window's caption, moves the window when dragged and closes it.
#include <QPoint>
#include <QWidget>

class QLabel;
class QPushButton;

namespace common {

class CaptionBar : public QWidget {
 public:
  static constexpr int kHeight = 26;
  explicit CaptionBar(QWidget* window);
  QLabel* caption() const { return caption_; }
  QPushButton* closeButton() const { return close_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QWidget* window_;
  QLabel* caption_;
  QPushButton* close_;
  QPoint grabOffset_;
};

// Puts a caption bar above the window's parts: the window grows by the bar's height and every part
// moves down by it, so the layout below the bar stays as it was.
CaptionBar* AddCaptionBar(QWidget* window);

}  // namespace common
