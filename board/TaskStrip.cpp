/*
 * Builds the task strip for the board's current step. The year and quarter come from the time
 * counter. The tasks are the 业务链 steps of the same 真实季度 from the current step's 序号 onward, each
 * passed through StepKind.
 */
#include "board/TaskStrip.h"

#include "common/Database.h"
#include "common/TimeCounter.h"

namespace board {

TaskStrip ReadTaskStrip(common::Database& db, const BoardContext& board) {
  TaskStrip strip;
  const qint64 quarter = common::QuarterOfTime(board.time);
  strip.year = QString::number(common::YearOfTime(board.time));
  strip.quarter = QString::number(quarter);
  const QString number = db.scalar(QStringLiteral("select 序号 from 业务链 where 业务名称 = ?"), {board.step});
  // A step missing from 业务链 leaves the strip with its year and quarter but no tasks.
  if (number.isEmpty()) return strip;
  for (const common::TextRow& row :
       db.query(QStringLiteral("select 业务名称 from 业务链 where 真实季度 = ? and 序号 >= ? order by 序号"),
                {QString::number(quarter), number.toLongLong()}))
    strip.tasks << StepKind(row.value(0));
  return strip;
}

}  // namespace board
