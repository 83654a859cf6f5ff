#pragma once
// The outside bookkeeping bridge of the 信息化 icon: one program per board mode, beside teamdesk.
// It is started without a shell and not waited for; it gets the company code as its argument and
// the game database's connection through its environment, never on its command line.
#include <QString>

#include "common/ProgramContext.h"

namespace team {

// The program file for a board mode: Zv and Yb "fenrak", Kx "gostel", Xq "hamvir" (".exe" on
// Windows); "" for any other mode.
QString BridgeProgramName(const QString& boardMode);

// Starts the bridge of ctx.BoardMode from ctx.ProgramFolder for CurrentCompany. "" when started or
// when the board mode has none; else the message saying what is missing.
QString StartBridgeProgram(const common::ProgramContext& ctx);

}  // namespace team
