/*
 * Asks for a password: the on-screen routine gets a masked text dialog over the active window, and
 * any other routine answers through its input().
 */
#include "platform/SecretInput.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace platform {

std::optional<QString> AskSecret(Messages& messages, const QString& prompt, const QString& caption,
                                 const QString& initial) {
  if (dynamic_cast<DialogMessages*>(&messages) == nullptr) return messages.input(prompt, caption, initial);
  bool ok = false;
  const QString value =
      QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Password, initial, &ok);
  // A cancelled dialog gives nullopt rather than the empty text.
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace platform
