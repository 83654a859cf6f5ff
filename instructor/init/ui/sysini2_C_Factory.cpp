/*
 * Builds the factory page: a grid of the template company's factories, an edit row of number, type
 * and mode, and add, delete, save and cancel buttons. The constructor fills the type box with the
 * factory types the rule book enables, lays out the grid, reads the factories and ends idle. A
 * grid click copies a row into the edit row and keeps its number in tag_. Add clears tag_ and
 * fetches a fresh number. Save and delete pass tag_ and the fields on, and after success they
 * reload the grid and return to idle.
 */
#include "instructor/init/ui/sysini2_C_Factory.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ui/Controls.h"
#include "instructor/init/LineSetup.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"

namespace instructor {

using common::Heading;
using common::Named;
using common::SongTi;

using platform::PlaceTwips;

namespace {

QLabel* caption(QWidget* parent, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setFont(SongTi(10.5));
  PlaceTwips(label, left, top);
  return label;
}

}  // namespace

sysini2_生产C::sysini2_生产C(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book) {
  setObjectName(QStringLiteral("sysini2_生产C"));
  setWindowTitle(QStringLiteral("厂房管理"));
  setFixedSize(platform::TwipsSize(8700, 6000));
  Heading(this, QStringLiteral("厂房管理"), 300, 150);

  Grid2 = Named(new platform::Grid(this), QStringLiteral("Grid2"));
  Grid2->setGeometry(platform::TwipsRect(300, 750, 7500, 3000));
  Grid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid2->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The clicked cell is made current first because Grid2_Click reads the row from currentRow().
  connect(Grid2, &QTableWidget::cellClicked, this, [this](int row, int col) {
    Grid2->setCurrentCell(row, col);
    Grid2_Click();
  });

  caption(this, QStringLiteral("厂房编号"), 300, 4050);
  Text10 = Named(new QLineEdit(this), QStringLiteral("Text10"));
  Text10->setReadOnly(true);
  Text10->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }").arg(platform::VbColor(0xFFFFC0).name()));
  PlaceTwips(Text10, 1200, 4005, 1200, 330);
  caption(this, QStringLiteral("厂房类型"), 2700, 4050);
  Combo1 = Named(new QComboBox(this), QStringLiteral("Combo1"));
  PlaceTwips(Combo1, 3600, 4005, 1400, 330);
  caption(this, QStringLiteral("厂房方式"), 5250, 4050);
  Combo2 = Named(new QComboBox(this), QStringLiteral("Combo2"));
  Combo2->addItems({QStringLiteral("购买"), QStringLiteral("租用")});
  PlaceTwips(Combo2, 6150, 4005, 1200, 330);

  btnAdd = common::Button(this, QStringLiteral("btnAdd"), QStringLiteral("增加"), {2700, 5100, 1100, 420},
                          [this] { btnAdd_Click(); });
  btnDel = common::Button(this, QStringLiteral("btnDel"), QStringLiteral("删除"), {3900, 5100, 1100, 420},
                          [this] { btnDel_Click(); });
  btnOk = common::Button(this, QStringLiteral("btnOk"), QStringLiteral("保存"), {5100, 5100, 1100, 420},
                         [this] { btnOk_Click(); });
  btnCan = common::Button(this, QStringLiteral("btnCan"), QStringLiteral("取消"), {6300, 5100, 1100, 420},
                          [this] { btnCan_Click(); });

  // Load: the enabled factory types, the grid, U1's factories, idle.
  for (int i = 1; i <= 3; ++i)
    if (rules::IsEnabled(book.FactoryRules.厂房启用, i)) Combo1->addItem(book.FactoryRules.厂房名称(i).text());
  SetUpFactoryGrid();
  loaded_ = common::WithDbErrorShown(ctx_, [this] { LoadTemplateFactories(); });
  btnCan_Click();
}

