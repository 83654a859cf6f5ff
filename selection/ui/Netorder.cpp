/*
 * The turn server window: heading labels for the company, year, market and product, the pool grid
 * (Grid1), the sequence grid (Grid2), four sort options, an OrderArea and a status line. Form_Load
 * selects the total-price sort, fills the sequence once and starts the one-second Timer1. Each
 * second server_.tick() returns a ServerView, which show() draws. A sort click sets the sort and
 * draws the current view. reject asks for confirmation before the window closes.
 */
#include "selection/ui/Netorder.h"

#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include "common/ProgramContext.h"
#include "common/ui/Controls.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "selection/Planner.h"
#include "selection/ui/GridLook.h"
#include "selection/ui/OrderArea.h"
#include "selection/ui/PoolGrid.h"

namespace selection {

using common::Twips;

namespace {
// The headings and the widths in twips pair up by index; the widths add up to 4000.
const QStringList kSequenceHeaders{QStringLiteral("序号"), QStringLiteral("产品"), QStringLiteral("市场"),
                                   QStringLiteral("滚动时间"), QStringLiteral("位置")};
const int kSequenceWidths[5] = {500, 500, 800, 1000, 1200};
// Option1 to Option4 in order; the index chooses both the button's caption and the sort its click
// sets.
const SortChoice kSorts[4] = {SortChoice::Total, SortChoice::Quantity, SortChoice::UnitPrice, SortChoice::Term};
}  // namespace

Netorder::Netorder(common::ProgramContext& ctx, const QString& year, int turnSeconds, QWidget* parent)
    : QDialog(parent), ctx_(ctx), server_(ctx, year, turnSeconds) {
  setObjectName(QStringLiteral("Netorder"));
  setWindowTitle(QStringLiteral("网络竞单服务端"));
  setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);

  common::Label(this, QStringLiteral("Label10"), QStringLiteral("网络竞单服务器"), Twips{120, 60, 4000, 400})
      ->setFont(platform::HeiTi(14, true));
  LabelCompany = common::Label(this, QStringLiteral("Label1"), QString(), Twips{120, 500, 1300, 700});
  LabelCompany->setFont(platform::HeiTi(30, true));
  LabelCompany->setStyleSheet(QStringLiteral("color: red"));
  common::Label(this, QStringLiteral("Label2"), QStringLiteral("公司正在选单"), Twips{1450, 700, 2000, 400})
      ->setFont(platform::SongTi(12, true));
  int x = 120;
  // Places the heading labels left to right at y 1300, moving x on by each width. 第 goes at 120,
  // the year at 470, 年 at 720 and the market at 1120. Value labels are bold and blue.
  const auto headPart = [&](const char* name, const QString& text, int width, bool value) {
    QLabel* l = common::Label(this, QString::fromLatin1(name), text, Twips{x, 1300, width, 400});
    l->setFont(platform::SongTi(12, value));
    if (value) l->setStyleSheet(QStringLiteral("color: blue"));
    x += width;
    return l;
  };
  headPart("Label3", QStringLiteral("第 "), 350, false);
  LabelYear = headPart("Label4", year, 250, true);
  headPart("Label5", QStringLiteral("年 "), 400, false);
  LabelMarket = headPart("Label6", QString(), 600, true);
  headPart("Label7", QStringLiteral("市场"), 600, false);
  LabelProduct = headPart("Label8", QString(), 400, true);
  headPart("Label9", QStringLiteral("产品"), 600, false);

  Grid1 = common::GridControl(this, QStringLiteral("Grid1"), Twips{120, 1800, 4800, 3400});
  WrapCaptions(Grid1);
  // On the server the pool's first column is "ID", 300 twips wide.
  InitPoolGrid(Grid1, QStringLiteral("ID"), 300);

