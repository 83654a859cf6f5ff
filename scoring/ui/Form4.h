#pragma once
// Form4, "年度经营成果": the yearly results board (both programs): every company's equity by year,
// the market leaders and the final scores; in coachdesk the export of the company rows as CSV. A
// click on a company row shows its score sheet (in teamdesk only the program's own company).
#include <QDialog>
#include <functional>
#include <optional>

#include "common/ui/Controls.h"
#include "platform/ui/DialogMessages.h"
#include "platform/ui/FileChooser.h"
#include "scoring/ResultsBoard.h"

class QLabel;
class QPushButton;
namespace platform {
class Grid;
}
namespace rules {
struct RuleBook;
}

namespace scoring {

class Form4 : public QDialog {
  Q_OBJECT

 public:
  Form4(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  void Form_Load();
  void 权益展示();
  void btnExp_Click();
  void Grid1_Click(int row);

  const ResultsBoard& board() const { return board_; }

  QLabel* Label8 = nullptr;
  QPushButton* btnExp = nullptr;
  platform::Grid* Grid1 = nullptr;

  // The save dialog of the export (on screen the file dialog; tests give a scripted one).
  platform::FileChooser* files = &platform::ScreenFileChooser();
  common::ModalOpener openModal = common::DefaultModalOpener();

 private:
  platform::Messages& messages();

  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
  ResultsBoard board_;
  platform::DialogMessages dialogs_{this};  // when the context has no routine
};

}  // namespace scoring
