/*
 * The chooser dialog: activating an analysis kind fills the list with that kind's second choices,
 * given the context's company count. 展示 checks the choice through CheckAnalysis, with database
 * errors reported. It then either shows the refusal or opens Analyze3 for DuPont and analyze2 for
 * every other kind, through openModal. 取消 rejects the dialog.
 */
#include "scoring/ui/analyze1.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/ui/Twips.h"
#include "scoring/AnalysisChoice.h"
#include "scoring/ui/Analyze3.h"
#include "scoring/ui/analyze2.h"

namespace scoring {

analyze1::analyze1(common::ProgramContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("analyze1"));
  setWindowTitle(QStringLiteral("Talvor数据分析系统"));
  setFixedSize(platform::TwipsSize(5835, 3900));
  common::Label(this, QStringLiteral("Label1"), QStringLiteral("分析项目"), {600, 450, 1000, 300});
  Combo1 = common::Combo(this, QStringLiteral("Combo1"), {1650, 400, 3660, 330}, AnalysisKinds());
  // No kind is preselected, so currentText stays empty until the user picks one.
  Combo1->setCurrentIndex(-1);
  // activated fires only on a user's pick, not on setCurrentIndex, so the initial index of -1
  // fills nothing.
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
  List1 = common::Named(new QListWidget(this), QStringLiteral("List1"));
  List1->setGeometry(platform::TwipsRect(1650, 870, 3660, 1680));
  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  rule->setGeometry(platform::TwipsRect(300, 2800, 5235, 30));
  Command8 = common::Button(this, QStringLiteral("Command8"), QStringLiteral("展示"), {2850, 3100, 1200, 330},
                            [this] { Command8_Click(); });
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("取消"), {4170, 3100, 1200, 330},
                            [this] { Command2_Click(); });
}

// Messages go to the context's routine when it has one, and otherwise to the dialog's own
// DialogMessages.
platform::Messages& analyze1::messages() { return ctx_.messages ? *ctx_.messages : dialogs_; }

// Returns empty text when no row is current, for example when the chosen kind offers no second
// list.
QString analyze1::listText() const { return List1->currentItem() ? List1->currentItem()->text() : QString(); }

void analyze1::Combo1_Click() {
  List1->clear();
  List1->addItems(SecondList(Combo1->currentText(), ctx_.CompanyCount));
  // The first row is made current so that listText yields an item whenever the kind has one.
  if (List1->count() > 0) List1->setCurrentRow(0);
  List1->setFocus();
}

void analyze1::Command8_Click() {
  const QString kind = Combo1->currentText();
  if (!AnalysisKinds().contains(kind)) return;
  const QString item = listText();
  // "-" is a sentinel distinct from both outcomes of CheckAnalysis. It survives only if the lambda
  // did not complete. Afterwards an empty refusal opens the analysis, and any other text is shown
  // as information.
  QString refusal = QStringLiteral("-");
  common::WithDbErrorShown(ctx_, [&] { refusal = CheckAnalysis(ctx_, kind, item); });
  if (refusal == QLatin1String("-")) return;  // the check failed and has said so
  if (!refusal.isEmpty()) {
    messages().show(refusal, platform::Icon::Information);
    return;
  }
  // Both analysis windows are stack locals, so they live only as long as the openModal call that
  // shows them.
  if (kind == kDuPont) {
    Analyze3 window(ctx_, item, this);
    openModal(&window);
  } else {
    analyze2 window(ctx_, kind, item, this);
    openModal(&window);
  }
}

void analyze1::Command2_Click() { reject(); }

}  // namespace scoring
