#pragma once
// What the team's business dialogs share on screen: a frameless window of a size in twips with its
// name and caption, the one-tab strip under the caption, and the hourglass while an operation runs.
#include <QString>

#include "common/ui/Controls.h"

class QDialog;
class QTabBar;

namespace team {

// Names and sizes the dialog (twips) and drops the system's border; AddCaptionBar follows once the
// controls stand.
void SetUpDialog(QDialog* dialog, const QString& name, const QString& caption, int widthTwips, int heightTwips);

// The tab strip `XPTabstrip1` with its one tab.
QTabBar* OneTabStrip(QWidget* parent, const QString& text, common::Twips at);

// The hourglass pointer for the life of the guard.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace team