void sysini2_生产C::SetUpFactoryGrid() {
  // The column widths come to 1200 + 4 × 1500 twips. The width is then fixed to the grid's size
  // hint.
  Grid2->Clear();
  Grid2->setCols(5);
  Grid2->setRows(1);
  Grid2->setFixedRows(1);
  Grid2->setFixedCols(0);
  const char* headers[4] = {"厂房编号", "厂房类型", "厂房方式", "厂房状态"};
  for (int c = 0; c < 4; ++c) Grid2->setTextMatrix(0, c, QString::fromUtf8(headers[c]));
  Grid2->setColWidthTwips(0, 1200);
  for (int c = 1; c <= 4; ++c) Grid2->setColWidthTwips(c, 1500);
  Grid2->setFixedWidth(Grid2->sizeHint().width());
}

void sysini2_生产C::LoadTemplateFactories() {
  // Cutting back to the header row drops the old rows, so a reload after a save or delete does not
  // add them twice; the first factory lands in row 1.
  Grid2->setRows(1);
  for (const TemplateFactory& f : TemplateFactories(ctx_.db(), true)) {
    const int r = Grid2->Rows();
    Grid2->setRows(r + 1);
    Grid2->setTextMatrix(r, 0, f.number);
    Grid2->setTextMatrix(r, 1, f.type);
    Grid2->setTextMatrix(r, 2, f.mode);
    Grid2->setTextMatrix(r, 3, f.status);
  }
}

void sysini2_生产C::ClearFactoryEdit() {
  Text10->clear();
  tag_.clear();
  // Index -1 leaves both boxes blank, so no type or mode is preselected.
  Combo1->setCurrentIndex(-1);
  Combo2->setCurrentIndex(-1);
  btnOk->setEnabled(false);
}

// Three states are used: idle (true, false) enables only add; editing a row (false, true) enables
// delete, save and cancel; adding (false, false) enables save and cancel but not delete.
void sysini2_生产C::setState(bool idle, bool editing) {
  btnAdd->setEnabled(idle);
  btnDel->setEnabled(editing);
  btnOk->setEnabled(!idle);
  btnCan->setEnabled(!idle);
}

void sysini2_生产C::Grid2_Click() {
  const int r = Grid2->currentRow();
  // Row 0 is the header; a click there, or no current row (-1), changes nothing.
  if (r < 1) return;
  Text10->setText(Grid2->TextMatrix(r, 0));
  // A type or mode not found in its box gives index -1 and leaves the box blank.
  Combo1->setCurrentIndex(Combo1->findText(Grid2->TextMatrix(r, 1)));
  Combo2->setCurrentIndex(Combo2->findText(Grid2->TextMatrix(r, 2)));
  tag_ = Grid2->TextMatrix(r, 0);
  setState(false, true);
}

void sysini2_生产C::btnAdd_Click() {
  ClearFactoryEdit();
  try {
    // On a database error the message is shown and the buttons keep their previous state, except
    // save, which ClearFactoryEdit has just disabled.
    Text10->setText(NextFactoryNumber(ctx_.db()));
  } catch (const common::DbError& e) {
    ctx_.messages->show(e.message(), platform::Icon::Critical);
    return;
  }
  setState(false, false);
}

void sysini2_生产C::btnDel_Click() {
  try {
    // A false return or a database error leaves the selection and the edit row as they were.
    if (!DeleteTemplateFactory(ctx_, tag_, Text10->text())) return;
    LoadTemplateFactories();
    btnCan_Click();
  } catch (const common::DbError& e) {
    ctx_.messages->show(e.message(), platform::Icon::Critical);
  }
}

void sysini2_生产C::btnOk_Click() {
  try {
    // The boxes' texts are passed as shown, and are empty when nothing is chosen. On false or an
    // error the edit row stays filled so it can be corrected.
    if (!SaveTemplateFactory(ctx_, book_, tag_, Text10->text(), Combo1->currentText(), Combo2->currentText())) return;
    LoadTemplateFactories();
    btnCan_Click();
  } catch (const common::DbError& e) {
    ctx_.messages->show(e.message(), platform::Icon::Critical);
  }
}

void sysini2_生产C::btnCan_Click() {
  // Cancel is also the constructor's last step and the end of each successful save or delete. It
  // returns the page to idle with nothing selected.
  ClearFactoryEdit();
  setState(true, false);
}

}  // namespace instructor
