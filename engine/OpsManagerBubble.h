#pragma once
// The department managers' speech bubbles of the team main window. The engine knows no widget: the
// window's message routine (ctx.messages) also implements ManagerBubbles, and ShowManagerBubble
// reaches it through that. A message routine without bubbles (coachdesk, most tests) drops them.
#include <QString>

#include "engine/Engine.h"

namespace engine {

class ManagerBubbles {
 public:
  virtual ~ManagerBubbles() = default;
  // Makes the department manager's bubble visible with this text (until the window hides them).
  virtual void showManagerBubble(const QString& department, const QString& text) = 0;
};

// For "财务", "采购", "销售" or "生产" shows that manager's bubble; any other department does nothing.
void ShowManagerBubble(Engine& e, const QString& department, const QString& text);

}  // namespace engine
