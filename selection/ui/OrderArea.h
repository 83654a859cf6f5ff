#pragma once
// The order area of the selection windows (frame "订单选择"): sixteen order cards in four rows of
// four, or the order grid, and the cover over both. Card mode lists up to sixteen orders on the
// cards; a longer list goes to the grid, so that every free order can be seen and chosen.
#include <QGroupBox>
#include <QVector>
#include <functional>

#include "selection/FreeOrders.h"

class QLabel;
class QWidget;
namespace board {
class UserControl1;
}
namespace platform {
class Grid;
}

namespace selection {

class OrderArea : public QGroupBox {
 public:
  // gridMode: the window lists in the grid ("网格", more than 16 companies) rather than on cards.
  OrderArea(QWidget* parent, bool gridMode);

  // Empties the cards and the grid (ClearOrderList), then lists the orders; covered with the text
  // when there is none (or when `cover` is set).
  void ShowOrders(const QVector<OrderCard>& orders);
  void cover(const QString& text);
  bool covered() const;

  // A click on card i or on a grid row: the card's frame is drawn, the grid row coloured blue.
  std::function<void(const OrderCard&)> chosen;
  void chooseCard(int i);
  void chooseGridRow(int row);

  board::UserControl1* myorder[16];
  platform::Grid* OrderGrid;
  QWidget* Picture1;
  QLabel* Label4;

 private:
  bool gridMode_;
  QVector<OrderCard> orders_;
};

}  // namespace selection
