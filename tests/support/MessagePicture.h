#pragma once
// A picture of a window with the message box a user would see over it: the scripted messages of a
// test show nothing on screen, so the box the message routine would show is drawn onto the window's
// grab, centred.
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "platform/Messages.h"
#include "platform/ui/MessageBoxes.h"

namespace testsupport {

// The box of a message or question as the routine recorded it: its caption, icon, and for a
// question its Yes/No buttons with the default one.
inline QPixmap WindowWithMessage(QWidget& window, const platform::ScriptedMessages::Shown& shown) {
  QPixmap picture = window.grab();
  const std::unique_ptr<QMessageBox> box = platform::MakeMessageBox(
      shown.text, shown.icon, shown.caption,
      shown.question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::StandardButtons(QMessageBox::Ok), nullptr);
  if (shown.question) box->setDefaultButton(shown.defaultNo ? QMessageBox::No : QMessageBox::Yes);
  box->adjustSize();
  const QPixmap message = box->grab();
  QPainter painter(&picture);
  const QPoint corner((picture.width() - message.width()) / 2, (picture.height() - message.height()) / 2);
  painter.drawPixmap(corner, message);
  painter.setPen(Qt::darkGray);
  painter.drawRect(QRect(corner, message.size()).adjusted(0, 0, -1, -1));
  return picture;
}

// A message with an OK button.
inline QPixmap WindowWithMessage(QWidget& window, const QString& text, const QString& caption = "Meridex系统") {
  return WindowWithMessage(window, {text, caption, platform::Icon::Information});
}

}  // namespace testsupport
