/*
 * Edits the orders of the simulation in three tabs: market orders, auction orders, and order files
 * for import or export. Each grid keeps a header row 0, numbered data rows and one trailing empty
 * row. The sums are recomputed from the rows shown rather than read from the database. Database
 * work goes through the orders functions on ctx_.db() inside WithDbErrorShown, which shows errors
 * and leaves answers empty. The chosen market order (chosenNumber_, chosenRow_) and the chosen
 * auction order (chosenAuction_, chosenAuctionRow_) decide what Modify, Delete and OK act on.
 * search_ collects stacked market search conditions until Reset_Click. Form_Load must run before
 * use, because it fills the category and choice lists and loads the first grid.
 */
#include "orders/ui/OrderControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>

#include "common/Numbers.h"
#include "common/ui/CharacterLimit.h"
#include "common/ui/Controls.h"
#include "orders/Markets.h"
#include "orders/OrderExchange.h"
#include "orders/OrderFile.h"
#include "orders/Workbooks.h"
#include "orders/ui/GroupFrame.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "rules/RuleBook.h"

namespace orders {

namespace {

using common::Twips;

// Fixed year choices for the edit lists; the auction search year list is instead built from
// years() in fillLists.
const QStringList kYears{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
// The entries of the file-type lists for the two files the tab writes.
const QString kCsvEntry = QStringLiteral("*.CSV(CSV文件)");
const QString kWorkbookEntry = QStringLiteral("*.xlsx(Excel文件)");
// Delivery windows, with an empty first entry for none.
const QStringList kWindows{"", "1", "2", "3", "4", "1-2", "1-3"};

// A caption with its box beside it.
QLineEdit* Field(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width = 1700,
                 int captionWidth = 800) {
  common::Label(parent, name + QStringLiteral("Label"), caption, Twips{left, top + 40, captionWidth, 300});
  return common::TextBox(parent, name, Twips{left + captionWidth + 50, top, width, 330});
}
QComboBox* ListField(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width = 1700,
                     int captionWidth = 800) {
  common::Label(parent, name + QStringLiteral("Label"), caption, Twips{left, top + 40, captionWidth, 300});
  return common::Combo(parent, name, Twips{left + captionWidth + 50, top, width, 330});
}

// Shows the entry of that text; no selection when the list does not offer it.
void Choose(QComboBox* list, const QString& text) { list->setCurrentIndex(text.isEmpty() ? -1 : list->findText(text)); }

// Leaves the header plus one empty row; widths must have at least as many entries as headers.
void SetUpGrid(platform::Grid* grid, const QStringList& headers, const QVector<int>& widths) {
  grid->Clear();
  grid->setCols(int(headers.size()));
  grid->setRows(2);
  grid->setFixedRows(1);
  grid->setFixedCols(0);
  for (int c = 0; c < headers.size(); ++c) {
    grid->setTextMatrix(0, c, headers[c]);
    grid->setColWidthTwips(c, widths[c]);
  }
}

// Fills the grid's rows after the header: the row number, then the cells, and one empty row.
void ShowRows(platform::Grid* grid, const QVector<QStringList>& rows) {
  // Header, data rows and one empty row: three rows make a five-row grid, data in rows 1..3 and
  // row 4 empty.
  grid->setRows(int(rows.size()) + 2);
  for (int r = 0; r < rows.size(); ++r) {
    grid->setTextMatrix(r + 1, 0, QString::number(r + 1));
    for (int c = 0; c < rows[r].size(); ++c) grid->setTextMatrix(r + 1, c + 1, rows[r][c]);
  }
}

// The order rows of a grid (without the header and the trailing empty row), columns 1.. as cells.
QVector<QStringList> GridRows(const platform::Grid* grid) {
  QVector<QStringList> rows;
  // Stops before the last row, which is the trailing empty row kept by ShowRows and SetUpGrid.
  for (int r = 1; r < grid->Rows() - 1; ++r) {
    QStringList cells;
    for (int c = 1; c < grid->Cols(); ++c) cells << grid->TextMatrix(r, c);
    rows << cells;
  }
  return rows;
}

void RemoveRow(platform::Grid* grid, int row) {
  grid->removeRow(row);
  // Renumbers column 0 so the remaining data rows read 1..n again.
  for (int r = 1; r < grid->Rows() - 1; ++r) grid->setTextMatrix(r, 0, QString::number(r));
}

}  // namespace

OrderControl::OrderControl(common::ProgramContext& ctx, const rules::RuleBook& book, platform::FileChooser& files,
                           QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book), files_(files) {
  setObjectName(QStringLiteral("OrderControl"));
  setWindowTitle(QStringLiteral("订单管理"));
  setFixedSize(platform::TwipsSize(14400, 9400));
  common::Heading(this, QStringLiteral("销售订单管理"), 240, 180);
  SSTab1 = common::Named(new QTabWidget(this), QStringLiteral("SSTab1"));
  platform::PlaceTwips(SSTab1, 120, 780, 14160, 8500);
  auto* market = new QWidget;
  auto* auction = new QWidget;
  auto* fileTab = new QWidget;
  SSTab1->addTab(market, QStringLiteral("市场订单"));
  SSTab1->addTab(auction, QStringLiteral("竞拍订单"));
  SSTab1->addTab(fileTab, QStringLiteral("导入/导出订单"));
  buildMarketTab(market);
  buildAuctionTab(auction);
  buildFileTab(fileTab);
  // Switching tabs reloads the tab's data; see SSTab1_Click.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { SSTab1_Click(tab); });
}

void OrderControl::buildMarketTab(QWidget* tab) {
  Grid1 = common::GridControl(tab, QStringLiteral("Grid1"), Twips{120, 120, 9300, 6700});
  connect(Grid1, &QTableWidget::cellClicked, this, [this](int row) { Grid1_Click(row); });
  txtQuantitySum = Field(tab, QStringLiteral("txtQuantitySum"), QStringLiteral("数量合计"), 120, 7000, 1500);
  txtTotalSum = Field(tab, QStringLiteral("txtTotalSum"), QStringLiteral("总额合计"), 3000, 7000, 1500);
  for (QLineEdit* box : {txtQuantitySum, txtTotalSum}) box->setReadOnly(true);

  const int left = 9700, step = 450;
  txtNumber = Field(tab, QStringLiteral("txtNumber"), QStringLiteral("订单号"), left, 150);
  cboProduct = ListField(tab, QStringLiteral("cboProduct"), QStringLiteral("产品"), left, 150 + step);
  txtQuantity = Field(tab, QStringLiteral("txtQuantity"), QStringLiteral("数量"), left, 150 + 2 * step);
  // Quantity accepts only up to four digits.
  txtQuantity->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), this));
  txtPrice = Field(tab, QStringLiteral("txtPrice"), QStringLiteral("单价"), left, 150 + 3 * step);
  // Price is kept to at most six characters.
  common::LimitCharacters(txtPrice, 6);
  txtTotal = Field(tab, QStringLiteral("txtTotal"), QStringLiteral("总额"), left, 150 + 4 * step);
  txtTotal->setReadOnly(true);
  txtTerm = Field(tab, QStringLiteral("txtTerm"), QStringLiteral("账期"), left, 150 + 5 * step);
  cboWindow = ListField(tab, QStringLiteral("cboWindow"), QStringLiteral("交货期"), left, 150 + 6 * step, 1100);
  cboWindow->addItems(kWindows);
  common::Label(tab, QStringLiteral("lblQuarter"), QStringLiteral("季度"),
                Twips{left + 2050, 190 + 6 * step, 600, 300});
  common::Label(tab, QStringLiteral("lblIso"), QStringLiteral("认证"), Twips{left, 190 + 7 * step, 800, 300});
  chkIso9000 = common::CheckBox(tab, QStringLiteral("chkIso9000"), QStringLiteral("ISO9000"),
                                Twips{left + 850, 150 + 7 * step, 1300, 330});
  chkIso14000 = common::CheckBox(tab, QStringLiteral("chkIso14000"), QStringLiteral("ISO14000"),
                                 Twips{left + 2200, 150 + 7 * step, 1500, 330});
  cboMarket = ListField(tab, QStringLiteral("cboMarket"), QStringLiteral("市场"), left, 150 + 8 * step);
  cboYear = ListField(tab, QStringLiteral("cboYear"), QStringLiteral("年度"), left, 150 + 9 * step);
  cboYear->addItems(kYears);
  // Either box changing recomputes the read-only total.
  connect(txtQuantity, &QLineEdit::textChanged, this, [this] { recomputeTotal(); });
  connect(txtPrice, &QLineEdit::textChanged, this, [this] { recomputeTotal(); });

  cmdAdd = common::Button(tab, QStringLiteral("cmdAdd"), QStringLiteral("添加"), Twips{left, 4800, 1250, 420},
                          [this] { Add_Click(); });
  cmdModify = common::Button(tab, QStringLiteral("cmdModify"), QStringLiteral("修改"),
                             Twips{left + 1400, 4800, 1250, 420}, [this] { Modify_Click(); });
  cmdDelete = common::Button(tab, QStringLiteral("cmdDelete"), QStringLiteral("删除"),
                             Twips{left + 2800, 4800, 1250, 420}, [this] { Delete_Click(); });

  QGroupBox* find =
      GroupFrame(tab, QStringLiteral("fraSearch"), QStringLiteral("条件检索"), Twips{left, 5450, 4150, 2000});
  cboCategory = ListField(find, QStringLiteral("cboCategory"), QStringLiteral("分类"), 150, 350, 2900);
  // activated fires only on a user's choice; fillLists calls Category_Click itself after setting
  // the index in code.
  connect(cboCategory, &QComboBox::activated, this, [this] { Category_Click(); });
  cboValue = ListField(find, QStringLiteral("cboValue"), QStringLiteral("条件"), 150, 800, 2900);
  cmdSearch = common::Button(find, QStringLiteral("cmdSearch"), QStringLiteral("开始检索"), Twips{150, 1350, 1850, 420},
                             [this] { Search_Click(); });
  cmdReset = common::Button(find, QStringLiteral("cmdReset"), QStringLiteral("重置"), Twips{2150, 1350, 1850, 420},
                            [this] { Reset_Click(); });
}

