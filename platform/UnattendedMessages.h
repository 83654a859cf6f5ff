#pragma once
// The message routine of a run without a person at the screen (a program started by a test or a
// script): each text is written as one line to the standard output, prefixed by its caption;
// questions are answered No and prompts cancelled, so nothing is changed that a person would have
// had to agree to.
#include "platform/Messages.h"

namespace platform {

class UnattendedMessages : public Messages {
 protected:
  void showMessage(const QString& text, Icon icon, const QString& caption) override;
  bool askQuestion(const QString& text, Icon icon, const QString& caption, bool defaultNo) override;
  std::optional<QString> askValue(const QString& prompt, const QString& caption, const QString& initial,
                                  bool secret) override;
};

}  // namespace platform
