/*
 * Builds the 数据库密码 link as a label with a pointing-hand cursor and an event filter, owned by the
 * label, that underlines and reddens it while the pointer is over it and runs the click handler on
 * a mouse release.
 */
#include "common/ui/DatabasePasswordLink.h"

#include <QEvent>

namespace common {
namespace {

// Watches the label: the pointer over it marks it as a link, a click runs the handler.
class LinkBehaviour : public QObject {
 public:
  LinkBehaviour(QLabel* label, Handler onClick) : QObject(label), label_(label), onClick_(std::move(onClick)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Events of any other object pass through untouched.
    if (watched != label_) return false;
    switch (event->type()) {
      case QEvent::Enter:
      case QEvent::MouseMove:
        mark(true);
        break;
      case QEvent::Leave:
        mark(false);
        break;
      case QEvent::MouseButtonRelease:
        if (onClick_) onClick_();
        // The release is consumed, so the label itself never sees the click; an empty handler is
        // skipped.
        return true;
      default:
        break;
    }
    return false;
  }

 private:
  void mark(bool over) {
    QFont font = label_->font();
    font.setUnderline(over);
    label_->setFont(font);
    // Leaving clears the label's whole style sheet, not only the colour.
    label_->setStyleSheet(over ? QStringLiteral("color: red;") : QString());
  }

  QLabel* label_;
  Handler onClick_;
};

}  // namespace

QLabel* DatabasePasswordLink(QWidget* parent, const QString& name, Twips at, Handler onClick) {
  QLabel* label = Label(parent, name, QStringLiteral("数据库密码"), at);
  label->setCursor(Qt::PointingHandCursor);
  // The filter's QObject parent is the label, so Qt deletes it together with the label.
  label->installEventFilter(new LinkBehaviour(label, std::move(onClick)));
  return label;
}

}  // namespace common