void OrderControl::buildAuctionTab(QWidget* tab) {
  Grid2 = common::GridControl(tab, QStringLiteral("Grid2"), Twips{120, 120, 6300, 6700});
  connect(Grid2, &QTableWidget::cellClicked, this, [this](int row) { Grid2_Click(row); });
  txtAuctionQuantitySum =
      Field(tab, QStringLiteral("txtAuctionQuantitySum"), QStringLiteral("数量合计"), 120, 7000, 1500);
  txtAuctionTotalSum = Field(tab, QStringLiteral("txtAuctionTotalSum"), QStringLiteral("总额合计"), 3000, 7000, 1500);
  for (QLineEdit* box : {txtAuctionQuantitySum, txtAuctionTotalSum}) box->setReadOnly(true);

  const int left = 6700;
  cmdAuctionAdd = common::Button(tab, QStringLiteral("cmdAuctionAdd"), QStringLiteral("添加"),
                                 Twips{left, 150, 1250, 420}, [this] { AuctionAdd_Click(); });
  cmdAuctionModify = common::Button(tab, QStringLiteral("cmdAuctionModify"), QStringLiteral("修改"),
                                    Twips{left + 1400, 150, 1250, 420}, [this] { AuctionModify_Click(); });
  cmdAuctionDelete = common::Button(tab, QStringLiteral("cmdAuctionDelete"), QStringLiteral("删除"),
                                    Twips{left + 2800, 150, 1250, 420}, [this] { AuctionDelete_Click(); });

  fraPanel = GroupFrame(tab, QStringLiteral("fraPanel"), QStringLiteral("竞拍订单"), Twips{left, 750, 7100, 3250});
  txtAuctionNumber = Field(fraPanel, QStringLiteral("txtAuctionNumber"), QStringLiteral("订单号"), 150, 350, 2000);
  txtAuctionNumber->setReadOnly(true);
  cboAuctionYear = ListField(fraPanel, QStringLiteral("cboAuctionYear"), QStringLiteral("年度"), 150, 800, 2000);
  cboAuctionYear->addItems(kYears);
  cboAuctionMarket = ListField(fraPanel, QStringLiteral("cboAuctionMarket"), QStringLiteral("市场"), 150, 1250, 2000);
  cboAuctionProduct = ListField(fraPanel, QStringLiteral("cboAuctionProduct"), QStringLiteral("产品"), 150, 1700, 2000);
  txtAuctionQuantity = Field(fraPanel, QStringLiteral("txtAuctionQuantity"), QStringLiteral("数量"), 150, 2150, 2000);
  common::Label(fraPanel, QStringLiteral("lblAuctionIso"), QStringLiteral("认证"), Twips{3400, 390, 700, 300});
  chkAuctionIso9000 = common::CheckBox(fraPanel, QStringLiteral("chkAuctionIso9000"), QStringLiteral("ISO9000"),
                                       Twips{4100, 350, 1500, 330});
  chkAuctionIso14000 = common::CheckBox(fraPanel, QStringLiteral("chkAuctionIso14000"), QStringLiteral("ISO14000"),
                                        Twips{4100, 800, 1700, 330});
  cmdAuctionOk = common::Button(fraPanel, QStringLiteral("cmdAuctionOk"), QStringLiteral("确定"),
                                Twips{4100, 2600, 1500, 420}, [this] { AuctionOk_Click(); });
  for (QComboBox* list : {cboAuctionYear, cboAuctionMarket, cboAuctionProduct})
    connect(list, &QComboBox::currentIndexChanged, this, [this, list] { keepNumber(list); });
  // The panel stays hidden until add, change or delete opens it.
  fraPanel->hide();

  QGroupBox* find =
      GroupFrame(tab, QStringLiteral("fraAuctionSearch"), QStringLiteral("条件检索"), Twips{left, 4200, 7100, 2300});
  cboFindYear = ListField(find, QStringLiteral("cboFindYear"), QStringLiteral("年度"), 150, 400, 1900);
  cboFindMarket = ListField(find, QStringLiteral("cboFindMarket"), QStringLiteral("市场"), 3600, 400, 1900);
  cboFindProduct = ListField(find, QStringLiteral("cboFindProduct"), QStringLiteral("产品"), 150, 950, 1900);
  cboFindCertificate = ListField(find, QStringLiteral("cboFindCertificate"), QStringLiteral("认证"), 3600, 950, 1900);
  cboFindCertificate->addItems({"", "9K", "14K", "9K+14K"});
  cmdAuctionSearch = common::Button(find, QStringLiteral("cmdAuctionSearch"), QStringLiteral("开始检索"),
                                    Twips{150, 1600, 1900, 420}, [this] { AuctionSearch_Click(); });
}

