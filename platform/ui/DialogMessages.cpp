#include "platform/ui/DialogMessages.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>

#include "platform/OpenTransactions.h"
#include "platform/ui/MessageBoxes.h"

namespace platform {

namespace {

// Runs a box in front of its owner. An owner that goes while the box waits (a window closed by its
// timer) takes the box along; otherwise the box goes here.
int Run(QDialog* box) {
  const QPointer<QDialog> alive(box);
  BringBoxToFront(box);
  const int result = box->exec();
  delete alive.data();
  return result;
}

}  // namespace

DialogMessages::DialogMessages(QWidget* owner) : owner_(owner) { FollowActiveWindow(); }

QWidget* DialogMessages::owner() const { return owner_ && owner_->isVisible() ? owner_.data() : MessageOwner(); }

void DialogMessages::showMessage(const QString& text, Icon icon, const QString& caption) {
  QMessageBox* box = MakeMessageBox(text, icon, caption, QMessageBox::Ok, owner()).release();
  box->setWindowModality(Qt::ApplicationModal);
  if (TransactionOpen()) {
    // Waiting here would keep the transaction, and every other program of the class, waiting for
    // the click: the box stays on screen by itself.
    box->setAttribute(Qt::WA_DeleteOnClose);
    BringBoxToFront(box);
    return;
  }
  Run(box);
}

bool DialogMessages::askQuestion(const QString& text, Icon icon, const QString& caption, bool defaultNo) {
  QMessageBox* box = MakeMessageBox(text, icon, caption, QMessageBox::Yes | QMessageBox::No, owner()).release();
  box->setDefaultButton(defaultNo ? QMessageBox::No : QMessageBox::Yes);
  box->setWindowModality(Qt::ApplicationModal);
  return Run(box) == QMessageBox::Yes;
}

std::optional<QString> DialogMessages::askValue(const QString& prompt, const QString& caption, const QString& initial,
                                                bool secret) {
  auto* dialog = new QInputDialog(owner());
  dialog->setWindowTitle(caption.isEmpty() ? kDefaultCaption : caption);
  dialog->setLabelText(prompt);
  dialog->setTextEchoMode(secret ? QLineEdit::Password : QLineEdit::Normal);
  dialog->setTextValue(initial);
  dialog->setMinimumWidth(CaptionWidth(dialog->windowTitle()));
  dialog->setWindowModality(Qt::ApplicationModal);
  std::optional<QString> value;
  QObject::connect(dialog, &QInputDialog::textValueSelected, [&value](const QString& typed) { value = typed; });
  Run(dialog);
  return value;
}

}  // namespace platform
