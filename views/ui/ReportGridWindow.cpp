/*
 * Base dialog of the comparison windows. The constructor builds the list, the title label, the
 * three statement option buttons and the grid; subclasses supply the list title, the headers and
 * each column's texts. A choice in the list or a click on an option button leads to showStatement.
 * showStatement lays the grid out for the chosen statement and refills every column from the
 * subclass. Virtual calls start only at load, so a subclass calls load once it is constructed.
 */
#include "views/ui/ReportGridWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "common/ui/CaptionBar.h"
#include "common/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "views/ui/ReportGrid.h"

namespace views {

ReportGridWindow::ReportGridWindow(common::ProgramContext& ctx, const QString& name, const QString& caption,
                                   const QString& listCaption, int width, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx) {
  using common::Twips;
  setObjectName(name);
  setWindowTitle(caption);
  setFixedSize(platform::TwipsSize(width, 10800));
  Label1 = common::Label(this, QStringLiteral("Label1"), listCaption, Twips{255, 690, 0, 0});
  Combo1 = common::Combo(this, QStringLiteral("Combo1"), Twips{855, 645, 1605, 330}, {}, [this] { Combo1_Click(); });
  Label2 = common::Label(this, QStringLiteral("Label2"), QString(), Twips{2700, 600, 5900, 420});
  Label2->setAlignment(Qt::AlignCenter);
  // The KaiTi families are placed ahead of the SongTi families, so the title uses KaiTi where
  // installed and falls back to SongTi.
  QFont title = platform::SongTi(15.75, true);
  title.setFamilies(
      QStringList{QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN")} +
      title.families());
  Label2->setFont(title);
  const char* captions[3] = {"资产负债表", "利润表", "综合费用表"};
  const int lefts[3] = {11400, 10290, 8790};
  const int widths[3] = {1500, 1100, 1500};
  for (int i = 0; i < 3; ++i) {
    Option1[i] = common::Named(new QRadioButton(QString::fromUtf8(captions[i]), this), common::ArrayName("Option1", i));
    platform::PlaceTwips(Option1[i], lefts[i], 570, widths[i], 420);
    connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
  }
  // The balance sheet starts checked, which is why load first shows balance sheets.
  Option1[0]->setChecked(true);
  Grid1 = common::GridControl(this, QStringLiteral("Grid1"), Twips{255, 1110, width - 525, 9435});
  common::AddCaptionBar(this);
}

void ReportGridWindow::load(const QStringList& items) {
  Combo1->addItems(items);
  Combo1->setCurrentIndex(0);
  // Called directly so that the first item's statement shows right after filling.
  Combo1_Click();
}

Statement ReportGridWindow::chosenStatement() const {
  for (int i = 0; i < 3; ++i)
    if (Option1[i]->isChecked()) return i == 0 ? Statement::Balance : i == 1 ? Statement::Income : Statement::Expense;
  return Statement::Balance;
}

void ReportGridWindow::Combo1_Click() {
  // A list choice titles with listTitle(), while an option click titles with the combo's current
  // text, so the two titles can differ.
  Label2->setText(listTitle() + QStringLiteral("---") + StatementName(chosenStatement()));
  showStatement(chosenStatement());
}

void ReportGridWindow::Option1_Click(int index) {
  // Re-checks the clicked button before chosenStatement reads the buttons.
  Option1[index]->setChecked(true);
  Label2->setText(Combo1->currentText() + QStringLiteral("---") + Option1[index]->text());
  showStatement(chosenStatement());
}

void ReportGridWindow::showStatement(Statement statement) {
  const QStringList titles = headers();
  // The layout runs outside the error handler, so labels and headers show even if reading the
  // columns fails.
  LayoutReportGrid(*Grid1, statement, titles);
  common::WithDbErrorShown(ctx_, [&] {
    // Columns are numbered 1..n, the same numbers the grid uses for its data columns.
    for (int col = 1; col <= titles.size(); ++col) FillReportGrid(*Grid1, col, column(statement, col));
  });
}

}  // namespace views
