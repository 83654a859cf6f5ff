/*
 * Builds controls in one call each: placed names the widget and positions it in twips, and the
 * handler is connected with the control as its context. It also paints icon tiles and captioned
 * icons, and watches an editable combo box for the focus leaving it. OneBoxPerAction scopes are
 * tracked per thread and per event-loop level, so FirstTimeShown can hold back a repeated failure
 * text within one action. WithDbErrorShown uses FirstTimeShown before it shows a DbError.
 */
#include "common/ui/Controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QThread>

#include "common/ui/ShowFormCentered.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"

namespace common {

QString ArrayName(const char* name, int index) {
  // For example, ("Label", 3) gives "Label(3)".
  return QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(index);
}

namespace {

template <typename W>
W* placed(W* control, const QString& name, Twips at) {
  control->setObjectName(name);
  platform::PlaceTwips(control, at.left, at.top, at.width, at.height);
  return control;
}

// Watches a combo box and its edit field for the focus going elsewhere.
class LeaveWatcher : public QObject {
 public:
  // The watcher is the box's child, so it is deleted together with the box.
  LeaveWatcher(QComboBox* box, Handler onLeave) : QObject(box), box_(box), onLeave_(std::move(onLeave)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      const QWidget* next = QApplication::focusWidget();
      // A popup reason means the box's own drop-down list took the focus, and an active-window
      // reason means another window or program did. A move between the box and its edit field
      // stays inside the box.
      if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && next != box_ &&
          next != box_->lineEdit())
        onLeave_();
    }
    // The event is passed on and never consumed.
    return QObject::eventFilter(watched, event);
  }

 private:
  QComboBox* box_;
  Handler onLeave_;
};

}  // namespace

void WhenLeft(QComboBox* box, Handler onLeave) {
  auto* watcher = new LeaveWatcher(box, std::move(onLeave));
  box->installEventFilter(watcher);
  // An editable combo holds the focus in its line edit, so both must be watched; a non-editable
  // combo has no line edit.
  if (box->lineEdit()) box->lineEdit()->installEventFilter(watcher);
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption, Twips at, Handler onClick) {
  auto* button = placed(new QPushButton(caption, parent), name, at);
  // The lambda drops clicked's checked argument, and the button as context ends the connection
  // when it is destroyed.
  if (onClick) QObject::connect(button, &QPushButton::clicked, button, [onClick] { onClick(); });
  return button;
}

QLabel* Label(QWidget* parent, const QString& name, const QString& text, Twips at) {
  return placed(new QLabel(text, parent), name, at);
}

QLineEdit* TextBox(QWidget* parent, const QString& name, Twips at, const QString& text) {
  return placed(new QLineEdit(text, parent), name, at);
}

QCheckBox* CheckBox(QWidget* parent, const QString& name, const QString& caption, Twips at, Handler onClick) {
  auto* box = placed(new QCheckBox(caption, parent), name, at);
  if (onClick) QObject::connect(box, &QCheckBox::clicked, box, [onClick] { onClick(); });
  return box;
}

QComboBox* Combo(QWidget* parent, const QString& name, Twips at, const QStringList& items, Handler onChange) {
  auto* combo = placed(new QComboBox(parent), name, at);
  combo->addItems(items);
  // activated fires only when the user picks an entry, not when the code sets the index.
  if (onChange) QObject::connect(combo, &QComboBox::activated, combo, [onChange] { onChange(); });
  return combo;
}

platform::Grid* GridControl(QWidget* parent, const QString& name, Twips at) {
  return placed(new platform::Grid(parent), name, at);
}

ClickLabel* Picture(QWidget* parent, const QString& name, Twips at, const QPixmap& picture, Handler onClick) {
  auto* label = placed(new ClickLabel(parent), name, at);
  // A null picture leaves the label empty.
  if (!picture.isNull()) label->setPixmap(picture);
  if (onClick) QObject::connect(label, &ClickLabel::clicked, label, [onClick] { onClick(); });
  return label;
}

QLabel* Heading(QWidget* parent, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setFont(HeiTi(14, true));
  label->setStyleSheet(QStringLiteral("color: #1f4e79;"));
  platform::PlaceTwips(label, left, top);
  return label;
}

QPixmap IconTile(const QColor& colour, const QString& glyph, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(0, 0, 0, size);
  fill.setColorAt(0, colour.lighter(135));
  fill.setColorAt(1, colour.darker(115));
  p.setBrush(fill);
  p.setPen(QPen(colour.darker(140), 1));
  // For size 48, the tile is inset by 1 pixel with corner radius 8; the gradient runs lighter at
  // the top to darker at the bottom.
  p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
  QFont font = HeiTi(10, true);
  // For size 48, one character is drawn at 24 pixels and two at 18.
  font.setPixelSize(glyph.size() > 1 ? size * 3 / 8 : size / 2);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
  return pixmap;
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the label does not count, so pressing and dragging off cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QLabel::mouseReleaseEvent(event);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  QLabel::mouseDoubleClickEvent(event);
}

QPixmap CaptionedIcon(const QColor& colour, const QString& glyph, const QString& caption, int size) {
  const QFont font = SongTi(10.5, true);
  const QFontMetrics metrics(font);
  // For example, a caption 60 pixels wide with size 48 gives a width of 64, and the tile is drawn
  // at x = 8.
  const int width = std::max(size, metrics.horizontalAdvance(caption) + 4);
  QPixmap pixmap(width, size + metrics.height() + 4);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.drawPixmap((width - size) / 2, 0, IconTile(colour, glyph, size));
  p.setFont(font);
  p.setPen(QColor(0x20, 0x20, 0x20));
  p.drawText(QRect(0, size + 2, width, metrics.height() + 2), Qt::AlignHCenter | Qt::AlignTop, caption);
  return pixmap;
}

namespace {
// The scope of the action running on this thread; a nested event loop (a modal window, a message
// box) is outside it.
thread_local OneBoxPerAction* tCurrentAction = nullptr;

int EventLoopLevel() { return QThread::currentThread()->loopLevel(); }
}  // namespace

OneBoxPerAction::OneBoxPerAction() : outer_(tCurrentAction), loopLevel_(EventLoopLevel()) {
  // A scope opened at the same loop level as the current one does not take over, so the outer
  // scope keeps collecting texts. A scope inside a nested modal loop becomes current.
  if (!outer_ || outer_->loopLevel_ != loopLevel_) tCurrentAction = this;
}

OneBoxPerAction::~OneBoxPerAction() {
  // Only a scope that made itself current restores the outer one.
  if (tCurrentAction == this) tCurrentAction = outer_;
}

bool OneBoxPerAction::FirstTimeShown(const QString& text) {
  OneBoxPerAction* action = tCurrentAction;
  // Without a scope, or when the scope belongs to another loop level, every failure is shown.
  if (!action || action->loopLevel_ != EventLoopLevel()) return true;
  if (action->shown_.contains(text)) return false;
  action->shown_ << text;
  return true;
}

// Only DbError is caught; any other exception passes through.
bool WithDbErrorShown(ProgramContext& ctx, const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const DbError& e) {
    if (OneBoxPerAction::FirstTimeShown(e.message())) ctx.messages->show(e.message(), platform::Icon::Critical);
    return false;
  }
}

ModalOpener DefaultModalOpener() {
  return [](QDialog* window) { ShowFormCentered(window, QStringLiteral("1")); };
}

}  // namespace common
