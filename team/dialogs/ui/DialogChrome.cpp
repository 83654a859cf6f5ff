#include "team/dialogs/ui/DialogChrome.h"

#include <QApplication>
#include <QDialog>
#include <QTabBar>

#include "platform/ui/Twips.h"

namespace team {

void SetUpDialog(QDialog* dialog, const QString& name, const QString& caption, int widthTwips, int heightTwips) {
  dialog->setObjectName(name);
  dialog->setWindowTitle(caption);
  dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  dialog->setFixedSize(platform::TwipsSize(widthTwips, heightTwips));
  dialog->setFont(common::SongTi(10.5));
}

QTabBar* OneTabStrip(QWidget* parent, const QString& text, common::Twips at) {
  auto* strip = common::Named(new QTabBar(parent), QStringLiteral("XPTabstrip1"));
  strip->addTab(text);
  platform::PlaceTwips(strip, at.left, at.top, at.width, at.height);
  return strip;
}

BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace team
