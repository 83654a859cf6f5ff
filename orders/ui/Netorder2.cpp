/*
 * Shows, for one market and one product of the working year, the advertisers with their ads,
 * certificates and last year's rank. It also shows last year's market leader, the pick order of
 * the four passes, and the year's orders as covered cards, one page at a time. A market button, a
 * product tab or the window's activation leads to readAll. readAll loads advertisers_ and orders_
 * from the database, keeps page_ in range, deals the page's cards, and writes the status line and
 * pick lists. Paging only redeals cards from orders_. 取单 sends the page's order numbers with the
 * company codes typed on the cards to TakeOrders. It copies the codes back into the cards and
 * orders_ only when nothing is refused.
 */
#include "orders/ui/Netorder2.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <algorithm>

#include "common/Numbers.h"
#include "common/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"

namespace orders {

namespace {

using common::Twips;

// Sizes for a projector: everything is read from the back of the room.
constexpr int kGridTop = 1600, kGridHeight = 7300, kGridHeaderHeight = 800;
// Card i sits in column i % 4, so left = 5400 + column * 2130; card 5 is in column 1 of the second
// row, at left 7530 and top 5300.
constexpr int kCardLeft = 5400, kCardWidth = 2000, kCardGap = 130, kCardRowHeight = 400;
// Two card rows, indexed by i / 4, so the layout has room for eight cards on a page.
constexpr int kCardTop[2] = {1600, 5300};
const QStringList kCardLabels{"单号", "数量", "单价", "总额", "账期", "条件", "认证", "公司"};
// One colour per pass, alternating red and blue, used both for the pass caption and for that
// pass's pick list.
const QColor kPassColours[4] = {QColor(210, 0, 0), QColor(0, 0, 200), QColor(210, 0, 0), QColor(0, 0, 200)};

// Builds a label with common::Label, then gives it a bold HeiTi font of the given points and a
// stylesheet text colour over a transparent background.
QLabel* BigLabel(QWidget* parent, const QString& name, const QString& text, Twips at, double points,
                 const QString& colour) {
  QLabel* label = common::Label(parent, name, text, at);
  label->setFont(common::HeiTi(points, true));
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
  return label;
}

}  // namespace

Netorder2::Netorder2(common::ProgramContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("Netorder2"));
  setWindowTitle(QStringLiteral("发放订单"));
  setFixedSize(platform::TwipsSize(15240, 10620));

  auto* banner = common::Label(this, QStringLiteral("Image3"), QString(), Twips{0, 0, 15240, 1000});
  banner->setStyleSheet(QStringLiteral("background: #1f4e79;"));
  Label1 = BigLabel(this, QStringLiteral("Label1"), QStringLiteral("第1年"), Twips{300, 150, 2300, 700}, 24, "white");
  Label2 =
      BigLabel(this, QStringLiteral("Label2"), QStringLiteral("本地市场"), Twips{2700, 150, 3600, 700}, 24, "white");
  BigLabel(this, QStringLiteral("Label4"), QStringLiteral("市场领导者："), Twips{8200, 260, 2700, 550}, 18, "white");
  Label5 = BigLabel(this, QStringLiteral("Label5"), QStringLiteral("无"), Twips{10900, 180, 4000, 700}, 24, "#ffd700");

  SSTab1 = common::Named(new QTabBar(this), QStringLiteral("SSTab1"));
  SSTab1->setFont(common::HeiTi(15, true));
  // Tab indices 0..3 carry "P1产品".."P4产品"; product() keeps the first two characters, so tab 2
  // gives "P3".
  for (int p = 1; p <= 4; ++p) SSTab1->addTab(QStringLiteral("P%1产品").arg(p));  // P5 is not dealt here
  platform::PlaceTwips(SSTab1, 120, 1060, 8000, 520);
  // Any tab change, by click or by code, rereads everything for the new product unless the signal
  // is blocked.
  connect(SSTab1, &QTabBar::currentChanged, this, [this] { SSTab1_Click(); });

