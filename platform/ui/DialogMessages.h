#pragma once
// The message routine on screen: modal message boxes and prompts, each over the window it speaks
// for (platform/ui/MessageBoxes.h).
#include <QPointer>
#include <QWidget>

#include "platform/Messages.h"

namespace platform {

class DialogMessages : public Messages {
 public:
  // `owner`: the window the boxes speak for; without one, the window MessageOwner() finds.
  explicit DialogMessages(QWidget* owner = nullptr);

 protected:
  // A message asked for while a transaction is open (a fault reported by Messages) is shown
  // without waiting for its OK.
  void showMessage(const QString& text, Icon icon, const QString& caption) override;
  bool askQuestion(const QString& text, Icon icon, const QString& caption, bool defaultNo) override;
  std::optional<QString> askValue(const QString& prompt, const QString& caption, const QString& initial,
                                  bool secret) override;

 private:
  QWidget* owner() const;
  QPointer<QWidget> owner_;
};

}  // namespace platform
