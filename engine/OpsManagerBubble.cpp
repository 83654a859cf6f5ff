/*
 * Shows a manager's bubble only for the four listed departments, and only when the message routine
 * also implements ManagerBubbles.
 */
#include "engine/OpsManagerBubble.h"

#include <QStringList>

namespace engine {

void ShowManagerBubble(Engine& e, const QString& department, const QString& text) {
  static const QStringList kDepartments{QStringLiteral("财务"), QStringLiteral("采购"), QStringLiteral("销售"),
                                        QStringLiteral("生产")};
  if (!kDepartments.contains(department)) return;
  if (auto* bubbles = dynamic_cast<ManagerBubbles*>(e.ctx.messages)) bubbles->showManagerBubble(department, text);
}

}  // namespace engine