  Grid2 = common::GridControl(this, QStringLiteral("Grid2"), Twips{120, kGridTop, 5100, kGridHeight});
  Grid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  // Each card stacks a numbered header (Text1), a two-column grid (TG1) 330 twips below it, and a
  // button (CMD) one grid row lower.
  for (int i = 0; i < kCardsPerPage; ++i) {
    const int left = kCardLeft + (i % 4) * (kCardWidth + kCardGap), top = kCardTop[i / 4];
    Text1[i] =
        common::Label(this, common::ArrayName("Text1", i), QString::number(i + 1), Twips{left, top, kCardWidth, 330});
    Text1[i]->setAlignment(Qt::AlignCenter);
    Text1[i]->setFont(common::HeiTi(11, true));
    Text1[i]->setStyleSheet(QStringLiteral("background: #e8eef6; border: 1px solid #7f9db9;"));
    TG1[i] = common::GridControl(this, common::ArrayName("TG1", i),
                                 Twips{left, top + 330, kCardWidth, 8 * kCardRowHeight + 30});
    TG1[i]->setFont(common::HeiTi(12));
    TG1[i]->setFrameShape(QFrame::NoFrame);
    TG1[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TG1[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The button covers grid rows 1..7, so a dealt card shows only its order number in row 0 until
    // CMD_Click hides the button.
    CMD[i] = common::Button(this, common::ArrayName("CMD", i), QStringLiteral("P1订单"),
                            Twips{left, top + 330 + kCardRowHeight, kCardWidth, 7 * kCardRowHeight + 30},
                            [this, i] { CMD_Click(i); });
    CMD[i]->setFont(common::HeiTi(18, true));
    CMD[i]->setStyleSheet(QStringLiteral("background: #2e75b6; color: white; border: 2px solid #1f4e79;"));
  }

  // market() reads the first two characters of Label2, so each button text here must be exactly
  // two characters long.
  for (int k = 0; k < 5; ++k) {
    static const char* kNames[5] = {"本地", "区域", "国内", "亚洲", "国际"};
    Option1[k] = common::Button(this, common::ArrayName("Option1", k), QString::fromUtf8(kNames[k]),
                                Twips{14000, 1100 + k * 580, 1120, 520}, [this, k] { Option1_Click(k); });
    Option1[k]->setFont(common::HeiTi(15, true));
    Option1[k]->setCheckable(true);
    Option1[k]->setAutoExclusive(true);
  }
  // Matches Label2's starting text "本地市场".
  Option1[0]->setChecked(true);
  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("取\n单"), Twips{14000, 4100, 1120, 1700},
                            [this] { Command1_Click(); });
  Command1->setFont(common::HeiTi(22, true));
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("排名计算"), Twips{14000, 9000, 1120, 400},
                            [this] { Command2_Click(); });
  // The ranking button is hidden but still runs through Option1_Click and Form_Activate.
  Command2->hide();
  cmdPageUp = common::Button(this, QStringLiteral("cmdPageUp"), QStringLiteral("上一页"), Twips{14000, 6100, 1120, 520},
                             [this] { PageUp_Click(); });
  lblPage = common::Label(this, QStringLiteral("lblPage"), QString(), Twips{14000, 6700, 1120, 450});
  lblPage->setAlignment(Qt::AlignCenter);
  cmdPageDown = common::Button(this, QStringLiteral("cmdPageDown"), QStringLiteral("下一页"),
                               Twips{14000, 7230, 1120, 520}, [this] { PageDown_Click(); });
  for (QWidget* w : std::initializer_list<QWidget*>{cmdPageUp, lblPage, cmdPageDown})
    w->setFont(common::HeiTi(13, true));

