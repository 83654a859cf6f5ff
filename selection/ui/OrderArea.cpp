/*
 * The order area places sixteen UserControl1 cards in a 4 by 4 layout, plus an order grid and a
 * cover (Picture1 with Label4) over the same inner rectangle. ShowOrders keeps the list in
 * orders_, blanks and hides every card, then fills either the grid or the first cards, and shows
 * the cover only when the list is empty. Clicks on a card or a grid row are turned back into an
 * order through orders_ and passed to chosen, when it is set.
 */
#include "selection/ui/OrderArea.h"

#include <QLabel>

#include "board/ui/UserControl1.h"
#include "common/ui/Controls.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"

namespace selection {

namespace {
// All values are in twips; kTop leaves room for the frame's caption above the first row of cards.
constexpr int kCardWidth = 2370, kCardHeight = 1890, kGap = 60, kTop = 300;
}  // namespace

OrderArea::OrderArea(QWidget* parent, bool gridMode)
    : QGroupBox(QStringLiteral("订单选择"), parent), gridMode_(gridMode) {
  setObjectName(QStringLiteral("Frame1"));
  for (int i = 0; i < 16; ++i) {
    myorder[i] = common::Named(new board::UserControl1(this), common::ArrayName("myorder", i));
    // Card i goes in column i % 4 and row i / 4. For i = 5 that is column 1, row 1: x = 60 + 2430
    // = 2490, y = 300 + 1950 = 2250.
    myorder[i]->move(platform::TwipsPoint(kGap + (i % 4) * (kCardWidth + kGap), kTop + (i / 4) * (kCardHeight + kGap)));
    myorder[i]->BorderStyle(0);
    myorder[i]->hide();
    QObject::connect(myorder[i], &board::UserControl1::Click, this, [this, i] { chooseCard(i); });
  }
  // width = 4 × 2430 + 60 = 9780 and height = 4 × 1950 + 300 = 8100.
  const int width = 4 * (kCardWidth + kGap) + kGap, height = 4 * (kCardHeight + kGap) + kTop;
  OrderGrid = common::GridControl(this, QStringLiteral("OrderGrid"),
                                  common::Twips{kGap, kTop, width - 2 * kGap, height - kTop - kGap});
  OrderGrid->setCols(6);
  OrderGrid->setRows(1);
  OrderGrid->setFixedRows(1);
  for (int c = 0; c < 6; ++c) {
    OrderGrid->setTextMatrix(0, c, OrderGridHeaders()[c]);
    OrderGrid->setColWidthTwips(c, 1500);
  }
  // Only in grid mode does the grid show before the first list arrives.
  OrderGrid->setVisible(gridMode_);
  QObject::connect(OrderGrid, &QTableWidget::cellClicked, this, [this](int row, int) { chooseGridRow(row); });

  Picture1 = common::Named(new QWidget(this), QStringLiteral("Picture1"));
  Picture1->setGeometry(platform::TwipsRect(kGap, kTop, width - 2 * kGap, height - kTop - kGap));
  Picture1->setAutoFillBackground(true);
  Label4 = common::Label(Picture1, QStringLiteral("Label4"), QStringLiteral("没有订单"),
                         common::Twips{0, 0, width - 2 * kGap, height - kTop - kGap});
  Label4->setAlignment(Qt::AlignCenter);
  Label4->setFont(platform::HeiTi(36, true));
  Label4->setStyleSheet(QStringLiteral("color: red"));
  setFixedSize(platform::TwipsSize(width, height));
}

void OrderArea::ShowOrders(const QVector<OrderCard>& orders) {
  orders_ = orders;
  // Only sixteen cards exist, so in card mode a list of 17 or more goes to the grid instead.
  const bool grid = gridMode_ || orders.size() > 16;
  for (board::UserControl1* card : myorder) {
    card->订单编号(QString());
    card->数量(QString());
    card->交货期(QString());
    card->账期(QString());
    card->认证ISO(QString());
    card->总价(QString());
    card->BorderStyle(0);
    card->hide();
  }
  // The grid is cut back to its heading first, so rows from a longer earlier list do not remain.
  OrderGrid->setRows(1);
  OrderGrid->setVisible(grid);
  if (grid) {
    OrderGrid->setRows(orders.size() + 1);
    for (int i = 0; i < orders.size(); ++i) {
      const OrderCard& o = orders[i];
      const QStringList cells{o.number, o.quantity, o.delivery, o.term, o.iso, o.total};
      for (int c = 0; c < 6; ++c) OrderGrid->setTextMatrix(i + 1, c, cells[c]);
    }
  } else {
    for (int i = 0; i < orders.size(); ++i) {
      board::UserControl1* card = myorder[i];
      card->订单编号(orders[i].number);
      card->数量(orders[i].quantity);
      card->交货期(orders[i].delivery);
      card->账期(orders[i].term);
      card->认证ISO(orders[i].iso);
      card->总价(orders[i].total);
      card->show();
    }
  }
  // An empty list shows the cover with whatever text Label4 holds. A non-empty list hides it,
  // including a cover set by cover().
  Picture1->setVisible(orders.isEmpty());
}

void OrderArea::cover(const QString& text) {
  Label4->setText(text);
  Picture1->show();
  // raise puts the cover above the cards and the grid, which share its rectangle.
  Picture1->raise();
}

bool OrderArea::covered() const { return Picture1->isVisible(); }

void OrderArea::chooseCard(int i) {
  for (board::UserControl1* card : myorder) card->BorderStyle(0);
  myorder[i]->BorderStyle(1);
  // The frame moves to the clicked card even when the index lies past the list or nobody listens.
  if (i < orders_.size() && chosen) chosen(orders_[i]);
}

void OrderArea::chooseGridRow(int row) {
  // The heading row and clicks outside the data rows are ignored.
  if (row < 1 || row >= OrderGrid->Rows()) return;
  // Every data row goes back to black on white before the clicked row is painted blue.
  OrderGrid->setCellBackColor(1, 0, OrderGrid->Rows() - 1, 5, QColor(255, 255, 255));
  OrderGrid->setCellForeColor(1, 0, OrderGrid->Rows() - 1, 5, QColor(0, 0, 0));
  OrderGrid->setCellBackColor(row, 0, row, 5, QColor(0, 0, 255));
  OrderGrid->setCellForeColor(row, 0, row, 5, QColor(255, 255, 255));  // readable on the blue
  // Row r holds orders_[r - 1], because row 0 is the heading.
  if (row - 1 < orders_.size() && chosen) chosen(orders_[row - 1]);
}

}  // namespace selection
