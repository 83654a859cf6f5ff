/*
 * Lets the instructor send a typed suggestion: the button sends the text with the three version
 * and school strings, shows the outcome, and closes the dialog only when the send succeeded.
 */
#include "instructor/control/ui/frmQuestion.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/ui/Controls.h"
#include "instructor/control/Feedback.h"
#include "platform/ui/Twips.h"

namespace coach {

frmQuestion::frmQuestion(common::ProgramContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("frmQuestion"));
  setWindowTitle(QStringLiteral("反馈建议"));
  setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
  setFixedSize(platform::TwipsSize(6150, 4005));
  Text1 = common::Named(new QPlainTextEdit(this), QStringLiteral("Text1"));
  platform::PlaceTwips(Text1, 120, 120, 5895, 3195);
  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("反馈建议"),
                            common::Twips{4500, 3420, 1515, 450}, [this] { Command1_Click(); });
}

void frmQuestion::Command1_Click() {
  // The button stays disabled and the wait cursor shows until SendFeedback returns, so a second
  // click cannot send the same text twice.
  Command1->setEnabled(false);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const instructor::FeedbackResult result = instructor::SendFeedback(
      instructor::FeedbackEndpoint(ctx_), {s软件版本, s版本号, s学校名称, Text1->toPlainText()});
  QGuiApplication::restoreOverrideCursor();
  Command1->setEnabled(true);
  ctx_.messages->show(instructor::FeedbackMessage(result), platform::Icon::None, ctx_.ProgramTitle);
  // Any other result leaves the dialog open with the typed text kept, so the instructor can try
  // again.
  if (result == instructor::FeedbackResult::Sent) accept();
}

}  // namespace coach