  // Picture3: the four pick lists.
  const char* passes[4] = {"第1次", "第2次", "第3次", "第4次"};
  for (int k = 0; k < 4; ++k) {
    // Pass rows at tops 9000, 9290, 9580 and 9870, each 290 twips high.
    const int top = 9000 + k * 290;
    BigLabel(this, common::ArrayName("Label13", k), QString::fromUtf8(passes[k]), Twips{150, top, 1000, 290}, 13,
             kPassColours[k].name());
    static const char* kNames[4] = {"Label14", "Label17", "Label19", "Label20"};
    PickList[k] = BigLabel(this, QString::fromLatin1(kNames[k]), QString(), Twips{1150, top, 13900, 290}, 13,
                           kPassColours[k].name());
  }
  Label3 = common::Label(this, QStringLiteral("Label3"), QString(), Twips{120, 10230, 15000, 360});
  Label3->setFrameShape(QFrame::Box);
  Label3->setFont(common::SongTi(11));
}

bool Netorder2::event(QEvent* e) {
  // The base class handles the event first and its result is returned unchanged; the reread below
  // is extra work on activation.
  const bool handled = QDialog::event(e);
  if (e->type() == QEvent::WindowActivate) {
    // Quietly: a message box here would activate the window again when it closes, one box after
    // the other for as long as the database fails; the clicks say it.
    try {
      // Reranks and rereads on every activation; a failing database leaves the screen as it was.
      rankAndRead();
    } catch (const common::DbError&) {
    }
  }
  return handled;
}

QString Netorder2::market() const { return Label2->text().left(2); }
QString Netorder2::product() const { return SSTab1->tabText(SSTab1->currentIndex()).left(2); }
// Last year as text, e.g. CurrentYear "3" gives "2"; year 1 gives "0".
QString Netorder2::lastYear() const { return QString::number(int(common::LeadingNumber(ctx_.CurrentYear)) - 1); }
int Netorder2::pageCount() const { return PageCount(int(orders_.size())); }

void Netorder2::Form_Load() {
  Label1->setText(QStringLiteral("第%1年").arg(ctx_.CurrentYear));
  showAll();
}

// Sets the market, moves to the first product tab and runs the ranking with a full refresh.
void Netorder2::Option1_Click(int index) {
  Option1[index]->setChecked(true);
  Label2->setText(Option1[index]->text() + QStringLiteral("市场"));
  {
    // Blocked so that going back to tab 0 does not trigger SSTab1_Click's read before the ranking
    // below.
    const QSignalBlocker block(SSTab1);
    SSTab1->setCurrentIndex(0);
  }
  page_ = 0;
  Command2_Click();
}

void Netorder2::SSTab1_Click() {
  page_ = 0;
  showAll();
}

void Netorder2::Command2_Click() {
  common::OneBoxPerAction oneBox;  // the ranking, then the full refresh
  // If the ranking fails, its error is shown and the refresh below still reads and shows the data.
  common::WithDbErrorShown(ctx_, [this] { RebuildSalesRanking(ctx_.db(), lastYear()); });
  Label1->setText(QStringLiteral("第%1年").arg(ctx_.CurrentYear));
  showAll();
}

// Same steps as Command2_Click without WithDbErrorShown, so a DbError stops the reads and reaches
// event().
void Netorder2::rankAndRead() {
  RebuildSalesRanking(ctx_.db(), lastYear());
  Label1->setText(QStringLiteral("第%1年").arg(ctx_.CurrentYear));
  readAll();
}

void Netorder2::showAll() {
  common::WithDbErrorShown(ctx_, [this] { readAll(); });
}

// The order of steps matters: showCompanies and the pick lists use advertisers_, and the clamp and
// dealCards use the newly loaded orders_.
void Netorder2::readAll() {
  common::Database& db = ctx_.db();
  advertisers_ = LoadAdvertisers(db, ctx_.CurrentYear, market(), product(), ctx_.CompanyCount);
  showCompanies();
  Label5->setText(LeaderLabel(db, lastYear(), market()));
  orders_ = LoadHandOutOrders(db, ctx_.CurrentYear, market(), product());
  // Pulls page_ back when the new order list has fewer pages, e.g. page_ 2 with two pages becomes
  // 1.
  page_ = std::clamp(page_, 0, pageCount() - 1);
  dealCards();
  showStatus();
  for (int k = 0; k < 4; ++k)
    PickList[k]->setText(PickListText(PickOrder(db, advertisers_, k + 1, lastYear(), market())));
}