void OrderControl::buildFileTab(QWidget* tab) {
  const auto formats = [](QWidget* frame, const QString& name) {
    QComboBox* list = ListField(frame, name, QStringLiteral("订单文件格式"), 300, 450, 3000, 1400);
    list->addItems({kCsvEntry, "*.MDB(ACCESS文件)", kWorkbookEntry, "*.txt(文本文件)"});
    // The format list only shows the type; exportTo sets it, the user cannot.
    list->setEnabled(false);
    return list;
  };
  // A frame of the tab: the format list, the path box and "包含市场预测" (ticked), named by prefix.
  const auto fileFrame = [&](const QString& prefix, const QString& caption, int top, QComboBox** format,
                             QLineEdit** path, QCheckBox** forecast) {
    // Writes the new controls through the three out-pointers, so the members are set before the
    // buttons below use the frame.
    QGroupBox* frame = GroupFrame(tab, QStringLiteral("fra") + prefix, caption, Twips{300, top, 13300, 2300});
    *format = formats(frame, QStringLiteral("cbo%1Format").arg(prefix));
    *path = Field(frame, QStringLiteral("txt%1Path").arg(prefix), QStringLiteral("订单文件路径"), 300, 950, 9000, 1400);
    (*path)->setReadOnly(true);
    (*path)->setEnabled(false);
    *forecast = common::CheckBox(frame, QStringLiteral("chk%1Forecast").arg(prefix), QStringLiteral("包含市场预测"),
                                 Twips{1750, 1500, 2200, 330});
    (*forecast)->setChecked(true);
    return frame;
  };
  QGroupBox* in = fileFrame(QStringLiteral("Import"), QStringLiteral("引入订单"), 300, &cboImportFormat, &txtImportPath,
                            &chkImportForecast);
  cmdImport = common::Button(in, QStringLiteral("cmdImport"), QStringLiteral("引入数据"), Twips{8300, 1450, 1900, 450},
                             [this] { Import_Click(); });
  QGroupBox* out = fileFrame(QStringLiteral("Export"), QStringLiteral("导出订单"), 2900, &cboExportFormat,
                             &txtExportPath, &chkExportForecast);
  cmdExport = common::Button(out, QStringLiteral("cmdExport"), QStringLiteral("导出数据"), Twips{8300, 1450, 1900, 450},
                             [this] { Export_Click(); });
  cmdExportXls = common::Button(out, QStringLiteral("cmdExportXls"), QStringLiteral("导出Pelora订单"),
                                Twips{10350, 1450, 2300, 450}, [this] { ExportXls_Click(); });
}

