#pragma once
// OrderControl, the order editor ("订单管理"): the market orders and the auction orders of the game
// in two tabs, each with its grid, its edit boxes, add, change, delete and search, and a third tab
// that imports and exports the order file and the order-card workbook (orders/OrderEditor.h does the
// work on the tables).
#include <QDialog>
#include <functional>
#include <optional>

#include "common/ProgramContext.h"
#include "orders/OrderEditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace platform {
class FileChooser;
class Grid;
}  // namespace platform
namespace rules {
struct RuleBook;
}

namespace orders {

class OrderControl : public QDialog {
  Q_OBJECT

 public:
  OrderControl(common::ProgramContext& ctx, const rules::RuleBook& book, platform::FileChooser& files,
               QWidget* parent = nullptr);

  void Form_Load();
  void SSTab1_Click(int tab);

  // The market-order tab.
  void Grid1_Click(int row);
  void Category_Click();  // 分类
  void Add_Click();       // 添加
  void Modify_Click();    // 修改
  void Delete_Click();    // 删除
  void Search_Click();    // 开始检索 / 在结果中检索
  void Reset_Click();     // 重置

  // The auction-order tab.
  void Grid2_Click(int row);
  void AuctionAdd_Click();
  void AuctionModify_Click();
  void AuctionDelete_Click();
  void AuctionOk_Click();  // 确定
  void AuctionSearch_Click();

  // The import/export tab.
  void Import_Click();     // 引入数据
  void Export_Click();     // 导出数据
  void ExportXls_Click();  // 导出Pelora订单

  QTabWidget* SSTab1 = nullptr;
  platform::Grid* Grid1 = nullptr;
  QLineEdit *txtQuantitySum = nullptr, *txtTotalSum = nullptr;
  QLineEdit *txtNumber = nullptr, *txtQuantity = nullptr, *txtPrice = nullptr, *txtTotal = nullptr, *txtTerm = nullptr;
  QComboBox *cboProduct = nullptr, *cboWindow = nullptr, *cboMarket = nullptr, *cboYear = nullptr;
  QCheckBox *chkIso9000 = nullptr, *chkIso14000 = nullptr;
  QPushButton *cmdAdd = nullptr, *cmdModify = nullptr, *cmdDelete = nullptr;
  QComboBox *cboCategory = nullptr, *cboValue = nullptr;
  QPushButton *cmdSearch = nullptr, *cmdReset = nullptr;

  platform::Grid* Grid2 = nullptr;
  QLineEdit *txtAuctionQuantitySum = nullptr, *txtAuctionTotalSum = nullptr;
  QPushButton *cmdAuctionAdd = nullptr, *cmdAuctionModify = nullptr, *cmdAuctionDelete = nullptr;
  QGroupBox* fraPanel = nullptr;
  QLineEdit *txtAuctionNumber = nullptr, *txtAuctionQuantity = nullptr;
  QComboBox *cboAuctionYear = nullptr, *cboAuctionMarket = nullptr, *cboAuctionProduct = nullptr;
  QCheckBox *chkAuctionIso9000 = nullptr, *chkAuctionIso14000 = nullptr;
  QPushButton* cmdAuctionOk = nullptr;
  QComboBox *cboFindYear = nullptr, *cboFindMarket = nullptr, *cboFindProduct = nullptr, *cboFindCertificate = nullptr;
  QPushButton* cmdAuctionSearch = nullptr;

  QComboBox *cboImportFormat = nullptr, *cboExportFormat = nullptr;
  QLineEdit *txtImportPath = nullptr, *txtExportPath = nullptr;
  QCheckBox *chkImportForecast = nullptr, *chkExportForecast = nullptr;
  QPushButton *cmdImport = nullptr, *cmdExport = nullptr, *cmdExportXls = nullptr;

  // What the chosen rows were (for tests): the market order and the auction order.
  QString chosenNumber() const { return chosenNumber_; }
  QString chosenAuctionNumber() const { return chosenAuction_; }

 private:
  void buildMarketTab(QWidget* tab);
  void buildAuctionTab(QWidget* tab);
  void buildFileTab(QWidget* tab);

  void clearMarketGrid();   // 左侧初始化
  void clearMarketBoxes();  // 右侧初始化
  void loadMarketOrders();
  void showMarketSums();  // 合计计算
  void fillLists();       // 检索初始化2
  void recomputeTotal();
  MarketOrderForm marketForm() const;

  void clearAuctionGrid();   // 左侧初始化2
  void clearAuctionPanel();  // 右侧初始化2
  void showAuctionOrders(const QVector<AuctionOrderCells>& rows);
  void showAuctionSum();  // 合计计算2
  void openPanel(bool editable);
  void keepNumber(QComboBox* list);  // 维护代码年度 / 市场 / 产品
  AuctionOrderForm auctionForm() const;
  void forgetAuction();

  // Asks for the file of an export (the dialog starts on the proposed name in the data folder) and
  // runs it with its button disabled; the path box and the format list show the file and its type.
  void exportTo(QPushButton* button, const QString& proposal, const QString& filter, const QString& suffix,
                const QString& formatEntry, const std::function<void(const std::optional<QString>&)>& write);
  int years() const;
  bool show(const QString& message);  // shows it; true when it is a completion

  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
  platform::FileChooser& files_;
  QVector<SearchClause> search_;
  int chosenRow_ = -1;
  QString chosenNumber_;
  int chosenAuctionRow_ = -1;
  QString chosenAuction_;
  bool fillingNumber_ = false;
};

}  // namespace orders