  common::Label(this, QStringLiteral("Label11"), QStringLiteral("所有待选市场预览"), Twips{120, 5300, 3000, 300});
  Grid2 = common::GridControl(this, QStringLiteral("Grid2"), Twips{120, 5600, 4800, 3400});
  Grid2->setCols(5);
  Grid2->setRows(1);
  Grid2->setFixedRows(1);
  for (int c = 0; c < 5; ++c) {
    Grid2->setTextMatrix(0, c, kSequenceHeaders[c]);
    Grid2->setColWidthTwips(c, kSequenceWidths[c]);
  }
  Grid2->setRowHeightTwipsAll(300);

  for (int i = 0; i < 4; ++i) {
    Option[i] = common::Named(new QRadioButton(SortWord(kSorts[i]) + QStringLiteral("排序"), this),
                              QStringLiteral("Option%1").arg(i + 1));
    // The options are 1800 twips apart: 5200, 7000, 8800 and 10600.
    platform::PlaceTwips(Option[i], 5200 + i * 1800, 120, 1700, 360);
    connect(Option[i], &QRadioButton::clicked, this, [this, i] { OptionClick(kSorts[i]); });
  }
  // More than 16 companies makes the order area list the orders in its grid from the start.
  Frame1 = new OrderArea(this, ctx.CompanyCount > 16);
  Frame1->move(platform::TwipsPoint(5100, 500));
  LabelStatus = common::Label(this, QStringLiteral("Label12"), kWaitingText, Twips{5200, 8650, 6000, 400});
  LabelStatus->setFont(platform::HeiTi(14, true));
  // The order area starts at 5100; its pixel width is converted to twips, plus a 150-twip margin.
  setFixedSize(platform::TwipsSize(5100 + Frame1->width() * platform::kTwipsPerPixel + 150, 9200));

  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void Netorder::Form_Load() {
  Option[0]->setChecked(true);
  // setChecked does not emit clicked, so the first sort is applied by a direct call.
  OptionClick(SortChoice::Total);
  guard_.run(ctx_, [this] {
    const QVector<Release> releases = ReadSelectionSequence(ctx_.db());
    Grid2->setRows(releases.size() + 1);
    for (int i = 0; i < releases.size(); ++i) {
      const Release& r = releases[i];
      // Only release 1 is marked 选中. show() never touches Grid2, so the mark stays where it is put
      // here.
      const QStringList cells{QString::number(r.position), r.product, r.market, r.turnTime,
                              r.position == 1 ? QStringLiteral("选中") : QString()};
      for (int c = 0; c < 5; ++c) Grid2->setTextMatrix(i + 1, c, cells[c]);
    }
  });
  // The seconds start only after the first view and the sequence have been drawn.
  Timer1->start();
}

void Netorder::reject() {
  // The seconds go on while the question is open; the release control's end of the year closes
  // the window itself.
  if (!ctx_.messages->askDefaultNo(kCloseServerQuestion, platform::Icon::Question)) return;
  QDialog::reject();
}

void Netorder::OptionClick(SortChoice choice) {
  // The new sort and the redraw under it are one guarded step.
  guard_.run(ctx_, [&] {
    server_.setSort(choice);
    show(server_.view());
  });
}

void Netorder::Timer1_Timer() {
  guard_.tick(ctx_, [this] { show(server_.tick()); });
}

// Waiting shows the waiting text in blue; otherwise the running text shows in red. The pool is
// redrawn every time.
void Netorder::show(const ServerView& view) {
  LabelStatus->setText(view.waiting ? kWaitingText : kRunningText);
  LabelStatus->setStyleSheet(view.waiting ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
  ShowPool(Grid1, view.pool);
  // With no line on turn the company, market and product labels keep their last values.
  if (view.lineOnTurn >= 0) {
    LabelCompany->setText(view.company);
    LabelMarket->setText(view.market);
    LabelProduct->setText(view.product);
  }
  // The order area is redrawn only when the orders changed, so a chosen card or row keeps its mark
  // between seconds.
  if (view.ordersChanged) Frame1->ShowOrders(view.orders);
}

}  // namespace selection