int OrderControl::years() const { return int(common::LeadingNumber(ctx_.OperatingYears)); }

// True only for the three success messages; AuctionOk_Click uses false to keep its panel open
// after a refusal.
bool OrderControl::show(const QString& message) {
  ctx_.messages->show(message, platform::Icon::Information);
  return message == kOrderAdded || message == kOrderChanged || message == kOrderDeleted;
}

// Categories must be loaded before fillLists runs Category_Click; the tab is set last, and when it
// is already 0 no second reload happens.
void OrderControl::Form_Load() {
  cboCategory->clear();
  cboCategory->addItems(SearchCategories());
  Reset_Click();
  fillLists();
  SSTab1->setCurrentIndex(0);
}

// Tab 2, the file tab, loads nothing.
void OrderControl::SSTab1_Click(int tab) {
  if (tab == 0) {
    Reset_Click();
  } else if (tab == 1) {
    clearAuctionPanel();
    // Forgetting the choice also makes a later OK add a new order instead of changing the old one.
    forgetAuction();  // the emptied boxes must never be written over the order chosen before
    fraPanel->hide();
    // Loads every auction order, with no search applied.
    common::WithDbErrorShown(ctx_, [this] { showAuctionOrders(LoadAuctionOrders(ctx_.db())); });
  }
}

