/*
 * Gives the team's business dialogs their common window setup and the guard around a business
 * operation. A dialog is named and sized first. A list check then refuses the first blank choice.
 * Only then does the operation run, with its buttons disabled and an hourglass that a scoped guard
 * restores when its block ends. The operation's answer string decides the outcome: empty means
 * done, any text is a refusal shown to the user.
 */
#include "team/dialogs/ui/DialogChrome.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTabBar>
#include <optional>

#include "platform/ui/Twips.h"

namespace team {

namespace {
// The hourglass pointer for the life of the guard.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  // Qt keeps override cursors on a stack, so each set needs exactly one restore; copying is
  // deleted so no second destructor can pop the cursor twice.
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};
}  // namespace

void SetUpDialog(QDialog* dialog, const QString& name, const QString& caption, int widthTwips, int heightTwips) {
  dialog->setObjectName(name);
  dialog->setWindowTitle(caption);
  dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  dialog->setFixedSize(platform::TwipsSize(widthTwips, heightTwips));
  dialog->setFont(common::SongTi(10.5));
}

QTabBar* OneTabStrip(QWidget* parent, const QString& text, common::Twips at) {
  auto* strip = common::Named(new QTabBar(parent), QStringLiteral("XPTabstrip1"));
  strip->addTab(text);
  platform::PlaceTwips(strip, at.left, at.top, at.width, at.height);
  return strip;
}

bool RefuseEmptyChoice(common::ProgramContext& ctx, std::initializer_list<std::pair<QComboBox*, QString>> checks) {
  // Boxes are checked in the order given, so only the first empty one is reported. A box with no
  // current item (index -1) also has empty text and counts as unchosen.
  for (const auto& [box, message] : checks)
    if (box->currentText().isEmpty()) {
      ctx.messages->show(message, platform::Icon::Information);
      box->setFocus();
      return true;
    }
  return false;
}

bool RunOperation(common::ProgramContext& ctx, std::initializer_list<QPushButton*> buttons,
                  const std::function<QString()>& operation) {
  std::optional<QString> answer;  // none when the database failed (its message is shown)
  for (QPushButton* button : buttons) button->setEnabled(false);
  {
    BusyCursor busy;
    common::WithDbErrorShown(ctx, [&] { answer = operation(); });
  }
  // The buttons come back in every case, before the answer is looked at, so a refused or failed
  // operation leaves the dialog usable.
  for (QPushButton* button : buttons) button->setEnabled(true);
  // An unset answer means WithDbErrorShown already showed the database failure, so false is
  // returned without a second message.
  if (!answer) return false;
  if (!answer->isEmpty()) ctx.messages->show(*answer, platform::Icon::Information);
  return answer->isEmpty();
}

}  // namespace team
