#pragma once
// Netorder2, the big-screen hand-out ("发放订单"): projected in the classroom, it shows for one market
// and product of the working year the advertisers with their ads, certificates and last year's rank,
// last year's leader, the pick order of the four pick passes, and the year's orders as face-down
// cards, eight to a page. The instructor turns over the card a company chooses, types the company's
// code on it, and "取单" gives the shown cards' orders to the companies typed (orders/HandOut.h).
#include <QDialog>
#include <QVector>

#include "common/ProgramContext.h"
#include "orders/HandOut.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
namespace platform {
class Grid;
}

namespace orders {

class Netorder2 : public QDialog {
  Q_OBJECT

 public:
  explicit Netorder2(common::ProgramContext& ctx, QWidget* parent = nullptr);

  void Form_Load();
  void Form_Activate() { Command2_Click(); }
  void Option1_Click(int index);  // a market button, 0 本地 .. 4 国际
  void SSTab1_Click();            // a product tab
  void CMD_Click(int index);      // turns card index of the page over
  void Command1_Click();          // 取单
  void Command2_Click();          // 排名计算 (hidden): last year's ranking, then the full refresh
  void PageDown_Click();          // the next eight cards
  void PageUp_Click();            // the eight before

  // The shown market name ("本地"), product ("P1") and page (0-based) of the cards.
  QString market() const;
  QString product() const;
  int page() const { return page_; }
  int pageCount() const;

  QLabel* Label1 = nullptr;  // "第1年"
  QLabel* Label2 = nullptr;  // "本地市场"
  QLabel* Label5 = nullptr;  // the market leader
  QLabel* Label3 = nullptr;  // the status line
  QTabBar* SSTab1 = nullptr;
  platform::Grid* Grid2 = nullptr;  // the companies
  QLabel* PickList[4] = {};         // Label14, Label17, Label19, Label20: passes 1..4
  platform::Grid* TG1[kCardsPerPage] = {};
  QLabel* Text1[kCardsPerPage] = {};
  QPushButton* CMD[kCardsPerPage] = {};
  QPushButton* Option1[5] = {};
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton *cmdPageUp = nullptr, *cmdPageDown = nullptr;
  QLabel* lblPage = nullptr;

 protected:
  bool event(QEvent* e) override;

 private:
  void showAll();  // 全部数据展示
  void readAll();      // showAll's reads; a DbError goes to the caller
  void rankAndRead();  // Command2_Click's steps, a DbError going to the caller (the window's activation)
  void showCompanies();
  void dealCards();   // 订单初始化 and 图形化订单数据 for the page
  void showStatus();  // 提示功能
  QString lastYear() const;

  common::ProgramContext& ctx_;
  QVector<Advertiser> advertisers_;
  QVector<HandOutOrder> orders_;
  int page_ = 0;
};

}  // namespace orders
