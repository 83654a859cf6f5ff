/*
 * Builds the team's auction dialog and keeps it in step with the auction once a second. Each
 * reload reads one AuctionSeatView, and 触发更新 rebuilds both grids from it: Grid1 lists the auction
 * orders with this company's offers written over their price, delivery and term cells, and Grid2
 * lists the orders won. Clicking a running order fills the bid panel and records its row in
 * chosenRow_, and 确定 sends the bid through guard_ and writes it into that row. Timer2_Timer stops
 * the timer, reads the view, lets watch_ classify the second and restarts unless the auction is
 * over.
 */
#include "team/seat/ui/NetPai.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "common/Numbers.h"
#include "common/ProgramContext.h"
#include "common/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "rules/RuleBook.h"
#include "selection/ui/AuctionGrid.h"

namespace team {

using common::Twips;
using platform::Icon;
using namespace selection;

namespace {

const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kWhite(255, 255, 255), kBlack(0, 0, 0);

// Makes a label with no object name, used for fixed captions that nothing reads back.
QLabel* Caption(QWidget* parent, const QString& text, Twips at) { return common::Label(parent, QString(), text, at); }

}  // namespace

NetPai::NetPai(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book) {
  setObjectName(QStringLiteral("NetPai"));
  setWindowTitle(QStringLiteral("订单竞拍"));
  setFixedSize(platform::TwipsSize(15600, 9900));
  auto* banner = common::Label(this, QStringLiteral("Banner"), QStringLiteral("网上订单竞拍"), Twips{0, 0, 15600, 840});
  banner->setFont(platform::HeiTi(20, true));
  banner->setStyleSheet(QStringLiteral("color: white; background: #1f4e8c; padding-left: 24px;"));

  Frame1 = new QGroupBox(QStringLiteral("参加竞拍"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  platform::PlaceTwips(Frame1, 240, 1020, 5400, 4320);
  const QStringList captions{QStringLiteral("订单号："), QStringLiteral("市场："), QStringLiteral("产品："),
                             QStringLiteral("数量："),   QStringLiteral("ISO："),  QStringLiteral("价格："),
                             QStringLiteral("交货期："), QStringLiteral("账期：")};
  // The eight captions are spaced 420 twips apart from y 390, so the fifth sits at 390 + 4*420 =
  // 2070. The first five line up with the JP labels and the last three beside the combos.
  for (int i = 0; i < captions.size(); ++i) Caption(Frame1, captions[i], Twips{240, 390 + 420 * i, 1100, 300});
  // These are pointers to the member pointers, so the loop creates each label and stores it
  // straight into its member.
  QLabel** panel[] = {&JP订单号, &JP市场, &JP产品, &JP数量, &JPISO};
  const char* names[] = {"JP订单号", "JP市场", "JP产品", "JP数量", "JPISO"};
  for (int i = 0; i < 5; ++i) {
    *panel[i] = common::Label(Frame1, QString::fromUtf8(names[i]), QString(), Twips{1400, 390 + 420 * i, 2400, 300});
    (*panel[i])->setFont(platform::SongTi(11, true));
  }
  Combo1 = common::Combo(Frame1, QStringLiteral("Combo1"), Twips{1400, 2460, 1800, 360});
  Combo2 = common::Combo(Frame1, QStringLiteral("Combo2"), Twips{1400, 2880, 1800, 360}, kDeliveryChoices);
  Combo3 = common::Combo(Frame1, QStringLiteral("Combo3"), Twips{1400, 3300, 1800, 360}, kPaymentChoices);
  VistaButton1 = common::Button(Frame1, QStringLiteral("VistaButton1"), QStringLiteral("确定"),
                                Twips{3600, 3240, 1440, 450}, [this] { VistaButton1_Click(); });

  Caption(this, QStringLiteral("本公司已拍得订单"), Twips{240, 5520, 3000, 300});
  Grid2 = common::GridControl(this, QStringLiteral("Grid2"), Twips{240, 5880, 5400, 3780});

  // As wide as the room left of the countdown: the server-away line takes the same place.
  Label2 = common::Label(this, QStringLiteral("Label2"), QStringLiteral("等待竞拍订单"), Twips{5880, 1080, 4260, 360});
  Label2->setFont(platform::HeiTi(12, true));
  Label2->setStyleSheet(QStringLiteral("color: red"));
  status_ = std::make_unique<StatusLine>(Label2);
  Label3 = common::Label(this, QStringLiteral("Label3"), QStringLiteral("本轮竞拍剩余时间（秒）："),
                         Twips{10200, 1080, 3200, 360});
  v时间显示标签 = common::Label(this, QStringLiteral("v时间显示标签"), QString(), Twips{13440, 1020, 1200, 420});
  v时间显示标签->setFont(platform::SongTi(14, true));
  v时间显示标签->setStyleSheet(QStringLiteral("color: red"));
  Grid1 = common::GridControl(this, QStringLiteral("Grid1"), Twips{5880, 1560, 9480, 8100});
  // The clicked cell is made current first because Grid1_Click reads the row from currentRow().
  connect(Grid1, &QTableWidget::cellClicked, this, [this](int row, int col) {
    Grid1->setCurrentCell(row, col);
    Grid1_Click();
  });

  Timer2 = new QTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->setInterval(1000);
  connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
  // Hides the combos until an order is chosen. Timer2 is started in Form_Load, not here.
  clearPanel();
}

void NetPai::Form_Load() {
  // An opening the server did not answer shows nothing: the first second reads it all again.
  guard_.run(ctx_, [this] {
    const AuctionSeatView view = ReadAuctionSeat(ctx_.db(), ctx_.CurrentCompany);
    触发更新(view);
    watch_.shown(view);
  });
  // The status line is updated and Timer2 started whether or not the opening read succeeded.
  status_->setServerAway(guard_.serverAway());
  Timer2->start();
}

void NetPai::触发更新(const AuctionSeatView& view) {
  // Each initialiser runs before its loader. 表格1初始化 also empties orders_ and sets chosenRow_ to 0,
  // so after any reload 确定 does nothing until an order is clicked again, even though the panel
  // labels still show it.
  表格1初始化();
  表格1数据装载(view);
  表格2初始化();
  表格2数据装载(view);
}

void NetPai::表格1初始化() {
  // Narrower than the grid's default, so that the winner's columns show without scrolling.
  InitAuctionGrid(Grid1, 840);
  Grid1->setRows(2);
  orders_.clear();
  chosenRow_ = 0;
}

void NetPai::表格1数据装载(const AuctionSeatView& view) {
  // orders_[i] is shown in Grid1 row i + 1, row 0 being the header; Grid1_Click and
  // VistaButton1_Click index orders_ by row - 1.
  orders_ = view.orders;
  Grid1->setRowHeightTwipsAll(300);
  FillAuctionGrid(Grid1, orders_, true);
  // The company's own offers, as the pool holds them.
  for (int i = 0; i < orders_.size(); ++i) {
    // Orders with no entry in view.offers keep the values FillAuctionGrid wrote. Orders with one
    // show the company's own price, delivery and payment instead.
    const auto offer = view.offers.constFind(orders_[i].number);
    if (offer == view.offers.constEnd()) continue;
    Grid1->setTextMatrix(i + 1, kColTotal, offer->price);
    Grid1->setTextMatrix(i + 1, kColDelivery, offer->delivery);
    Grid1->setTextMatrix(i + 1, kColTerm, offer->payment);
  }
}

void NetPai::表格2初始化() {
  Grid2->Clear();
  Grid2->setRows(2);
  Grid2->setCols(8);
  Grid2->setFixedRows(1);
  Grid2->setFixedCols(0);
  const QStringList headings{QStringLiteral("订单号"), QStringLiteral("市场"), QStringLiteral("产品"),
                             QStringLiteral("数量"),   QStringLiteral("ISO"),  QStringLiteral("总价"),
                             QStringLiteral("交货"),   QStringLiteral("账期")};
  for (int c = 0; c < 8; ++c) {
    Grid2->setTextMatrix(0, c, headings[c]);
    // The order number column is 1200 twips wide and the seven others 500.
    Grid2->setColWidthTwips(c, c == 0 ? 1200 : 500);
  }
}

void NetPai::表格2数据装载(const AuctionSeatView& view) {
  const QVector<AuctionOrder> won = view.won(ctx_.CurrentCompany);
  // The grid gets one header row plus one row past the won orders. With 3 won there are 5 rows,
  // rows 1..3 filled and row 4 blank; with none the grid keeps the 2 rows from 表格2初始化.
  Grid2->setRows(won.size() + 2);
  for (int i = 0; i < won.size(); ++i) {
    const AuctionOrder& o = won[i];
    const QStringList cells{o.number, o.market,   o.product, o.quantity, IsoLabel(o.iso9000, o.iso14000),
                            o.total,  o.delivery, o.term};
    for (int c = 0; c < 8; ++c) Grid2->setTextMatrix(i + 1, c, cells[c]);
  }
}

void NetPai::clearPanel() {
  // Empties the bid panel and chosenRow_ but leaves Grid1's highlight as it is.
  for (QLabel* label : {JP订单号, JP市场, JP产品, JP数量, JPISO}) label->clear();
  for (QComboBox* box : {Combo1, Combo2, Combo3}) box->hide();
  chosenRow_ = 0;
}

void NetPai::Grid1_Click() {
  // Clearing first means that a click on the header, on a row past the orders or on an order that
  // is not running leaves the panel empty.
  clearPanel();
  const int row = Grid1->currentRow();
  // Only rows whose state cell reads kAuctionRunning can be bid on. row is checked against
  // orders_.size() before orders_[row - 1] is read.
  if (row < 1 || row > orders_.size() || Grid1->TextMatrix(row, kColState) != kAuctionRunning) return;
  highlight(row);
  chosenRow_ = row;
  JP订单号->setText(Grid1->TextMatrix(row, kColNumber));
  JP市场->setText(Grid1->TextMatrix(row, kColMarket));
  JP产品->setText(Grid1->TextMatrix(row, kColProduct));
  JP数量->setText(Grid1->TextMatrix(row, kColQuantity));
  JPISO->setText(Grid1->TextMatrix(row, kColIso));
  const QString product = orders_[row - 1].product;
  Combo1->clear();
  // The price choices come from the leading number of the order's quantity, the product's direct
  // cost and its emergency multiple. An empty list leaves no price selected.
  Combo1->addItems(AuctionPriceList(common::LeadingNumber(orders_[row - 1].quantity),
                                    book_.ProductRules.直接成本(product).number(),
                                    book_.EmergencyRules.倍数(product).number()));
  Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
  // If a choice list lacks the default, indexOf gives -1 and nothing is selected.
  Combo2->setCurrentIndex(kDeliveryChoices.indexOf(QStringLiteral("3")));
  Combo3->setCurrentIndex(kPaymentChoices.indexOf(QStringLiteral("4季度")));
  for (QComboBox* box : {Combo1, Combo2, Combo3}) box->show();
}

void NetPai::highlight(int row) {
  const int last = Grid1->Rows() - 1;
  // Every order row from kColNo to kColDelivery is reset to white, black and not bold, and the
  // state colours are reapplied, so only one row stays highlighted at a time.
  Grid1->setCellBackColor(1, kColNo, last, kColDelivery, kWhite);
  Grid1->setCellForeColor(1, kColNo, last, kColDelivery, kBlack);
  Grid1->setCellFontBold(1, kColNo, last, kColDelivery, false);
  ColourAuctionStates(Grid1);
  Grid1->setCellBackColor(row, kColNo, row, kColDelivery, kBlue);
  Grid1->setCellForeColor(row, kColNo, row, kColDelivery, kWhite);
  // The chosen row's state cell is set red after its row colours, so it stands apart from the
  // white text beside it.
  Grid1->setCellForeColor(row, kColState, kRed);
  Grid1->setCellFontBold(row, kColNo, row, kColDelivery, true);
  Grid1->clearSelection();  // the row's own colours show, not the selection's
}

void NetPai::VistaButton1_Click() {
  // Nothing is sent when no row is chosen, including after a reload has reset chosenRow_ to 0.
  if (chosenRow_ == 0 || JP订单号->text().isEmpty()) return;
  const AuctionBid bid{orders_[chosenRow_ - 1], Combo1->currentText(), Combo2->currentText(), Combo3->currentText()};
  QString refusal;
  const bool answered = guard_.run(ctx_, [&] { refusal = PlaceAuctionBid(ctx_, book_, bid); });
  status_->setServerAway(guard_.serverAway());
  // An unanswered server shows only in the status line. The panel stays filled, so another 确定
  // sends the same bid again.
  if (!answered) return;
  if (!refusal.isEmpty()) {
    ctx_.messages->show(refusal, Icon::Information);
    return;
  }
  // The offer shows in its row while the pool holds it: a restart that takes it back is a new round.
  Grid1->setTextMatrix(chosenRow_, kColTotal, bid.price);
  Grid1->setTextMatrix(chosenRow_, kColDelivery, bid.delivery);
  Grid1->setTextMatrix(chosenRow_, kColTerm, bid.payment);
  // watch_ is told of the offer by order number, then the panel is emptied for the next choice.
  watch_.offered(bid.order.number);
  clearPanel();
}

void NetPai::Timer2_Timer() {
  AuctionRoundWatch::Tick tick;
  Timer2->stop();  // no second runs under the closing box
  const bool done = guard_.tick(ctx_, [&] {
    // One read: a second that fails shows nothing of it, and the next one still sees the new round.
    const AuctionSeatView view = ReadAuctionSeat(ctx_.db(), ctx_.CurrentCompany);
    tick = watch_.tick(view);
    // The grids are rebuilt only when the second is not Same, so a quiet second keeps the chosen
    // row and its highlight.
    if (tick.kind != AuctionRoundWatch::Kind::Same) 触发更新(view);
  });
  status_->setServerAway(guard_.serverAway());
  // If the second did not complete, tick keeps its default and is not looked at; the timer simply
  // restarts.
  if (!done) {
    Timer2->start();
    return;
  }
  // For Over, the box is shown and accept() closes the dialog. The timer stays stopped, so no
  // second runs afterwards.
  if (tick.kind == AuctionRoundWatch::Kind::Over) {
    ctx_.messages->show(kAuctionOver, Icon::Information);
    accept();
    return;
  }
  // An empty countdown keeps the last number on screen.
  if (!tick.countdown.isEmpty()) v时间显示标签->setText(tick.countdown);
  // A new round empties the panel; the grids were already rebuilt above because NewRound is not
  // Same.
  if (tick.kind == AuctionRoundWatch::Kind::NewRound) clearPanel();
  Timer2->start();
}

}  // namespace team
