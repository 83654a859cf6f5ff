#pragma once
// NetCC ("放单控制中心"), the instructor's release control of the networked order selection: the
// year's release sequence and the ranking of the current release; 开始放单 starts the selection and
// shows the turn server; its release timer moves from release to release and closes the year's
// selection; 重开订货会 frees the year's orders for a new meeting. When the turn server is closed
// before the year's selection is over, the meeting stops and this window says so.
#include <QDialog>

#include "common/ui/Controls.h"
#include "selection/ReleaseControl.h"
#include "selection/SecondGuard.h"

class QPushButton;
class QTimer;
namespace platform {
class Grid;
}

namespace selection {

class Netorder;

class NetCC : public QDialog {
 public:
  explicit NetCC(common::ProgramContext& ctx, QWidget* parent = nullptr);

  void Form_Load();
  void 左侧顺序排列();
  void InitRankingGrid();
  void Command1_Click();  // 开始放单
  void Command3_Click();  // 重开订货会
  void Timer2_Timer();    // the release timer (one call a second; it checks every 选单间隔时间)

  platform::Grid* Grid1;  // 所有市场顺序预览
  platform::Grid* Grid2;  // 特定市场放单顺序预览
  QPushButton* Command1;
  QPushButton* Command3;
  QTimer* Timer2;

  ReleaseControl& control() { return control_; }
  // The turn server while it is shown (nullptr otherwise).
  Netorder* server() const { return server_; }
  // Shows the turn server modally (tests replace it).
  common::ModalOpener openModal = common::DefaultModalOpener();

 private:
  void showRanking();
  void outD();

  common::ProgramContext& ctx_;
  ReleaseControl control_;
  SecondGuard guard_;
  Netorder* server_ = nullptr;
};

}  // namespace selection
