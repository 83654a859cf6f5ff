/*
 * Checks that a caption bar added to a frameless dialog shows the window title and adds its height
 * on top of the window. It also checks that dragging the bar moves the window and that its close
 * button hides the window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "common/ui/CaptionBar.h"

namespace {

// Converts the global point into target coordinates and delivers the event synchronously; the
// triggering button is always the left one.
void mouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons) {
  QMouseEvent event(type, target->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// A window without the system's border can still be read, moved and closed.
TEST(CaptionBar, ShowsTheCaptionMovesAndClosesTheWindow) {
  QDialog window(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
  window.setWindowTitle(QStringLiteral("自动财务报表"));
  window.setFixedSize(300, 200);
  auto* part = new QLabel(QStringLiteral("内容"), &window);
  part->setGeometry(10, 8, 100, 20);
  common::CaptionBar* bar = common::AddCaptionBar(&window);
  window.move(100, 100);
  window.show();

  EXPECT_EQ(bar->caption()->text(), QStringLiteral("自动财务报表"));
  EXPECT_EQ(window.size(), QSize(300, 200 + common::CaptionBar::kHeight));
  // Existing content moves down by the bar's height.
  EXPECT_EQ(part->geometry(), QRect(10, 8 + common::CaptionBar::kHeight, 100, 20));
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 300, common::CaptionBar::kHeight));
  EXPECT_TRUE(window.rect().contains(bar->closeButton()->geometry()));

  const QPoint start = bar->mapToGlobal(QPoint(40, 10));
  mouse(bar, QEvent::MouseButtonPress, start, Qt::LeftButton);
  mouse(bar, QEvent::MouseMove, start + QPoint(30, 20), Qt::LeftButton);
  mouse(bar, QEvent::MouseButtonRelease, start + QPoint(30, 20), Qt::NoButton);
  // The window moved from (100, 100) by the drag's (30, 20) offset.
  EXPECT_EQ(window.pos(), QPoint(130, 120));

  bar->closeButton()->click();
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