void OrderControl::fillLists() {
  cboFindYear->clear();
  cboFindYear->addItem(QString());
  for (int y = 1; y <= years(); ++y) cboFindYear->addItem(QString::number(y));
  QStringList markets, products;
  // Only markets and products the rule book enables are offered, in kMarkets order and P1..P5
  // order.
  for (const Market& m : kMarkets)
    if (rules::IsEnabled(book_.MarketRules.市场启用, m.rank)) markets << m.name;
  for (int p = 1; p <= 5; ++p)
    if (rules::IsEnabled(book_.ProductRules.产品启用, p)) products << QStringLiteral("P%1").arg(p);
  // Blocked so filling the auction lists does not rewrite the auction number through keepNumber.
  const QSignalBlocker blockYear(cboAuctionYear), blockMarket(cboAuctionMarket), blockProduct(cboAuctionProduct);
  for (QComboBox* list : {cboFindMarket, cboMarket, cboAuctionMarket}) {
    list->clear();
    list->addItems(markets);
    // First entry chosen, or no selection when nothing is enabled.
    list->setCurrentIndex(markets.isEmpty() ? -1 : 0);
  }
  for (QComboBox* list : {cboFindProduct, cboProduct, cboAuctionProduct}) {
    list->clear();
    list->addItems(products);
    list->setCurrentIndex(products.isEmpty() ? -1 : 0);
  }
  // Year "1" and the first category; Category_Click then refills the condition list for it.
  cboYear->setCurrentIndex(0);
  cboCategory->setCurrentIndex(0);
  Category_Click();
}

// ---------------------------------------------------------------- market orders

void OrderControl::clearMarketGrid() {
  // Twelve headers with twelve widths; column 0 holds the row number.
  SetUpGrid(Grid1, {"序号", "订单号", "产品", "数量", "单价", "总额", "账期", "交货期", "市场", "年度", "9K", "14K"},
            {600, 1500, 600, 600, 600, 600, 1000, 800, 700, 600, 800, 800});
}

void OrderControl::clearMarketBoxes() {
  for (QLineEdit* box : {txtNumber, txtQuantity, txtPrice, txtTotal, txtTerm}) box->clear();
  for (QComboBox* list : {cboProduct, cboWindow, cboMarket, cboYear}) list->setCurrentIndex(-1);
  chkIso9000->setChecked(false);
  chkIso14000->setChecked(false);
}

// Reloads using all conditions in search_ and clears the edit boxes; the chosen row and number are
// left as they were.
void OrderControl::loadMarketOrders() {
  clearMarketGrid();
  clearMarketBoxes();
  common::WithDbErrorShown(ctx_, [this] { ShowRows(Grid1, LoadMarketOrders(ctx_.db(), search_)); });
  showMarketSums();
}

void OrderControl::showMarketSums() {
  // Sums follow the rows shown, so they cover only the current search result.
  const auto [quantity, total] = OrderSums(GridRows(Grid1));
  txtQuantitySum->setText(quantity);
  txtTotalSum->setText(total);
}

void OrderControl::recomputeTotal() { txtTotal->setText(OrderAmount(txtQuantity->text(), txtPrice->text())); }

MarketOrderForm OrderControl::marketForm() const {
  return {txtNumber->text(),      cboProduct->currentText(), txtQuantity->text(),      txtPrice->text(),
          txtTotal->text(),       txtTerm->text(),           cboWindow->currentText(), cboMarket->currentText(),
          cboYear->currentText(), chkIso9000->isChecked(),   chkIso14000->isChecked()};
}

void OrderControl::Grid1_Click(int row) {
  if (row < 1 || row >= Grid1->Rows()) return;
  clearMarketBoxes();
  const auto cell = [this, row](int c) { return Grid1->TextMatrix(row, c); };
  txtNumber->setText(cell(1));
  chosenNumber_ = cell(1);
  Choose(cboProduct, cell(2));
  txtQuantity->setText(cell(3));
  txtPrice->setText(cell(4));
  // The quantity and price boxes changed above, and recomputeTotal overwrote the total; this puts
  // back the stored amount.
  txtTotal->setText(cell(5));  // the stored amount, after the two boxes recomputed it
  txtTerm->setText(cell(6));
  Choose(cboWindow, cell(7));
  Choose(cboMarket, cell(8));
  Choose(cboYear, cell(9));
  // "1" marks a certificate; anything else, including empty, leaves the box unticked.
  chkIso9000->setChecked(cell(10) == QLatin1String("1"));
  chkIso14000->setChecked(cell(11) == QLatin1String("1"));
  chosenRow_ = row;
}

void OrderControl::Category_Click() {
  cboValue->clear();
  // The condition values depend on the category and the number of operating years.
  cboValue->addItems(SearchValues(cboCategory->currentText(), years()));
  cboValue->setCurrentIndex(-1);
}

