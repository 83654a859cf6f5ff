#pragma once
// The message routine of a run without a person at the screen (a program started by a test or a
// script): each text is written as one line to the standard output, prefixed by its caption;
// questions are answered No and prompts cancelled, so nothing is changed that a person would have
// had to agree to.
#include "platform/Messages.h"

namespace platform {

class UnattendedMessages : public Messages {
 public:
  void show(const QString& text, Icon icon, const QString& caption) override;
  bool ask(const QString& text, Icon icon, const QString& caption) override;
  std::optional<QString> input(const QString& prompt, const QString& caption, const QString& initial) override;
};

}  // namespace platform
