/*
 * Builds the team's order-selection dialog and drives it from a SelectionSeat created in
 * Form_Load. Timer1_Timer asks the seat for a tick once a second, and the sort options ask it for
 * the view under a new sort. showView puts either result into the pool grid, the header labels,
 * the order area Frame1 and the two buttons. Choosing a card in Frame1 fills the selectorder
 * preview through choose, and 选取此单 and 放弃选单 call the seat's pick and giveUp. LoadOwnOrders refills
 * Grid2 with the held orders and Grid3 with their quantity and total per product.
 */
#include "team/seat/ui/Netorder.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "board/ui/UserControl1.h"
#include "common/ui/Controls.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "rules/RuleBook.h"
#include "selection/ui/GridLook.h"
#include "selection/ui/OrderArea.h"
#include "selection/ui/PoolGrid.h"

namespace team {

using common::Twips;
using selection::SortChoice;

namespace {
const QStringList kHeldHeaders{QStringLiteral("编号"),   QStringLiteral("产品"), QStringLiteral("数量"),
                               QStringLiteral("单价"),   QStringLiteral("总额"), QStringLiteral("账期"),
                               QStringLiteral("交货期"), QStringLiteral("市场"), QStringLiteral("ISO")};
// These are twips widths for the nine columns of kHeldHeaders, in the same order.
const int kHeldWidths[9] = {1000, 400, 400, 500, 500, 400, 500, 500, 500};
// Option1..Option4 map to these sorts by index.
const SortChoice kSorts[4] = {SortChoice::Total, SortChoice::Quantity, SortChoice::UnitPrice, SortChoice::Term};
constexpr int kLeft = 120, kRight = 6300;
}  // namespace

Netorder::Netorder(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book), engine_{ctx, book} {
  setObjectName(QStringLiteral("Netorder"));
  setWindowTitle(QStringLiteral("网络竞单学生端"));
  setWindowFlags((windowFlags() & ~Qt::WindowMinMaxButtonsHint) | Qt::Tool);

  Label14 = common::Label(this, QStringLiteral("Label14"), QStringLiteral("等待数据传递"), Twips{kLeft, 60, 6000, 400});
  Label14->setFont(platform::HeiTi(14, true));
  status_ = std::make_unique<selection::StatusLine>(Label14);
  int x = kLeft;
  // Each header part is placed at x and moves x on by its width. Widths 250, 250, 300, 600, 550,
  // 400, 550 from x 120 put Label7 at 370, Label12 at 920 and Label9 at 2070 twips.
  const auto headPart = [&](const char* name, const QString& text, int width, bool value) {
    QLabel* l = common::Label(this, QString::fromLatin1(name), text, Twips{x, 500, width, 400});
    l->setFont(platform::SongTi(12, value));
    if (value) l->setStyleSheet(QStringLiteral("color: blue"));
    x += width;
    return l;
  };
  headPart("Label6", QStringLiteral("第"), 250, false);
  Label7 = headPart("Label7", QString(), 250, true);
  headPart("Label15", QStringLiteral("年"), 300, false);
  Label12 = headPart("Label12", QString(), 600, true);
  headPart("Label11", QStringLiteral("市场"), 550, false);
  Label9 = headPart("Label9", QString(), 400, true);
  headPart("Label8", QStringLiteral("产品"), 550, false);

  Grid1 = common::GridControl(this, QStringLiteral("Grid1"), Twips{kLeft, 950, 5900, 2700});
  selection::WrapCaptions(Grid1);
  selectorder = common::Named(new board::UserControl1(this), QStringLiteral("selectorder"));
  selectorder->move(platform::TwipsPoint(kLeft, 3750));
  // Blanks the preview card before the dialog is first shown.
  chooseNothing();
  Label13 = common::Label(this, QStringLiteral("Label13"), QString(), Twips{2650, 3800, 900, 500});
  Label13->setFont(platform::HeiTi(18, true));
  Label13->setStyleSheet(QStringLiteral("color: red"));
  common::Label(this, QStringLiteral("Label16"), QStringLiteral("公司"), Twips{3550, 3900, 600, 400})
      ->setFont(platform::SongTi(12, true));
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("选取此单"), Twips{2650, 4500, 1500, 450},
                            [this] { Command2_Click(); });
  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("放弃选单"), Twips{2650, 5100, 1500, 450},
                            [this] { Command1_Click(); });
  Grid3 = common::GridControl(this, QStringLiteral("Grid3"), Twips{kLeft, 5750, 5900, 950});
  selection::WrapCaptions(Grid3);
  Grid2 = common::GridControl(this, QStringLiteral("Grid2"), Twips{kLeft, 6800, 5900, 2300});
  selection::WrapCaptions(Grid2);

  for (int i = 0; i < 4; ++i) {
    Option[i] = common::Named(new QRadioButton(selection::SortWord(kSorts[i]) + QStringLiteral("排序"), this),
                              QStringLiteral("Option%1").arg(i + 1));
    platform::PlaceTwips(Option[i], kRight + 100 + i * 1900, 120, 1800, 360);
    connect(Option[i], &QRadioButton::clicked, this, [this, i] { OptionClick(kSorts[i]); });
  }
  Frame1 = new selection::OrderArea(this, ctx.CompanyCount > 16);
  Frame1->move(platform::TwipsPoint(kRight, 500));
  Frame1->chosen = [this](const selection::OrderCard& card) { choose(card); };
  // Frame1's width is in pixels, so it is multiplied by kTwipsPerPixel before being added to
  // kRight with a 150-twip margin.
  setFixedSize(platform::TwipsSize(kRight + Frame1->width() * platform::kTwipsPerPixel + 150, 9250));

  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

