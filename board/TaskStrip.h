#pragma once
// The task strip: the business steps the company still has to go through in the current quarter,
// from the one it stands at, each cut to its first four characters, with the game year and quarter.
#include <QString>
#include <QStringList>

#include "board/BoardContext.h"

namespace common {
class Database;
}

namespace board {

struct TaskStrip {
  QStringList tasks;  // "广告业务", "长期贷款", ...; empty for a step not in the chain
  QString year;
  QString quarter;
};

TaskStrip ReadTaskStrip(common::Database& db, const BoardContext& board);

}  // namespace board