void Netorder2::showCompanies() {
  Grid2->Clear();
  Grid2->setCols(6);
  Grid2->setRows(int(advertisers_.size()) + 1);
  Grid2->setFixedRows(1);
  Grid2->setFixedCols(0);
  const QStringList headers{"公司", product(), "9K", "14K", "广告总和", "上年排名"};
  const int widths[6] = {700, 700, 650, 650, 1150, 1150};
  // Six companies take 600 twips a row; more share the grid's height.
  const int n = std::max(1, int(advertisers_.size()));
  // Rows share 7300 - 800 - 100 = 6400 twips: 6 companies get min(600, 1066) = 600, 16 get 400 and
  // 20 get 320.
  const int rowHeight = std::min(600, (kGridHeight - kGridHeaderHeight - 100) / n);
  // Font follows row height: 600 gives 16, 400 gives 13, 320 gives 10.5.
  Grid2->setFont(common::HeiTi(rowHeight >= 500 ? 16 : rowHeight >= 350 ? 13 : 10.5));
  for (int c = 0; c < 6; ++c) {
    Grid2->setColWidthTwips(c, widths[c]);
    Grid2->setTextMatrix(0, c, headers[c]);
    Grid2->item(0, c)->setFont(common::HeiTi(12, true));
  }
  Grid2->setRowHeightTwips(0, kGridHeaderHeight);
  for (int r = 1; r <= advertisers_.size(); ++r) Grid2->setRowHeightTwips(r, rowHeight);
  Grid2->setCellAlignment(0, 0, int(advertisers_.size()), 5, Qt::AlignCenter);
  for (int r = 1; r <= advertisers_.size(); ++r) {
    const Advertiser& a = advertisers_[r - 1];
    Grid2->setTextMatrix(r, 0, a.company);
    Grid2->setTextMatrix(r, 1, a.ad);
    Grid2->setTextMatrix(r, 2, a.iso9000 ? QStringLiteral("√") : QString());
    Grid2->setTextMatrix(r, 3, a.iso14000 ? QStringLiteral("√") : QString());
    // A zero ad total is left blank instead of showing 0.
    Grid2->setTextMatrix(r, 4, a.total != 0 ? common::FormatNumber(a.total) : QString());
    Grid2->setTextMatrix(r, 5, a.lastRank);
  }
}

// Every card is first reset and hidden; only cards with an order on this page are shown again.
void Netorder2::dealCards() {
  for (int i = 0; i < kCardsPerPage; ++i) {
    platform::Grid* card = TG1[i];
    card->Clear();
    card->setCols(2);
    card->setRows(8);
    card->setFixedRows(1);
    card->setFixedCols(0);
    card->setColWidthTwips(0, 700);
    card->setColWidthTwips(1, kCardWidth - 700);
    card->setRowHeightTwipsAll(kCardRowHeight);
    card->setCellAlignment(0, 1, 7, 1, Qt::AlignCenter);
    for (int r = 0; r < 8; ++r) card->setTextMatrix(r, 0, kCardLabels[r]);
    card->setCellEditable(7, 1, true);  // only the company is typed
    card->hide();
    CMD[i]->hide();
    // Numbers run across pages: with eight a page, card 3 of page 1 shows 12.
    Text1[i]->setText(QString::number(page_ * kCardsPerPage + i + 1));
    Text1[i]->hide();
    const int k = page_ * kCardsPerPage + i;
    // Positions past the last order stay hidden together with their button.
    if (k >= orders_.size()) continue;
    const HandOutOrder& o = orders_[k];
    const QString values[8] = {
        o.number, o.quantity, o.price, o.total, o.term, o.window, CardCertificate(o.iso9000, o.iso14000), o.company};
    for (int r = 0; r < 8; ++r) card->setTextMatrix(r, 1, values[r]);
    card->setCellFontBold(0, 1, true);
    card->setCellForeColor(7, 1, QColor(200, 0, 0));
    card->show();
    Text1[i]->show();
    CMD[i]->setText(product() + QStringLiteral("订单"));
    CMD[i]->show();
    // Raised so the button stays over the grid it covers.
    CMD[i]->raise();
  }
  // The page buttons and the page label appear only when there is more than one page.
  const bool paged = pageCount() > 1;
  lblPage->setText(QStringLiteral("%1/%2页").arg(page_ + 1).arg(pageCount()));
  for (QWidget* w : std::initializer_list<QWidget*>{cmdPageUp, lblPage, cmdPageDown}) w->setVisible(paged);
  cmdPageUp->setEnabled(page_ > 0);
  cmdPageDown->setEnabled(page_ + 1 < pageCount());
}