Netorder::~Netorder() = default;

void Netorder::Form_Load() {
  // seat_ is created inside the guarded run. If the server does not answer it stays null, and
  // Timer1_Timer and OptionClick then do nothing.
  guard_.run(ctx_, [this] {
    seat_ = std::make_unique<selection::SelectionSeat>(engine_);
    Label7->setText(seat_->year());
    Label13->setText(ctx_.CurrentCompany);
    Option[0]->setChecked(true);
    seat_->setSort(SortChoice::Total);
    Frame1->ShowOrders(seat_->view().orders);
    Frame1->cover(selection::kNoOrdersText);
    InitPoolGrid();
    InitProductTotalsGrid();
    已选取订单初始化();
    LoadOwnOrders();
  });
  // The buttons stay disabled until a view with canAct enables them, which needs seat_, so
  // Command1_Click and Command2_Click run only once the seat exists.
  setButtons(false);
  Timer1->start();
}

void Netorder::InitPoolGrid() { selection::InitPoolGrid(Grid1, QStringLiteral("序号"), 500); }

void Netorder::InitProductTotalsGrid() {
  Grid3->Clear();
  Grid3->setCols(10);
  Grid3->setRows(3);
  // There are two fixed rows: product names merged over each pair of columns, then 数量 and 总额. Row
  // 2 holds the company's figures written by LoadOwnOrders.
  Grid3->setFixedRows(2);
  for (int k = 0; k < 5; ++k) {
    const QString product = QStringLiteral("P") + QString::number(k + 1);
    Grid3->setTextMatrix(0, 2 * k, product);
    Grid3->setTextMatrix(0, 2 * k + 1, product);
    Grid3->setMergeCells(0, 2 * k, 1, 2);
    Grid3->setTextMatrix(1, 2 * k, QStringLiteral("数量"));
    Grid3->setTextMatrix(1, 2 * k + 1, QStringLiteral("总额"));
    // Both columns of a product not enabled in the rule book are hidden.
    const bool enabled = rules::IsEnabled(book_.ProductRules.产品启用, k + 1);
    Grid3->setColumnHidden(2 * k, !enabled);
    Grid3->setColumnHidden(2 * k + 1, !enabled);
  }
  for (int c = 0; c < 10; ++c) Grid3->setColWidthTwips(c, 580);
  Grid3->setRowHeightTwipsAll(280);
  Grid3->setCellAlignment(0, 0, 2, 9, Qt::AlignCenter);
}

