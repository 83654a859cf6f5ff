#pragma once
// The message routine on screen: modal message boxes and prompts.
#include "platform/Messages.h"

namespace platform {

// Modal dialogs on screen.
class DialogMessages : public Messages {
 public:
  void show(const QString& text, Icon icon, const QString& caption) override;
  bool ask(const QString& text, Icon icon, const QString& caption) override;
  bool askDefaultNo(const QString& text, Icon icon, const QString& caption) override;
  std::optional<QString> input(const QString& prompt, const QString& caption, const QString& initial) override;
  std::optional<QString> secret(const QString& prompt, const QString& caption, const QString& initial) override;
};

}  // namespace platform