void Netorder2::showStatus() {
  const QString gap(10, QLatin1Char(' '));
  QString text = QStringLiteral("目前产品：") + SSTab1->tabText(SSTab1->currentIndex()) + gap +
                 QStringLiteral("目前市场：") + Label2->text() + gap + QStringLiteral("目前时间：") + Label1->text();
  // The order count and page appear only when paging is in use.
  if (pageCount() > 1)
    text += gap + QStringLiteral("共%1张订单，第%2/%3页").arg(orders_.size()).arg(page_ + 1).arg(pageCount());
  Label3->setText(text);
}

void Netorder2::CMD_Click(int index) {
  // Only a card carrying an order number can be turned over; the button of an empty card stays.
  if (!TG1[index]->TextMatrix(0, 1).isEmpty()) CMD[index]->hide();
}

void Netorder2::PageDown_Click() {
  // Paging uses the orders_ already loaded and does not read the database again.
  if (page_ + 1 >= pageCount()) return;
  ++page_;
  dealCards();
  showStatus();
}

void Netorder2::PageUp_Click() {
  if (page_ == 0) return;
  --page_;
  dealCards();
  showStatus();
}

void Netorder2::Command1_Click() {
  QVector<CardPick> cards;
  // cards[i] belongs to card i of the page, which the write-back below relies on.
  for (int i = 0; i < kCardsPerPage; ++i) {
    const int k = page_ * kCardsPerPage + i;
    // A last page with fewer orders stops at its final order.
    if (k >= orders_.size()) break;
    // The company code is whatever was typed into row 7, untrimmed; TakeOrders decides about it.
    cards.push_back({orders_[k].number, TG1[i]->TextMatrix(7, 1)});
  }
  QString refusal;
  bool written = false;
  // written stays false when a DbError is shown, so nothing after it runs.
  common::WithDbErrorShown(ctx_, [&] {
    refusal = TakeOrders(ctx_.db(), ctx_.CurrentYear, market(), product(), cards, ctx_.CompanyCount);
    written = true;
  });
  if (!written) return;
  // A refusal is only reported; cards and orders_ keep their typed text.
  if (!refusal.isEmpty()) {
    ctx_.messages->show(refusal, platform::Icon::Information);
    return;
  }
  for (int i = 0; i < cards.size(); ++i) {
    // Stores the code trimmed and upper-cased, e.g. " c3 " becomes "C3", in the card and in
    // orders_, so paging away and back still shows it.
    const QString code = cards[i].company.trimmed().toUpper();
    TG1[i]->setTextMatrix(7, 1, code);
    orders_[page_ * kCardsPerPage + i].company = code;
  }
  ctx_.messages->show(Label1->text() + Label2->text() + QStringLiteral("选单完毕!"), platform::Icon::Information);
}

}  // namespace orders