void Netorder::已选取订单初始化() {
  Grid2->Clear();
  Grid2->setCols(9);
  Grid2->setRows(1);
  Grid2->setFixedRows(1);
  Grid2->setRowHeightTwipsAll(300);
  Grid2->setRowHeightTwips(0, 500);
  for (int c = 0; c < 9; ++c) {
    Grid2->setTextMatrix(0, c, kHeldHeaders[c]);
    Grid2->setColWidthTwips(c, kHeldWidths[c]);
  }
}

void Netorder::LoadOwnOrders() {
  const selection::HeldOrders held = seat_->heldOrders();
  // The grid gets one header row plus one row per held order. Grid3's row 2 is rewritten for all
  // five products, hidden ones included.
  Grid2->setRows(held.rows.size() + 1);
  for (int i = 0; i < held.rows.size(); ++i)
    for (int c = 0; c < 9; ++c) Grid2->setTextMatrix(i + 1, c, held.rows[i].value(c));
  for (int k = 0; k < 5; ++k) {
    Grid3->setTextMatrix(2, 2 * k, QString::number(held.quantity[k]));
    Grid3->setTextMatrix(2, 2 * k + 1, QString::number(held.total[k]));
  }
}

void Netorder::Timer1_Timer() {
  if (!seat_) return;
  guard_.tick(ctx_, [this] { showView(seat_->tick()); });
  status_->setServerAway(guard_.serverAway());
}

void Netorder::showView(const selection::SeatView& view) {
  // A finished view returns before the pool and the headings are touched, so they keep their last
  // values.
  if (view.finished) {
    Frame1->cover(view.coverText);
    setButtons(false);
    return;
  }
  status_->setText(QStringLiteral("请抓紧时间选单"), QStringLiteral("color: red"));
  selection::ShowPool(Grid1, view.pool);
  Label12->setText(view.market);
  Label9->setText(view.product);
  // Only a changed order list replaces Frame1's cards, and the current choice is dropped with it.
  if (view.ordersChanged) {
    chooseNothing();
    Frame1->ShowOrders(view.orders);
  }
  if (view.covered) Frame1->cover(view.coverText);
  setButtons(view.canAct);
}

void Netorder::OptionClick(SortChoice choice) {
  if (!seat_) return;
  guard_.run(ctx_, [&] {
    seat_->setSort(choice);
    // The re-sorted view is shown at once rather than on the next second.
    showView(seat_->view());
  });
}

void Netorder::choose(const selection::OrderCard& card) {
  // chosen_ is what 选取此单 passes to pick, so the pick refers to the card shown in the preview.
  chosen_ = card;
  selectorder->订单编号(card.number);
  selectorder->交货期(card.delivery);
  selectorder->认证ISO(card.iso);
  selectorder->数量(card.quantity);
  selectorder->账期(card.term);
  selectorder->总价(card.total);
}

// Nothing chosen: the preview card is blank rather than showing the card's design texts or an
// order that has left the list.
void Netorder::chooseNothing() { choose({}); }

void Netorder::Command2_Click() {
  bool taken = false;
  // A database error is shown by WithDbErrorShown and leaves taken false, so nothing below runs.
  common::WithDbErrorShown(ctx_, [&] { taken = seat_->pick(chosen_); });
  if (!taken) return;
  chooseNothing();
  // After a pick the cards are refreshed from the seat's view and the buttons stay disabled until
  // a later view allows them. The held orders are then reloaded in a separate guarded call.
  Frame1->ShowOrders(seat_->view().orders);
  setButtons(false);
  common::WithDbErrorShown(ctx_, [this] { LoadOwnOrders(); });
}

void Netorder::Command1_Click() {
  bool done = false;
  common::WithDbErrorShown(ctx_, [&] { done = seat_->giveUp(); });
  // The buttons are disabled only when the seat reports the give-up done.
  if (done) setButtons(false);
}

void Netorder::setButtons(bool on) {
  Command1->setEnabled(on);
  Command2->setEnabled(on);
}

}  // namespace team
