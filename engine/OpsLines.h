#pragma once
// The production-line management of a company: the moves of its lines along the line graph chosen
// in the line-change dialog, and the mark that the players have finished the management of a step.
#include <QString>

#include "engine/Engine.h"

namespace engine {

// Applies one or more moves, parts joined by ":", each "factory,line,target state" (a line's slot
// number within its factory). Each part costs, consumes and yields what its transition of the line
// graph says and books it; a part is refused with a message before it writes anything, and a refusal
// stops the walk (earlier parts stay booked, later ones are not tried). "" when every part was
// applied. One transaction: a database failure undoes every part.
QString AdvanceProductionLines(Engine& e, const QString& argument);

// MarkLinesUpdated (the settlement of the line management) is declared in engine/Settlements.h.

}  // namespace engine
