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

  void showManagerBubble(const QString& department, const QString& text) override {
    if (bubbles) bubbles(department, text);
  }

  // The office window's bubbles (none until it is shown).
  std::function<void(const QString& department, const QString& text)> bubbles;

 protected:
  void showMessage(const QString& text, platform::Icon icon, const QString& caption) override {
    showMessageOn(inner_, text, icon, caption);
  }
  bool askQuestion(const QString& text, platform::Icon icon, const QString& caption, bool defaultNo) override {
    return askQuestionOn(inner_, text, icon, caption, defaultNo);
  }
  std::optional<QString> askValue(const QString& prompt, const QString& caption, const QString& initial,
                                  bool secret) override {
    return askValueOn(inner_, prompt, caption, initial, secret);
  }

 private:
  platform::Messages& inner_;
};

}  // namespace team
