/*
 * Adds a self-drawn caption bar to a borderless window. The bar shows the window's title and
 * follows later title changes, and its button closes the window. Dragging with the left button
 * moves the whole window. AddCaptionBar makes room first by moving every child widget down and
 * growing the window, then lays the bar across the top.
 */
#include "common/ui/CaptionBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace common {

CaptionBar::CaptionBar(QWidget* window) : QWidget(window), window_(window) {
  setObjectName(QStringLiteral("CaptionBar"));
  // A plain QWidget subclass paints its style-sheet background only with this attribute set.
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(
      QStringLiteral("#CaptionBar { background: #2b5797; } QLabel { color: white; font-weight: bold; }"
                     "QPushButton { color: white; background: transparent; border: none; font-size: 15px; }"
                     "QPushButton:hover { background: #c0392b; }"));
  caption_ = new QLabel(window->windowTitle(), this);
  caption_->setObjectName(QStringLiteral("CaptionText"));
  close_ = new QPushButton(QStringLiteral("×"), this);
  close_->setObjectName(QStringLiteral("CaptionClose"));
  close_->setFixedSize(kHeight + 8, kHeight);
  close_->setToolTip(QStringLiteral("关闭"));
  // Without focus the button never takes the focus away from the window's own controls when it is
  // clicked.
  close_->setFocusPolicy(Qt::NoFocus);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 0, 0, 0);
  row->addWidget(caption_, 1);
  row->addWidget(close_);
  connect(window, &QWidget::windowTitleChanged, caption_, &QLabel::setText);
  connect(close_, &QPushButton::clicked, window, &QWidget::close);
}

void CaptionBar::mousePressEvent(QMouseEvent* event) {
  // The offset keeps the grab point under the cursor. For example, a window at (100,50) pressed at
  // (130,60) gives (30,10); a move to (200,90) then places the window at (170,80).
  if (event->button() == Qt::LeftButton) grabOffset_ = event->globalPosition().toPoint() - window_->pos();
  QWidget::mousePressEvent(event);
}

void CaptionBar::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) window_->move(event->globalPosition().toPoint() - grabOffset_);
  QWidget::mouseMoveEvent(event);
}

CaptionBar* AddCaptionBar(QWidget* window) {
  for (QObject* child : window->children())
    if (auto* part = qobject_cast<QWidget*>(child); part && !part->isWindow())
      part->move(part->pos() + QPoint(0, CaptionBar::kHeight));
  const QSize grown = window->size() + QSize(0, CaptionBar::kHeight);
  // A fixed-size window would clamp a plain resize, so its fixed size is set anew; for example,
  // 400×300 becomes 400×326.
  if (window->minimumSize() == window->maximumSize())
    window->setFixedSize(grown);
  else
    window->resize(grown);
  // The bar is created after the children are moved, so it is not moved down itself.
  auto* bar = new CaptionBar(window);
  bar->setGeometry(0, 0, window->width(), CaptionBar::kHeight);
  return bar;
}

}  // namespace common
