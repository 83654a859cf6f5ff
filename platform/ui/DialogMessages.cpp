#include "platform/ui/DialogMessages.h"

#include <QInputDialog>
#include <QLineEdit>

#include "platform/OpenTransactions.h"
#include "platform/ui/MessageBoxes.h"

namespace platform {

DialogMessages::DialogMessages(QWidget* owner) : owner_(owner) { FollowActiveWindow(); }

QWidget* DialogMessages::owner() const { return owner_ && owner_->isVisible() ? owner_.data() : MessageOwner(); }

void DialogMessages::showMessage(const QString& text, Icon icon, const QString& caption) {
  std::unique_ptr<QMessageBox> box = MakeMessageBox(text, icon, caption, QMessageBox::Ok, owner());
  box->setWindowModality(Qt::ApplicationModal);
  if (TransactionOpen()) {
    // Waiting here would keep the transaction, and every other program of the class, waiting for
    // the click: the box stays on screen by itself.
    box->setAttribute(Qt::WA_DeleteOnClose);
    BringBoxToFront(box.release());
    return;
  }
  BringBoxToFront(box.get());
  box->exec();
}

bool DialogMessages::askQuestion(const QString& text, Icon icon, const QString& caption, bool defaultNo) {
  std::unique_ptr<QMessageBox> box = MakeMessageBox(text, icon, caption, QMessageBox::Yes | QMessageBox::No, owner());
  box->setDefaultButton(defaultNo ? QMessageBox::No : QMessageBox::Yes);
  box->setWindowModality(Qt::ApplicationModal);
  BringBoxToFront(box.get());
  return box->exec() == QMessageBox::Yes;
}

std::optional<QString> DialogMessages::askValue(const QString& prompt, const QString& caption, const QString& initial,
                                                bool secret) {
  QInputDialog dialog(owner());
  dialog.setWindowTitle(caption.isEmpty() ? kDefaultCaption : caption);
  dialog.setLabelText(prompt);
  dialog.setTextEchoMode(secret ? QLineEdit::Password : QLineEdit::Normal);
  dialog.setTextValue(initial);
  dialog.setMinimumWidth(CaptionWidth(dialog.windowTitle()));
  dialog.setWindowModality(Qt::ApplicationModal);
  BringBoxToFront(&dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

}  // namespace platform
