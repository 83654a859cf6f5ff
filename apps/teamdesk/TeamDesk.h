#pragma once
// The team program's list of windows: every window of teamdesk opens through here by its form name,
// from one table.
#include "common/ui/WindowTable.h"
#include "rules/RuleBook.h"

namespace platform {
class FileChooser;
}

namespace teamapp {

class TeamDesk : public common::WindowTable {
 public:
  TeamDesk(common::ProgramContext& ctx, rules::RuleBook& book, platform::FileChooser& files);

 private:
  void addOfficeWindows();
  void addMoneyDialogs();
  void addProductionDialogs();
  void addBoards();
  void openShopSell(const QString& argument, QWidget* parent);
  void dispatchBoardClick(const QString& argument, QWidget* parent);

  common::ProgramContext& ctx_;
  rules::RuleBook& book_;
  platform::FileChooser& files_;
};

}  // namespace teamapp
