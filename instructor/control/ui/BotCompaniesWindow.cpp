/*
 * Lists every company with a √ in the second column when the computer runs it, lets a double-click
 * toggle that mark, and on 保存 rebuilds the list from the grid and writes it through
 * SaveBotCompanies with the rule book. The grid text is the only state between loading and saving.
 * A row counts as computer-run exactly when its cell holds the mark.
 */
#include "instructor/control/ui/BotCompaniesWindow.h"

#include <QPushButton>

#include "common/ui/Controls.h"
#include "instructor/control/BotCompanies.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"

namespace coach {

using common::Twips;

namespace {
// The mark written to and tested in the second column. Saving compares the whole text with it, so
// any other text saves as not computer-run.
const QString kMark = QStringLiteral("√");
}

BotCompaniesWindow::BotCompaniesWindow(common::ProgramContext& ctx, rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book) {
  setObjectName(QStringLiteral("人机设置"));
  setWindowTitle(QStringLiteral("人机设置"));
  setFixedSize(platform::TwipsSize(4200, 6000));
  Grid1 = common::GridControl(this, QStringLiteral("Grid1"), Twips{240, 240, 3720, 4600});
  connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { Grid1_DblClick(row); });
  common::Label(this, QStringLiteral("Label1"), QStringLiteral("双击选择由电脑经营的公司"),
                Twips{240, 4920, 3720, 300});
  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("保存"), Twips{960, 5340, 1300, 420},
                            [this] { Command1_Click(); });
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("取消"), Twips{2520, 5340, 1300, 420},
                            [this] { reject(); });
  Form_Load();
}

void BotCompaniesWindow::Form_Load() {
  QVector<instructor::BotCompany> companies;
  // On a database error the message is shown and companies stays empty, which leaves a grid with
  // only the heading row.
  common::WithDbErrorShown(ctx_, [&] { companies = instructor::LoadBotCompanies(ctx_.db()); });
  Grid1->Clear();
  Grid1->setCols(2);
  Grid1->setRows(companies.size() + 1);
  Grid1->setFixedRows(1);
  Grid1->setFixedCols(1);
  Grid1->setTextMatrix(0, 0, QStringLiteral("公司"));
  Grid1->setTextMatrix(0, 1, QStringLiteral("电脑经营"));
  Grid1->setColWidthTwips(0, 1500);
  Grid1->setColWidthTwips(1, 1800);
  for (int i = 0; i < companies.size(); ++i) {
    Grid1->setTextMatrix(i + 1, 0, companies[i].company);
    Grid1->setTextMatrix(i + 1, 1, companies[i].computerRun ? kMark : QString());
    // Not editable, so the mark changes only by double-click.
    Grid1->setCellEditable(i + 1, 1, false);
  }
  Grid1->setRowHeightTwipsAll(400);
  Grid1->setCellAlignment(0, 0, Grid1->Rows() - 1, 1, Qt::AlignCenter);
}

void BotCompaniesWindow::Grid1_DblClick(int row) {
  // Row 0 is the heading, and a double-click there changes nothing.
  if (row < 1) return;
  Grid1->setTextMatrix(row, 1, Grid1->TextMatrix(row, 1).isEmpty() ? kMark : QString());
}

void BotCompaniesWindow::Command1_Click() {
  QVector<instructor::BotCompany> companies;
  for (int r = 1; r < Grid1->Rows(); ++r)
    companies.push_back({Grid1->TextMatrix(r, 0), Grid1->TextMatrix(r, 1) == kMark});
  // The success message and accept() sit inside the guarded block. A failed save stops before
  // them, so the window stays open with the edited marks.
  common::WithDbErrorShown(ctx_, [&] {
    instructor::SaveBotCompanies(ctx_.db(), book_, companies);
    ctx_.messages->show(QStringLiteral("数据保存成功！"), platform::Icon::Information);
    accept();
  });
}

}  // namespace coach