void OrderControl::Add_Click() {
  QString answer;
  common::WithDbErrorShown(ctx_, [&] { answer = AddMarketOrder(ctx_.db(), marketForm(), years()); });
  // Empty means the database error was already shown.
  if (answer.isEmpty()) return;
  // Only a successful add reloads the grid, so the new order appears only if it meets the current
  // search.
  if (answer == kOrderAdded) loadMarketOrders();
  show(answer);
}

void OrderControl::Modify_Click() {
  const MarketOrderForm form = marketForm();
  QString answer;
  // The form is read once before the call, so the grid row below gets exactly what was sent.
  common::WithDbErrorShown(ctx_, [&] { answer = ChangeMarketOrder(ctx_.db(), chosenNumber_, form, years()); });
  if (answer.isEmpty()) return;
  // The row is updated in place instead of reloading, and only when the chosen row is still a data
  // row.
  if (answer == kOrderChanged && chosenRow_ > 0 && chosenRow_ < Grid1->Rows() - 1) {
    const QStringList cells{chosenNumber_,
                            form.product,
                            common::FormatNumber(common::LeadingNumber(form.quantity)),
                            common::FormatPattern(common::LeadingNumber(form.price), QStringLiteral("0.0")),
                            common::FormatNumber(common::LeadingNumber(form.total)),
                            form.term,
                            form.window,
                            form.market,
                            form.year,
                            form.iso9000 ? QStringLiteral("1") : QString(),
                            form.iso14000 ? QStringLiteral("1") : QString()};
    for (int c = 0; c < cells.size(); ++c) Grid1->setTextMatrix(chosenRow_, c + 1, cells[c]);
    showMarketSums();
  }
  show(answer);
}

void OrderControl::Delete_Click() {
  const QString number = txtNumber->text();
  if (number.isEmpty()) {
    show(kChooseOrder);
    return;
  }
  // Declining the confirmation leaves everything unchanged.
  if (!ctx_.messages->ask(kConfirmDelete)) return;
  QString answer;
  common::WithDbErrorShown(ctx_, [&] { answer = DeleteMarketOrder(ctx_.db(), number); });
  if (answer.isEmpty()) return;
  if (answer == kOrderDeleted) {
    // The grid loses the row of the order deleted, whichever row was chosen.
    for (int r = 1; r < Grid1->Rows() - 1; ++r)
      if (Grid1->TextMatrix(r, 1) == number) {
        RemoveRow(Grid1, r);
        break;
      }
    // The choice is forgotten only when the deleted order was the chosen one.
    if (number == chosenNumber_) {
      chosenNumber_.clear();
      chosenRow_ = -1;
    }
    showMarketSums();
  }
  show(answer);
}

void OrderControl::Search_Click() {
  // Needs both a category and a chosen value; the condition list starts with no selection.
  if (cboValue->currentIndex() < 0 || cboCategory->currentText().isEmpty()) {
    show(kBadSearch);
    return;
  }
  cmdSearch->setText(QStringLiteral("在结果中检索"));
  // Conditions stack: each search adds one to search_ and narrows the result, and the button label
  // says so.
  search_.push_back({cboCategory->currentText(), cboValue->currentText()});
  loadMarketOrders();
}

void OrderControl::Reset_Click() {
  // Drops all conditions, so the reload shows every market order.
  search_.clear();
  cboValue->setCurrentIndex(-1);
  loadMarketOrders();
  cmdSearch->setText(QStringLiteral("开始检索"));
}

// ---------------------------------------------------------------- auction orders

void OrderControl::clearAuctionGrid() {
  // Eight headers with eight widths; column 7 holds the year.
  SetUpGrid(Grid2, {"序号", "订单号", "市场", "产品", "数量", "9K", "14K", "年度"},
            {600, 1500, 600, 600, 600, 600, 600, 600});
}

void OrderControl::clearAuctionPanel() {
  // Blocked so emptying the lists does not rewrite the auction number.
  const QSignalBlocker blockYear(cboAuctionYear), blockMarket(cboAuctionMarket), blockProduct(cboAuctionProduct);
  txtAuctionNumber->clear();
  txtAuctionQuantity->clear();
  for (QComboBox* list : {cboAuctionYear, cboAuctionMarket, cboAuctionProduct}) list->setCurrentIndex(-1);
  chkAuctionIso9000->setChecked(false);
  chkAuctionIso14000->setChecked(false);
}

void OrderControl::showAuctionOrders(const QVector<AuctionOrderCells>& rows) {
  clearAuctionGrid();
  ShowRows(Grid2, rows);
  showAuctionSum();
}

