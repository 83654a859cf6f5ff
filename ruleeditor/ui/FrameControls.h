#pragma once
// What the rule editor's frames build their rows from: captions, value boxes between "（" and a
// unit, lists that show any stored value, and the frame itself.
#include <QGroupBox>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;

namespace ruleeditor {

// The frames' common size and the height of one row, in twips.
inline constexpr int kFrameWidth = 10300;
inline constexpr int kFrameHeight = 7300;
inline constexpr int kRowHeight = 420;

// A frame of the window, named and titled as its option shows it.
QGroupBox* RuleFrame(QWidget* parent, const QString& name, const QString& title);

// A plain caption at (left, top) twips.
QLabel* Caption(QWidget* parent, const QString& text, int left, int top);
// "（" + a value box + the unit (such as "）W"); the box is width twips wide.
QLineEdit* UnitBox(QWidget* parent, const QString& name, int left, int top, int width, const QString& unit);
// Selects the item equal to text; a stored text that is no item is added so it shows and is saved
// back unchanged.
void SelectItem(QComboBox* list, const QString& text);

}  // namespace ruleeditor
