/*
 * StatusLine keeps the label's own text and style. While the server is away it shows
 * kServerAwayLine in red, and once the server is back it restores what it kept. setText updates
 * the kept values.
 */
#include "selection/ui/StatusLine.h"

#include <QLabel>

#include "common/MessagePanel.h"

namespace selection {

StatusLine::StatusLine(QLabel* label) : label_(label), text_(label->text()), styleSheet_(label->styleSheet()) {}

void StatusLine::setText(const QString& text, const QString& styleSheet) {
  text_ = text;
  styleSheet_ = styleSheet;
  show();
}

void StatusLine::setServerAway(bool away) {
  // Repeating the same state does not redraw the label.
  if (away == away_) return;
  away_ = away;
  show();
}

void StatusLine::show() {
  label_->setText(away_ ? common::kServerAwayLine : text_);
  label_->setStyleSheet(away_ ? QStringLiteral("color: red") : styleSheet_);
}

}  // namespace selection
