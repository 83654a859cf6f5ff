#pragma once
// The red outline of a step area on the board: a rounded or square rectangle, or an oval, drawn
// with a border of whole pixels. It takes no clicks; the board shows and hides it to blink.
#include <QColor>
#include <QWidget>

namespace board {

class BoardFrame : public QWidget {
  Q_OBJECT

 public:
  enum class Shape { Rounded, Square, Oval };
  BoardFrame(QWidget* parent, Shape shape, int borderWidth, QColor colour = QColor(255, 0, 0));

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Shape shape_;
  int borderWidth_;
  QColor colour_;
};

}  // namespace board
