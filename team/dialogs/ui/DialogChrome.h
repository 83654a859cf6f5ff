#pragma once
// What the team's business dialogs share on screen: a frameless window of a size in twips with its
// name and caption, the one-tab strip under the caption, and the hourglass while an operation runs.
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

#include "common/ui/Controls.h"

class QComboBox;
class QDialog;
class QPushButton;
class QTabBar;

namespace team {

// Names and sizes the dialog (twips) and drops the system's border; AddCaptionBar follows once the
// controls stand.
void SetUpDialog(QDialog* dialog, const QString& name, const QString& caption, int widthTwips, int heightTwips);

// The tab strip `XPTabstrip1` with its one tab.
QTabBar* OneTabStrip(QWidget* parent, const QString& text, common::Twips at);

// The first of the lists that shows nothing: its message (information icon) and the focus go to it.
// True when one was empty.
bool RefuseEmptyChoice(common::ProgramContext& ctx, std::initializer_list<std::pair<QComboBox*, QString>> checks);

// Runs a business operation ("" when done, else the refusal) with the buttons disabled and the
// hourglass, then restores them. A refusal is shown with the information icon, a database failure
// with its message. True when the operation was done.
bool RunOperation(common::ProgramContext& ctx, std::initializer_list<QPushButton*> buttons,
                  const std::function<QString()>& operation);

}  // namespace team
