#pragma once
// A picture of a window with the message box a user would see over it: the scripted messages of a
// test show nothing on screen, so the box is drawn onto the window's grab, centred.
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace testsupport {

inline QPixmap WindowWithMessage(QWidget& window, const QString& text, const QString& caption = "Meridex系统") {
  QPixmap picture = window.grab();
  QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.adjustSize();
  const QPixmap message = box.grab();
  QPainter painter(&picture);
  painter.drawPixmap((picture.width() - message.width()) / 2, (picture.height() - message.height()) / 2, message);
  painter.setPen(Qt::darkGray);
  painter.drawRect((picture.width() - message.width()) / 2, (picture.height() - message.height()) / 2,
                   message.width() - 1, message.height() - 1);
  return picture;
}

}  // namespace testsupport
