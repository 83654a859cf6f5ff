#pragma once
// The one set of control helpers every window builds with: each control with its name, its place
// in twips and its handler in one call, so a constructor reads like the window's control list.
// Also the small pieces many windows share: headings, painted icon tiles, clickable pictures, and
// the modal opener a test may replace.
#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/ProgramContext.h"
#include "platform/ui/Fonts.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
namespace platform {
class Grid;
}

namespace common {

using platform::HeiTi;
using platform::SongTi;

// A place in twips; a width or height of 0 lets the control take the size its content needs.
struct Twips {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

using Handler = std::function<void()>;

// Gives a control its name (a control array element is named "Name(index)").
template <typename W>
W* Named(W* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}
QString ArrayName(const char* name, int index);

// A label that answers clicks and double clicks (picture boxes, icons and clickable captions).
class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void clicked();
  void doubleClicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The controls; onClick/onChange run on a click (button, check box, picture) or a chosen entry (combo).
QPushButton* Button(QWidget* parent, const QString& name, const QString& caption, Twips at, Handler onClick = {});
QLabel* Label(QWidget* parent, const QString& name, const QString& text, Twips at);
QLineEdit* TextBox(QWidget* parent, const QString& name, Twips at, const QString& text = QString());
QCheckBox* CheckBox(QWidget* parent, const QString& name, const QString& caption, Twips at, Handler onClick = {});
QComboBox* Combo(QWidget* parent, const QString& name, Twips at, const QStringList& items = {}, Handler onChange = {});
platform::Grid* GridControl(QWidget* parent, const QString& name, Twips at);
ClickLabel* Picture(QWidget* parent, const QString& name, Twips at, const QPixmap& picture = QPixmap(),
                    Handler onClick = {});

// Runs onLeave when the focus leaves an editable combo box (its edit field included) for another
// control of the window; its own drop-down list or another program taking the focus does not count.
void WhenLeft(QComboBox* box, Handler onLeave);

// A heading label of a window or page.
QLabel* Heading(QWidget* parent, const QString& text, int left, int top);

// A painted icon: a rounded tile in the colour with a glyph (one or two characters).
QPixmap IconTile(const QColor& colour, const QString& glyph, int size = 48);

// An icon with its caption underneath, as one picture.
QPixmap CaptionedIcon(const QColor& colour, const QString& glyph, const QString& caption, int size = 48);

// Runs a window's action; a database failure is shown through the context's message routine (once
// per user action while a OneBoxPerAction is alive). False when the action failed so.
bool WithDbErrorShown(ProgramContext& ctx, const std::function<void()>& action);

// One user action (a click, a window's opening) that runs several guarded steps says each failure
// once: a server that cannot be reached fails every step with the same text, and one box says it.
// While a scope is alive on the GUI thread, WithDbErrorShown shows each distinct failure text once;
// a scope opened inside another shares the outer one. A window opened modally from the action runs
// an event loop of its own: what its clicks and timers show there is not held back.
class OneBoxPerAction {
 public:
  OneBoxPerAction();
  ~OneBoxPerAction();
  OneBoxPerAction(const OneBoxPerAction&) = delete;
  OneBoxPerAction& operator=(const OneBoxPerAction&) = delete;

  // Whether a failure with this text is to be shown now; once shown within the current action it
  // is not shown again.
  static bool FirstTimeShown(const QString& text);

 private:
  OneBoxPerAction* outer_;
  int loopLevel_;
  QStringList shown_;
};

// Opens a sub-window modal, centred (the windows call it; tests replace it to drive the window
// without a nested event loop).
using ModalOpener = std::function<void(QDialog* window)>;
ModalOpener DefaultModalOpener();

}  // namespace common
