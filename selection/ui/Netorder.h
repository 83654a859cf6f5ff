#pragma once
// Netorder ("网络竞单服务端"), the instructor's turn server of the order selection, shown modally over
// the release control while the selection runs: the company on turn, the release, the pool, the
// sequence, and the free orders of the release; its one-second timer runs the turn server. Closing
// it (Esc, the close box) asks first: without it nothing moves the meeting on.
#include <QDialog>

#include "selection/SecondGuard.h"
#include "selection/TurnServer.h"

class QLabel;
class QRadioButton;
class QTimer;
namespace common {
struct ProgramContext;
}
namespace platform {
class Grid;
}

namespace selection {

class OrderArea;

// Asked before the turn server is closed while the meeting runs.
inline const QString kCloseServerQuestion =
    QStringLiteral("订货会正在进行，关闭网络竞单服务端后选单将停止，确定要关闭吗？");

class Netorder : public QDialog {
 public:
  Netorder(common::ProgramContext& ctx, const QString& year, int turnSeconds, QWidget* parent = nullptr);

  void Form_Load();
  void Timer1_Timer();
  void OptionClick(SortChoice choice);  // Option1_Click .. Option4_Click
  // Esc and the close box: closes only after the instructor confirmed the question.
  void reject() override;

  QLabel* LabelCompany;  // the company on turn
  QLabel* LabelYear;
  QLabel* LabelMarket;
  QLabel* LabelProduct;
  QLabel* LabelStatus;
  platform::Grid* Grid1;  // the pool
  platform::Grid* Grid2;  // 所有待选市场预览
  QRadioButton* Option[4];
  OrderArea* Frame1;
  QTimer* Timer1;

  TurnServer& server() { return server_; }

 private:
  void show(const ServerView& view);

  common::ProgramContext& ctx_;
  TurnServer server_;
  SecondGuard guard_;
};

}  // namespace selection
