#include "platform/ui/MessageBoxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QSpacerItem>
#include <QTextBoundaryFinder>
#include <QWidget>

namespace platform {

namespace {

// A run of the text without a place to break wider than this is broken: a box wraps its text near
// 500 pixels at most.
constexpr int kLongestRun = 360;

QMessageBox::Icon BoxIcon(Icon icon) {
  switch (icon) {
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::Exclamation:
      return QMessageBox::Warning;
    case Icon::Critical:
      return QMessageBox::Critical;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

bool Shown(const QWidget* w) {
  return w && w->isVisible() && w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
         w->windowType() != Qt::SplashScreen;
}

QPointer<QWidget>& LastActive() {
  static QPointer<QWidget> last;
  return last;
}

}  // namespace

void FollowActiveWindow() {
  static const bool followed = [] {
    if (!qApp) return false;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
      if (now) LastActive() = now->window();
    });
    return true;
  }();
  (void)followed;
}

QWidget* MessageOwner() {
  if (QWidget* modal = QApplication::activeModalWidget(); Shown(modal)) return modal;
  if (QWidget* active = QApplication::activeWindow(); Shown(active)) return active;
  if (QWidget* last = LastActive(); Shown(last)) return last;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (Shown(w)) return w;
  return nullptr;
}

int CaptionWidth(const QString& caption) {
  // The title bar's font is the window manager's: allow a bold face a quarter larger than the
  // program's, and room for the icon, the buttons and the margins.
  QFont font = QApplication::font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(caption) * 5 / 4 + 140;
}

QString BreakLongRuns(const QString& text, const QFontMetrics& metrics, int width) {
  QString broken;
  broken.reserve(text.size() + 8);
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = breaks.toNextBoundary();
    if (end < 0) end = text.size();
    const QString run = text.mid(start, end - start);
    if (metrics.horizontalAdvance(run) <= width) {
      broken += run;
    } else {
      // Character by character (a surrogate pair as one), a break wherever the piece would grow
      // wider than the width.
      QString piece;
      for (qsizetype i = 0; i < run.size(); ++i) {
        const qsizetype n = run[i].isHighSurrogate() && i + 1 < run.size() ? 2 : 1;
        const QString character = run.mid(i, n);
        if (!piece.isEmpty() && metrics.horizontalAdvance(piece + character) > width) {
          broken += piece + QChar(0x200B);
          piece.clear();
        }
        piece += character;
        i += n - 1;
      }
      broken += piece;
    }
    start = end;
  }
  return broken;
}

std::unique_ptr<QMessageBox> MakeMessageBox(const QString& text, Icon icon, const QString& caption,
                                            QMessageBox::StandardButtons buttons, QWidget* owner) {
  auto box = std::make_unique<QMessageBox>(BoxIcon(icon), caption.isEmpty() ? kDefaultCaption : caption, QString(),
                                           buttons, owner);
  box->setTextFormat(Qt::PlainText);
  box->setText(BreakLongRuns(text, box->fontMetrics(), kLongestRun));
  // The box sizes itself to its layout: a row of the caption's width keeps the caption whole.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
    grid->addItem(new QSpacerItem(CaptionWidth(box->windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  return box;
}

void BringBoxToFront(QWidget* box) {
  box->show();
  box->raise();
  box->activateWindow();
  if (!QApplication::activeWindow()) QApplication::alert(box->parentWidget() ? box->parentWidget() : box);
}

}  // namespace platform
