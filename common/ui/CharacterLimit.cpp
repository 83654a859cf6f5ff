/*
 * Cuts a text box's contents back to whole characters whenever a change takes them past the limit.
 */
#include "common/ui/CharacterLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/TextCut.h"

namespace common {

void LimitCharacters(QLineEdit* box, int limit) {
  QObject::connect(box, &QLineEdit::textChanged, box, [box, limit](const QString& text) {
    if (CharacterCount(text) <= limit) return;
    const int cursor = box->cursorPosition();
    const QString kept = LeftCharacters(text, limit);
    // setText emits textChanged again, but the new text is within the limit, so the handler
    // returns at once.
    box->setText(kept);
    // The cursor is clamped because it is counted in UTF-16 units and may lie past the shortened
    // text.
    box->setCursorPosition(std::min<int>(cursor, kept.size()));
  });
}

void LimitCharacters(QPlainTextEdit* box, int limit) {
  QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, limit] {
    const QString text = box->toPlainText();
    if (CharacterCount(text) <= limit) return;
    box->setPlainText(LeftCharacters(text, limit));
    box->moveCursor(QTextCursor::End);
  });
}

}  // namespace common
