#pragma once
// Score, "比赛最终成绩": the score sheet of one company, how its total is made up item by item
// (both programs; opened from the results board). It shows a sheet ComputeScore made.
#include <QDialog>

#include "scoring/Score.h"

class QLabel;
namespace platform {
class Grid;
}

namespace scoring {

class Score : public QDialog {
  Q_OBJECT

 public:
  explicit Score(const ScoreSheet& sheet, QWidget* parent = nullptr);

  QLabel* Label2 = nullptr;  // the company code
  platform::Grid* Grid1 = nullptr;
  QLabel* Label4 = nullptr;   // the formula's legend
  QLabel* Label13 = nullptr;  // the total
  QLabel* Label5 = nullptr;   // "="
  QLabel* Label6 = nullptr;   // the formula filled in
};

}  // namespace scoring