void OrderControl::showAuctionSum() { txtAuctionQuantitySum->setText(AuctionQuantitySum(GridRows(Grid2))); }

void OrderControl::forgetAuction() {
  chosenAuction_.clear();
  chosenAuctionRow_ = -1;
}

void OrderControl::openPanel(bool editable) {
  fraPanel->show();
  // Read-only for delete, so the order can be seen while confirming; OK is hidden then.
  for (QComboBox* list : {cboAuctionYear, cboAuctionMarket, cboAuctionProduct}) list->setEnabled(editable);
  txtAuctionQuantity->setReadOnly(!editable);
  cmdAuctionOk->setVisible(editable);
}

// Rebuilds the number from the old number and the new list value, e.g. a new year changes only the
// year part.
void OrderControl::keepNumber(QComboBox* list) {
  const QString number = txtAuctionNumber->text(), value = list->currentText();
  if (list == cboAuctionYear)
    txtAuctionNumber->setText(NumberWithYear(number, value));
  else if (list == cboAuctionMarket)
    txtAuctionNumber->setText(NumberWithMarket(number, value));
  else
    txtAuctionNumber->setText(NumberWithProduct(number, value));
}

AuctionOrderForm OrderControl::auctionForm() const {
  return {txtAuctionNumber->text(),         cboAuctionYear->currentText(), cboAuctionMarket->currentText(),
          cboAuctionProduct->currentText(), txtAuctionQuantity->text(),    chkAuctionIso9000->isChecked(),
          chkAuctionIso14000->isChecked()};
}

void OrderControl::Grid2_Click(int row) {
  if (row < 1 || row >= Grid2->Rows()) return;
  // Lists are emptied with signals blocked, but each Choose below is not blocked, so keepNumber
  // rewrites the number from the value just chosen.
  clearAuctionPanel();
  const auto cell = [this, row](int c) { return Grid2->TextMatrix(row, c); };
  txtAuctionNumber->setText(cell(1));
  Choose(cboAuctionMarket, cell(2));
  Choose(cboAuctionProduct, cell(3));
  txtAuctionQuantity->setText(cell(4));
  chkAuctionIso9000->setChecked(cell(5) == QLatin1String("1"));
  chkAuctionIso14000->setChecked(cell(6) == QLatin1String("1"));
  Choose(cboAuctionYear, cell(7));
  chosenAuction_ = cell(1);
  chosenAuctionRow_ = row;
}

void OrderControl::AuctionAdd_Click() {
  // One message box covers the new number and the search that follows.
  common::OneBoxPerAction oneBox;  // the new number, then the search
  openPanel(true);
  // The placeholder number comes from the database; on failure the box keeps its old text.
  common::WithDbErrorShown(ctx_, [this] { txtAuctionNumber->setText(NewAuctionPlaceholder(ctx_.db())); });
  {
    // Blocked so emptying the lists keeps the placeholder number just fetched.
    const QSignalBlocker blockYear(cboAuctionYear), blockMarket(cboAuctionMarket), blockProduct(cboAuctionProduct);
    for (QComboBox* list : {cboAuctionYear, cboAuctionMarket, cboAuctionProduct}) list->setCurrentIndex(-1);
  }
  txtAuctionQuantity->clear();
  chkAuctionIso9000->setChecked(false);
  chkAuctionIso14000->setChecked(false);
  // With no choice, OK will add instead of change.
  forgetAuction();
  // Reruns the auction search, which clears the grid and shows kNoSearchSet when no condition is
  // set.
  AuctionSearch_Click();
}

void OrderControl::AuctionModify_Click() {
  if (chosenAuction_.isEmpty()) {
    show(kChooseRowToChange);
    return;
  }
  // Only opens the panel; AuctionOk_Click sends the change for chosenAuction_.
  openPanel(true);
}

void OrderControl::AuctionDelete_Click() {
  if (chosenAuction_.isEmpty()) {
    show(kChooseRowToDelete);
    return;
  }
  openPanel(false);
  if (ctx_.messages->ask(kConfirmDelete)) {
    QString answer;
    common::WithDbErrorShown(ctx_, [&] { answer = DeleteAuctionOrder(ctx_.db(), chosenAuction_); });
    // The grid row is removed only on success and only while the chosen row is still a data row.
    if (answer == kOrderDeleted && chosenAuctionRow_ > 0 && chosenAuctionRow_ < Grid2->Rows() - 1) {
      RemoveRow(Grid2, chosenAuctionRow_);
      showAuctionSum();
    }
    if (!answer.isEmpty()) show(answer);
  }
  // Whether confirmed or not, the choice is dropped and the panel closes, so deleting again needs
  // a new click on a row.
  txtAuctionNumber->clear();
  forgetAuction();
  fraPanel->hide();
}

