#pragma once
// The team program's message routine: messages and questions go to the routine it wraps (dialogs
// on screen, scripted in tests), the department managers' bubbles of the step engine to the office
// window once there is one.
#include <functional>

#include "engine/OpsManagerBubble.h"
#include "platform/Messages.h"

namespace team {

class OfficeMessages : public platform::Messages, public engine::ManagerBubbles {
 public:
  explicit OfficeMessages(platform::Messages& inner) : inner_(inner) {}

  void show(const QString& text, platform::Icon icon, const QString& caption) override {
    inner_.show(text, icon, caption);
  }
  bool ask(const QString& text, platform::Icon icon, const QString& caption) override {
    return inner_.ask(text, icon, caption);
  }
  std::optional<QString> input(const QString& prompt, const QString& caption, const QString& initial) override {
    return inner_.input(prompt, caption, initial);
  }
  std::optional<QString> secret(const QString& prompt, const QString& caption, const QString& initial) override {
    return inner_.secret(prompt, caption, initial);
  }
  void showManagerBubble(const QString& department, const QString& text) override {
    if (bubbles) bubbles(department, text);
  }

  // The office window's bubbles (none until it is shown).
  std::function<void(const QString& department, const QString& text)> bubbles;

 private:
  platform::Messages& inner_;
};

}  // namespace team
