#pragma once
// The team program's list of windows: every window of teamdesk opens through here by its form name.
// A window this program does not hold yet answers with the message saying so.
#include "common/ProgramContext.h"
#include "common/ui/Desk.h"
#include "rules/RuleBook.h"

namespace platform {
class FileChooser;
}

namespace teamapp {

class TeamDesk : public common::Desk {
 public:
  TeamDesk(common::ProgramContext& ctx, rules::RuleBook& book, platform::FileChooser& files)
      : ctx_(ctx), book_(book), files_(files) {}

  bool open(const QString& form, const QString& argument = QString(), QWidget* parent = nullptr) override;

 private:
  void dispatchBoardClick(const QString& argument, QWidget* parent);
  bool openMoneyDialog(const QString& form, const QString& argument, QWidget* parent);
  bool openProductionDialog(const QString& form, const QString& argument, QWidget* parent);

  common::ProgramContext& ctx_;
  rules::RuleBook& book_;
  platform::FileChooser& files_;
};

}  // namespace teamapp
