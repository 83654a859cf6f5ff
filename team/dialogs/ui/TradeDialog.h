#pragma once
// The window of a trade between companies (Form10 raw materials, Form11 finished goods): the tab
// to sell files an offer to one company and lists the own offers; the tab to buy lists the offers
// addressed to the company and accepts the one in the current row.
#include <QDialog>

#include "engine/Engine.h"
#include "team/dialogs/CompanyTrade.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace platform {
class Grid;
}

namespace team {

class TradeDialog : public QDialog {
 public:
  TradeDialog(engine::Engine& e, const TradeKind& kind, const QString& formName, QWidget* parent = nullptr);

  void Form_Load();
  void SSTab1_Click();
  void Command1_Click();
  void Command3_Click();
  void Command2_Click() { reject(); }
  void Command4_Click() { reject(); }
  // The two lists, rebuilt from the database.
  void FillTradesAsInitiator();
  void FillTradesAsCounterparty();

  QLabel* Label1;  // title
  QTabWidget* SSTab1;
  QComboBox* Combo1;  // item
  QLineEdit* Text1;   // quantity
  QLineEdit* Text2;   // total
  QComboBox* Combo2;  // addressee
  QPushButton* Command1;
  QPushButton* Command2;
  platform::Grid* Grid3;  // own offers
  platform::Grid* Grid1;  // offers to the company
  QPushButton* Command3;
  QPushButton* Command4;

 private:
  void fillGrid(platform::Grid* grid, const QVector<TradeOffer>& offers, bool withKey);

  engine::Engine& e_;
  const TradeKind& kind_;
};

}  // namespace team