void OrderControl::AuctionOk_Click() {
  AuctionOrderForm form = auctionForm();
  QString answer;
  // A remembered choice means change; none, as after AuctionAdd_Click, means add.
  const bool changing = !chosenAuction_.isEmpty();
  common::WithDbErrorShown(ctx_, [&] {
    answer = changing ? ChangeAuctionOrder(ctx_.db(), chosenAuction_, form, years())
                      : AddAuctionOrder(ctx_.db(), form, years());
  });
  if (answer.isEmpty()) return;
  if (!show(answer)) return;  // a refusal keeps the panel open
  const QStringList cells{form.number,
                          form.market,
                          form.product,
                          common::FormatNumber(common::LeadingNumber(form.quantity)),
                          form.iso9000 ? QStringLiteral("1") : QString(),
                          form.iso14000 ? QStringLiteral("1") : QString(),
                          form.year};
  int row = chosenAuctionRow_;
  if (!changing) {  // a new last row, whether or not it meets the search
    // The old empty row becomes the new data row and a new empty row is appended: 5 rows (data
    // 1..3, empty 4) give row 4 in 6 rows.
    row = Grid2->Rows() - 1;
    Grid2->setRows(Grid2->Rows() + 1);
    Grid2->setTextMatrix(row, 0, QString::number(row));
  }
  // A changed row outside the data rows, e.g. after the grid was reloaded, is left untouched.
  if (row > 0 && row < Grid2->Rows() - 1)
    for (int c = 0; c < cells.size(); ++c) Grid2->setTextMatrix(row, c + 1, cells[c]);
  showAuctionSum();
  // After a change the choice is dropped; after an add the new number stays shown without becoming
  // the choice.
  if (changing) {
    txtAuctionNumber->clear();
    forgetAuction();
  } else {
    txtAuctionNumber->setText(form.number);
  }
  fraPanel->hide();
}

void OrderControl::AuctionSearch_Click() {
  // The grid is cleared first, so with no condition set it stays empty.
  clearAuctionGrid();
  const AuctionSearch search{cboFindYear->currentText(), cboFindMarket->currentText(), cboFindProduct->currentText(),
                             cboFindCertificate->currentText()};
  // An empty search is refused instead of loading every order.
  if (search.isEmpty()) {
    show(kNoSearchSet);
    return;
  }
  common::WithDbErrorShown(ctx_, [&] { showAuctionOrders(LoadAuctionOrders(ctx_.db(), &search)); });
}

// ---------------------------------------------------------------- order file and workbook

void OrderControl::Import_Click() {
  const std::optional<QString> path =
      files_.openFile(this, QStringLiteral("引入订单"), ctx_.DataFolder, QStringLiteral("CSV文件 (*.csv)"));
  if (!path) return;
  txtImportPath->setText(*path);
  // The button stays disabled while the import runs.
  cmdImport->setEnabled(false);
  // Passes the optional path itself and the forecast tick to the import.
  ImportOrdersDialog(ctx_, path, chkImportForecast->isChecked());
  cmdImport->setEnabled(true);
}

void OrderControl::Export_Click() {
  exportTo(cmdExport, DefaultOrderFileName(ctx_.OperatingYears, ctx_.CompanyCount), QStringLiteral("CSV文件 (*.csv)"),
           QStringLiteral(".csv"), kCsvEntry,
           [this](const std::optional<QString>& path) { ExportOrdersCsv(ctx_, path, chkExportForecast->isChecked()); });
}

void OrderControl::ExportXls_Click() {
  exportTo(cmdExportXls, DefaultOrderCardFileName(ctx_.OperatingYears, ctx_.CompanyCount),
           QStringLiteral("Excel文件 (*.xlsx)"), QStringLiteral(".xlsx"), kWorkbookEntry,
           [this](const std::optional<QString>& path) { ExportOrdersXls(ctx_, path); });
}

// Proposes the given name in DataFolder; cancelling the save dialog leaves the path box, the
// format list and the button unchanged.
void OrderControl::exportTo(QPushButton* button, const QString& proposal, const QString& filter, const QString& suffix,
                            const QString& formatEntry,
                            const std::function<void(const std::optional<QString>&)>& write) {
  const std::optional<QString> path =
      files_.saveFile(this, QString(), QDir(ctx_.DataFolder).filePath(proposal), filter, suffix);
  if (!path) return;
  txtExportPath->setText(*path);
  // findText needs the exact entry, which is why kCsvEntry and kWorkbookEntry are shared with
  // buildFileTab.
  cboExportFormat->setCurrentIndex(cboExportFormat->findText(formatEntry));  // the type of the file named
  button->setEnabled(false);                                                 // the button waits for its own export
  write(path);
  button->setEnabled(true);
}

}  // namespace orders
