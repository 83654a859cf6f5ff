// The order editor: adding, changing, deleting and searching market orders with the refusals of the
// number tests and of typed numbers; auction orders with their serials, renumbering and search; the
// file tab's buttons.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "orders/OrderEditor.h"
#include "orders/OrderFile.h"
#include "orders/ui/OrderControl.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Grid.h"
#include "rules/RuleBook.h"
#include "tests/orders/OrdersFixture.h"
#include "tests/support/MessagePicture.h"

using namespace orders;

namespace {

// The fixture for every test below: a game of six years and six companies whose coach rules are
// loaded into one book per test, plus a scripted file chooser that the window gets at
// construction, so a test can queue dialog answers before it presses a file button.
class OrderControlTest : public testsupport::OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    // If the base fixture skipped this backend, the database cannot be used, so the context and
    // the rules are left alone.
    if (IsSkipped()) return;
    ctx.OperatingYears = "6";
    ctx.CompanyCount = 6;
    // The rules are loaded before any window exists because open() hands this same book to the
    // window, whose Form_Load reads it.
    rules::LoadCoachRules(db(), book);
  }
  // Builds the window over the shared context, book and chooser and runs Form_Load. It then clears
  // the messages so that anything recorded while loading never appears in a test's expected texts.
  std::unique_ptr<OrderControl> open() {
    auto window = std::make_unique<OrderControl>(ctx, book, files);
    window->Form_Load();
    messages.clear();
    return window;
  }
  // Fills the market-order boxes.
  static void type(OrderControl& w, const QString& number, const QString& product, const QString& quantity,
                   const QString& price, const QString& term, const QString& market, const QString& year) {
    w.txtNumber->setText(number);
    w.cboProduct->setCurrentIndex(w.cboProduct->findText(product));
    w.txtQuantity->setText(quantity);
    w.txtPrice->setText(price);
    w.txtTerm->setText(term);
    // An empty market or year sets index -1, so the box has no current item; the refusals for a
    // missing market are typed this way. findText also gives -1 for a text that is not in the
    // list.
    w.cboMarket->setCurrentIndex(market.isEmpty() ? -1 : w.cboMarket->findText(market));
    w.cboYear->setCurrentIndex(year.isEmpty() ? -1 : w.cboYear->findText(year));
  }
  // Reads one column of the data rows only. Row 0 is the header and the last row is the grid's
  // trailing empty row, so a grid with Rows() of 4 yields rows 1 and 2.
  static QStringList gridColumn(const platform::Grid* grid, int col) {
    QStringList cells;
    for (int r = 1; r < grid->Rows() - 1; ++r) cells << grid->TextMatrix(r, col);
    return cells;
  }

  rules::RuleBook book;
  platform::ScriptedFileChooser files;
};
MERIDEX_ON_BACKENDS(OrderControlTest);

TEST_P(OrderControlTest, AmountIsTheNearestWholeNumberWithHalvesUp) {
  const struct {
    const char *quantity, *price, *amount;
  } cases[] = {{"3", "5.5", "17"}, {"12", "5.2", "62"}, {"5", "4.3", "22"}, {"4", "abc", "0"}, {"", "7", "0"}};
  for (const auto& c : cases) EXPECT_EQ(OrderAmount(c.quantity, c.price), c.amount) << c.quantity << " x " << c.price;
}

// One stored market order and one stored auction order let the refusal list hit a duplicate number
// in either table. Each refused press must produce exactly one message, the first check it fails.
TEST_P(OrderControlTest, AddRefusesInTheEditorsOrderAndStoresParsedNumbers) {
  order("2LP10106", "P1", 2, 5.0, 10, "2", "", "本地", "2");
  auction("2RP2-1", "区域", "P2", 3, "2");
  auto w = open();
  EXPECT_EQ(w->Grid1->Rows(), 3);  // header, the order, the empty row
  // The quantity sum covers only the one seeded order.
  EXPECT_EQ(w->txtQuantitySum->text(), "2");

  const struct {
    const char *number, *product, *quantity, *price, *term, *market, *year, *message;
  } refused[] = {
      {"2LP10206", "P1", "3", "5.5", "", "本地", "2", "订单信息填写不完整"},
      {"2LP10206", "P1", "3", "5x", "1", "本地", "2", "单价必须是数字"},
      {"2LP10206", "P1", "3", "5.5", "1", "区域", "2", "订单编号定义“市场”与操作不符"},
      {"2LP10206", "P1", "3", "5.5", "1", "区域", "3", "订单编号定义“年度”与操作不符"},  // only the year's
      {"2lP10206", "P1", "3", "5.5", "1", "本地", "2", "订单编号定义“市场”与操作不符"},
      {"2L", "P1", "3", "5.5", "1", "本地", "2", "订单编号定义“产品”与操作不符"},
      {"2LP10206", "P1", "3", "5.5", "1", "", "2", "订单编号定义“市场”与操作不符"},
      {"2LP10106", "P1", "3", "5.5", "1", "本地", "2", "订单编号重复，请修改后重新追加"},
      {"2RP2-1", "P2", "3", "5.5", "1", "区域", "2", "订单编号重复，请修改后重新追加"},  // an auction number
      // 账期 is a whole number of quarters from 0 to 4, 数量 at least 1, 单价 above 0, the year one of the game's.
      {"2LP10206", "P1", "3", "5.5", "x", "本地", "2", "账期必须是0到4的整数"},
      {"2LP10206", "P1", "3", "5.5", "9", "本地", "2", "账期必须是0到4的整数"},
      {"2LP10206", "P1", "3", "5.5", "-1", "本地", "2", "账期必须是0到4的整数"},
      {"2LP10206", "P1", "3", "5.5", "1.5", "本地", "2", "账期必须是0到4的整数"},
      {"2LP10206", "P1", "0", "5.5", "1", "本地", "2", "数量必须是大于0的整数"},
      {"2LP10206", "P1", "3", "0", "1", "本地", "2", "单价必须大于0"},
      {"2LP10206", "P1", "3", "-5", "1", "本地", "2", "单价必须大于0"},
      {"7LP10206", "P1", "3", "5.5", "1", "本地", "7", "年度必须在1到6之间"},
  };
  // Every case types all seven boxes again, so a box left wrong by the previous case cannot carry
  // over. The messages are cleared just before Add so that only this press is compared.
  for (const auto& c : refused) {
    type(*w, c.number, c.product, c.quantity, c.price, c.term, c.market, c.year);
    messages.clear();
    w->Add_Click();
    EXPECT_EQ(messages.texts(), QStringList{c.message}) << c.number << " " << c.market;
  }
  // Only the seeded order remains, so no refused press wrote a row.
  EXPECT_EQ(rows("select count(*) from 市场订单"), common::TextRows{{"1"}});

  // "007" and "5.50" show that parsed numbers are stored: the row holds 7 and 5.5. The amount box
  // already reads 39 before Add, because 7 × 5.5 = 38.5 rounds up.
  type(*w, "2LP10206", "P1", "007", "5.50", "1", "本地", "2");
  EXPECT_EQ(w->txtTotal->text(), "39");
  w->cboWindow->setCurrentText("1-2");
  w->chkIso9000->setChecked(true);
  w->chkIso14000->setChecked(true);
  messages.clear();
  w->Add_Click();
  EXPECT_EQ(messages.texts(), QStringList{"订单追加完毕"});
  EXPECT_EQ(rows("select 数量, 单价, 总额, 账期, 条件1, 市场, 年度, 选择公司, 条件2, 条件3 from 市场订单 where "
                 "订单号 = '2LP10206'"),
            (common::TextRows{{"7", "5.5", "39", "1", "1-2", "本地", "2", "", "1", "1"}}));
  EXPECT_EQ(gridColumn(w->Grid1, 1), (QStringList{"2LP10106", "2LP10206"}));
  EXPECT_EQ(w->txtNumber->text(), "");  // the reload empties the boxes
  // The seeded amount of 10 plus the new 39 gives 49.
  EXPECT_EQ(w->txtTotalSum->text(), "49");
}

// Every limit the editor checks, at its boundary (taken) and one step beyond it (refused): 添加 and
// 修改 of a market order, 确定 adding and changing an auction order, in a game of six years.
TEST_P(OrderControlTest, EveryLimitTakesItsBoundaryAndRefusesOneStepBeyond) {
  order("1LP10106", "P1", 2, 5.0, 10, "2", "", "本地", "1");
  auction("1LP1-1", "本地", "P1", 3, "1");
  // The refusal for a year outside the game is whatever YearOutsideGame builds for six years, so
  // the year cases compare against that text.
  const QString year = YearOutsideGame(6);
  const struct {
    const char *box, *value;
    QString refusal;  // "" when taken
  } market[] = {
      {"账期", "0", ""}, {"账期", "-1", kBadTerm},    {"账期", "4", ""},   {"账期", "5", kBadTerm},
      {"数量", "1", ""}, {"数量", "0", kBadQuantity}, {"单价", "0.1", ""}, {"单价", "0", kBadPrice},
      {"年度", "1", ""}, {"年度", "0", year},         {"年度", "6", ""},   {"年度", "7", year},
  };
  // The serial is incremented before use and padded to two digits, so the first case's number is
  // "1LP10206": "LP1%106" with %1 replaced by "02". A fresh serial per case keeps accepted adds
  // from colliding with earlier ones.
  int serial = 1;
  for (const auto& c : market) {
    SCOPED_TRACE(std::string(c.box) + " " + c.value);
    // Every case starts from the same valid order, with quantity 3, price 5.5, amount 17, term 1,
    // market 本地 and year 1, and overrides only its own box.
    MarketOrderForm form{"", "P1", "3", "5.5", "17", "1", "", "本地", "1"};
    const QString value = QString::fromUtf8(c.value);
    const QString box = QString::fromUtf8(c.box);
    if (box == "账期") form.term = value;
    if (box == "数量") form.quantity = value;
    if (box == "单价") form.price = value;
    if (box == "年度") form.year = value;
    // The number is built from the year box, so its year prefix always equals the year being
    // tested.
    form.number = form.year + QStringLiteral("LP1%106").arg(++serial, 2, 10, QLatin1Char('0'));
    // Each value is tried as an add and also as a change of the seeded 1LP10106. A taken value
    // expects the added or changed message; a refused value expects the same refusal from both.
    EXPECT_EQ(AddMarketOrder(db(), form, 6), c.refusal.isEmpty() ? kOrderAdded : c.refusal);
    EXPECT_EQ(ChangeMarketOrder(db(), "1LP10106", form, 6), c.refusal.isEmpty() ? kOrderChanged : c.refusal);
  }
  const struct {
    const char *box, *value;
    QString refusal;
  } auctionCases[] = {
      {"数量", "1", ""},   {"数量", "0", kBadQuantity}, {"年度", "1", ""},
      {"年度", "0", year}, {"年度", "6", ""},           {"年度", "7", year},
  };
  for (const auto& c : auctionCases) {
    SCOPED_TRACE(std::string("auction ") + c.box + " " + c.value);
    AuctionOrderForm form{"", "1", "本地", "P1", "3"};
    if (QString::fromUtf8(c.box) == "数量") form.quantity = QString::fromUtf8(c.value);
    if (QString::fromUtf8(c.box) == "年度") form.year = QString::fromUtf8(c.value);
    // Every auction case uses serial 1 under the year being tested.
    form.number = form.year + "LP1-1";
    AuctionOrderForm added = form;
    EXPECT_EQ(AddAuctionOrder(db(), added, 6), c.refusal.isEmpty() ? kOrderAdded : c.refusal);
    AuctionOrderForm changed = form;
    // The change keeps the seeded order's own number, so only the boxed value differs from the
    // stored row.
    changed.number = "1LP1-1";
    EXPECT_EQ(ChangeAuctionOrder(db(), "1LP1-1", changed, 6), c.refusal.isEmpty() ? kOrderChanged : c.refusal);
  }
}

TEST_P(OrderControlTest, ChangeKeepsTheChosenNumberAndDeleteAsksFirst) {
  order("1LP10106", "P1", 2, 5.0, 10, "2", "", "本地", "1", "U3", "3");  // held and delivered
  order("1RP20106", "P2", 4, 6.0, 24, "1", "1", "区域", "1");
  auto w = open();
  // Modify before any row is chosen is refused as incomplete because the boxes are still empty.
  w->Modify_Click();
  EXPECT_EQ(messages.last(), "订单信息填写不完整");
  // Clicking row 1 loads the first order into the boxes; its amount is 2 × 5.0 = 10.
  w->Grid1_Click(1);
  EXPECT_EQ(w->txtNumber->text(), "1LP10106");
  EXPECT_EQ(w->txtTotal->text(), "10");
  EXPECT_EQ(w->cboMarket->currentText(), "本地");
  w->txtNumber->setText("9ZZ");  // never renames: the chosen number is changed
  w->txtQuantity->setText("3");
  w->txtPrice->setText("5.5");
  w->chkIso9000->setChecked(true);
  messages.clear();
  // The stored amount is 17 from 3 × 5.5 = 16.5. The company U3 stays as it was, and 条件2 becomes 1
  // from the ticked box.
  w->Modify_Click();
  EXPECT_EQ(messages.texts(), QStringList{"订单修改完毕"});
  EXPECT_EQ(rows("select 订单号, 数量, 单价, 总额, 选择公司, 条件2 from 市场订单 where 产品 = 'P1'"),
            (common::TextRows{{"1LP10106", "3", "5.5", "17", "U3", "1"}}));
  // Column 3 of the grid shows the new quantity and column 10 shows the ISO9000 flag.
  EXPECT_EQ(w->Grid1->TextMatrix(1, 3), "3");
  EXPECT_EQ(w->Grid1->TextMatrix(1, 10), "1");
  // 17 from the changed order plus 24 from the other order gives 41.
  EXPECT_EQ(w->txtTotalSum->text(), "41");

  // A text in a number box, a term beyond 4 quarters or a year beyond the game is refused with its
  // message; the order is unchanged.
  w->txtPrice->setText("x");
  messages.clear();
  w->Modify_Click();
  EXPECT_EQ(messages.texts(), QStringList{"单价必须是数字"});
  w->txtPrice->setText("5.5");
  w->txtTerm->setText("9");
  messages.clear();
  w->Modify_Click();
  EXPECT_EQ(messages.texts(), QStringList{"账期必须是0到4的整数"});
  // A picture of the window with the refusal on top is saved to the artifact folder; the only
  // check is that the save succeeded.
  EXPECT_TRUE(testsupport::WindowWithMessage(*w, messages.last())
                  .save(QDir(testsupport::ArtifactFolder()).filePath("OrderControl-refused-term.png")));
  w->txtTerm->setText("2");
  w->cboYear->setCurrentText("9");
  messages.clear();
  w->Modify_Click();
  EXPECT_EQ(messages.texts(), QStringList{"年度必须在1到6之间"});
  // The accepted change left price 5.5 and term 2. The refused term 9 and year 9 never reached the
  // table, so the year is still 1.
  EXPECT_EQ(rows("select 单价, 账期, 年度 from 市场订单 where 订单号 = '1LP10106'"),
            (common::TextRows{{"5.5", "2", "1"}}));

  // Delete: No keeps it, Yes removes order and row; then the last order leaves both sums at 0.
  w->txtNumber->clear();
  messages.clear();
  w->Delete_Click();
  EXPECT_EQ(messages.texts(), QStringList{"请选择订单"});
  w->Grid1_Click(1);
  // The queued answer replies to the confirmation question; false stands for No.
  messages.answers = {false};
  messages.clear();
  w->Delete_Click();
  EXPECT_EQ(messages.texts(), QStringList{"要删除此订单吗？"});
  EXPECT_EQ(rows("select count(*) from 市场订单"), common::TextRows{{"2"}});
  // Row 1 is clicked both times because each deletion reloads the grid and moves the remaining
  // order up to row 1.
  for (int row : {1, 1}) {
    w->Grid1_Click(row);
    messages.answers = {true};
    messages.clear();
    w->Delete_Click();
    EXPECT_EQ(messages.texts(), (QStringList{"要删除此订单吗？", "订单删除完毕"}));
  }
  EXPECT_EQ(rows("select count(*) from 市场订单"), common::TextRows{{"0"}});
  // With no orders left, the grid holds only the header and the trailing empty row.
  EXPECT_EQ(w->Grid1->Rows(), 2);
  EXPECT_EQ(w->txtQuantitySum->text(), "0");
  EXPECT_EQ(w->txtTotalSum->text(), "0");
}

TEST_P(OrderControlTest, SearchNarrowsUntilReset) {
  // The trailing "1" marks the only order that has ISO9000, which the blank search below leaves
  // out.
  order("1LP10106", "P1", 1, 5, 5, "1", "", "本地", "1", {}, {}, {}, "1");
  order("1RP10106", "P1", 2, 5, 10, "2", "1-2", "区域", "1");
  order("2LP10106", "P1", 3, 5, 15, "1", "", "本地", "2");
  auto w = open();
  EXPECT_EQ(gridColumn(w->Grid1, 1), (QStringList{"1LP10106", "1RP10106", "2LP10106"}));
  // A search with no category chosen is refused.
  w->Search_Click();
  EXPECT_EQ(messages.texts(), QStringList{"请正确设定检索条件"});

  // Choosing a category needs Category_Click to fill the value list. The value is then picked by
  // its text, and a text missing from the list leaves nothing selected.
  const auto search = [&](const QString& category, const QString& value) {
    w->cboCategory->setCurrentText(category);
    w->Category_Click();
    w->cboValue->setCurrentIndex(w->cboValue->findText(value));
    w->Search_Click();
  };
  // The year search keeps both year-1 orders. The second search runs within those results and
  // keeps only 本地. The first refusal stays the only message, so neither search adds one.
  search("年度", "1");
  search("市场", "本地");
  EXPECT_EQ(messages.texts(), QStringList{"请正确设定检索条件"});
  EXPECT_EQ(gridColumn(w->Grid1, 1), QStringList{"1LP10106"});
  EXPECT_EQ(w->cmdSearch->text(), "在结果中检索");
  // Reset turns the button back to a fresh search over all orders, as the next result shows.
  w->Reset_Click();
  EXPECT_EQ(w->cmdSearch->text(), "开始检索");
  search("条件2", " ");  // the blank finds the orders without ISO9000
  EXPECT_EQ(gridColumn(w->Grid1, 1), (QStringList{"1RP10106", "2LP10106"}));
  w->Reset_Click();
  search("条件1", "1-2");
  EXPECT_EQ(gridColumn(w->Grid1, 1), QStringList{"1RP10106"});
  EXPECT_EQ(w->txtQuantitySum->text(), "2");
  grab(*w, "OrderControl-market.png");
}

TEST_P(OrderControlTest, AuctionSerialsFollowTheHighestOfTheirPrefix) {
  auction("2LP1-1", "本地", "P1", 2, "2");
  auction("2LP1-2", "本地", "P1", 3, "2");
  auction("1RP2-1", "区域", "P2", 4, "1");
  auto w = open();
  w->SSTab1->setCurrentIndex(1);
  // Three auction orders plus the header and the trailing empty row.
  EXPECT_EQ(w->Grid2->Rows(), 5);
  // 2 + 3 + 4 = 9.
  EXPECT_EQ(w->txtAuctionQuantitySum->text(), "9");
  EXPECT_FALSE(w->fraPanel->isVisibleTo(w.get()));

  // Both are refused because no row is chosen, and the messages come in the order of the presses.
  w->AuctionModify_Click();
  w->AuctionDelete_Click();
  EXPECT_EQ(messages.texts(), (QStringList{"请选择要修改的行", "请选择要删除的行"}));

  // Add: XXXX-3 until year, market and product are chosen; a number left with an X is refused.
  w->AuctionAdd_Click();
  // Until the prefix is known the number has XXXX in place of it. The serial shown here stays 3,
  // and it is 3 again after the deletion below.
  EXPECT_EQ(w->txtAuctionNumber->text(), "XXXX-3");
  w->cboAuctionYear->setCurrentText("2");
  w->cboAuctionMarket->setCurrentText("本地");
  messages.clear();
  w->AuctionOk_Click();
  EXPECT_EQ(messages.texts(), QStringList{"新增加的订单需要确认市场、产品和年度"});
  EXPECT_TRUE(w->fraPanel->isVisibleTo(w.get()));
  w->cboAuctionProduct->setCurrentText("P1");
  // Choosing the product completes the prefix 2LP1. Its highest stored serial is 2, so the new
  // number takes 3.
  EXPECT_EQ(w->txtAuctionNumber->text(), "2LP1-3");
  // No quantity, or a year beyond the game's six: refused, the panel stays open.
  for (const char* quantity : {"", "0", "x"}) {
    w->txtAuctionQuantity->setText(quantity);
    messages.clear();
    w->AuctionOk_Click();
    EXPECT_EQ(messages.texts(), QStringList{"数量必须是大于0的整数"}) << quantity;
  }
  // "05" is a valid quantity and is stored as 5, but year 7 is outside the game.
  w->txtAuctionQuantity->setText("05");
  w->cboAuctionYear->setCurrentText("7");
  messages.clear();
  w->AuctionOk_Click();
  EXPECT_EQ(messages.texts(), QStringList{"年度必须在1到6之间"});
  EXPECT_TRUE(w->fraPanel->isVisibleTo(w.get()));
  // None of the refused presses wrote a row.
  EXPECT_EQ(rows("select count(*) from 竞拍订单"), common::TextRows{{"3"}});
  w->cboAuctionYear->setCurrentText("2");
  w->AuctionOk_Click();
  // Only the number, quantity and the chosen fields are written; status, company, amount, 条件1,
  // term and 计时 stay empty.
  EXPECT_EQ(rows("select 订单号, 数量, 状态, 公司, 总额, 条件1, 账期, 计时 from 竞拍订单 where 订单号 = '2LP1-3'"),
            (common::TextRows{{"2LP1-3", "5", "", "", "", "", "", ""}}));

  // After a deletion the count would repeat a stored number; the serial does not.
  db().execute("delete from 竞拍订单 where 订单号 = '2LP1-1'");
  w->AuctionAdd_Click();
  EXPECT_EQ(w->txtAuctionNumber->text(), "XXXX-3");
  w->cboAuctionYear->setCurrentText("2");
  w->cboAuctionMarket->setCurrentText("本地");
  w->cboAuctionProduct->setCurrentText("P1");
  w->txtAuctionQuantity->setText("1");
  messages.clear();
  w->AuctionOk_Click();
  EXPECT_EQ(messages.texts(), QStringList{"订单追加完毕"});
  // With 2LP1-2 and 2LP1-3 still stored, the highest serial 3 gives 2LP1-4. Three orders are
  // stored, so a serial taken from that count would have repeated 2LP1-3.
  EXPECT_EQ(w->txtAuctionNumber->text(), "2LP1-4");
  EXPECT_EQ(rows("select count(*) from 竞拍订单 where 订单号 = '2LP1-4'"), common::TextRows{{"1"}});
}

TEST_P(OrderControlTest, AuctionChangeRenumbersWithoutClashAndDeleteForgets) {
  auction("1LP1-3", "本地", "P1", 2, "1");
  auction("2LP1-3", "本地", "P1", 3, "2");
  auction("1RP2-1", "区域", "P2", 4, "1");
  auto w = open();
  w->SSTab1->setCurrentIndex(1);
  // Finds the grid row that holds a number among the data rows, or -1 if the number is not shown.
  const auto rowOf = [&](const QString& number) {
    for (int r = 1; r < w->Grid2->Rows() - 1; ++r)
      if (w->Grid2->TextMatrix(r, 1) == number) return r;
    return -1;
  };
  // 1RP2-1 to year 2 keeps its serial; 1LP1-3 to year 2 would take a stored number, so it gets the next.
  w->Grid2_Click(rowOf("1RP2-1"));
  w->AuctionModify_Click();
  w->cboAuctionYear->setCurrentText("2");
  // No 2RP2 order is stored, so changing the year rewrites only the prefix and keeps serial 1.
  EXPECT_EQ(w->txtAuctionNumber->text(), "2RP2-1");
  w->txtAuctionQuantity->setText("05");
  w->AuctionOk_Click();
  EXPECT_EQ(messages.last(), "订单修改完毕");
  w->Grid2_Click(rowOf("1LP1-3"));
  w->AuctionModify_Click();
  w->cboAuctionYear->setCurrentText("2");
  // 2LP1-3 is already stored, so the moved order becomes 2LP1-4 and keeps its quantity 2.
  w->AuctionOk_Click();
  EXPECT_EQ(rows("select 订单号, 年度, 数量 from 竞拍订单 order by 订单号"),
            (common::TextRows{{"2LP1-3", "2", "3"}, {"2LP1-4", "2", "2"}, {"2RP2-1", "2", "5"}}));
  // After a successful OK the chosen row is forgotten.
  EXPECT_TRUE(w->chosenAuctionNumber().isEmpty());

  // Delete answered No keeps the order, hides the panel and forgets the choice.
  w->Grid2_Click(rowOf("2RP2-1"));
  messages.answers = {false};
  messages.clear();
  w->AuctionDelete_Click();
  EXPECT_EQ(messages.texts(), QStringList{"要删除此订单吗？"});
  EXPECT_FALSE(w->fraPanel->isVisibleTo(w.get()));
  EXPECT_TRUE(w->chosenAuctionNumber().isEmpty());
  w->Grid2_Click(rowOf("2RP2-1"));
  messages.answers = {true};
  w->AuctionDelete_Click();
  EXPECT_EQ(rows("select count(*) from 竞拍订单"), common::TextRows{{"2"}});
  // Two orders remain, plus the header and the trailing empty row.
  EXPECT_EQ(w->Grid2->Rows(), 4);

  // Search: all four lists empty is refused; 本地, P1 and both certificates finds only such orders.
  db().execute("update 竞拍订单 set 条件2 = '1', 条件3 = '1' where 订单号 = '2LP1-3'");
  w->cboFindMarket->setCurrentIndex(-1);
  w->cboFindProduct->setCurrentIndex(-1);
  messages.clear();
  w->AuctionSearch_Click();
  EXPECT_EQ(messages.texts(), QStringList{"请设定检索条件"});
  // The refused search leaves the grid with only the header and the trailing row.
  EXPECT_EQ(w->Grid2->Rows(), 2);
  w->cboFindMarket->setCurrentText("本地");
  w->cboFindProduct->setCurrentText("P1");
  w->cboFindCertificate->setCurrentText("9K+14K");
  w->AuctionSearch_Click();
  // Only 2LP1-3 matches market, product and both certificates at once.
  EXPECT_EQ(gridColumn(w->Grid2, 1), QStringList{"2LP1-3"});
  w->Grid2_Click(1);
  w->AuctionModify_Click();
  grab(*w, "OrderControl-auction.png");
}

TEST_P(OrderControlTest, FileTabRunsTheOrderFileBothWays) {
  order("1LP10106", "P1", 2, 5.0, 10, "2", "", "本地", "1");
  auto w = open();
  w->SSTab1->setCurrentIndex(2);
  // The forecast box starts ticked and the import format list starts disabled.
  EXPECT_TRUE(w->chkImportForecast->isChecked());
  EXPECT_FALSE(w->cboImportFormat->isEnabled());
  // The save dialog starts on the proposed name in the data folder; a name typed without ".csv"
  // gets it, and the message names the file written.
  ctx.DataFolder = game().tempPath("data");
  const QString path = game().tempPath("orders.csv");
  files.answers = {game().tempPath("orders")};
  w->Export_Click();
  // The chooser opens on the proposed file name inside the data folder.
  EXPECT_EQ(files.startFolders, QStringList{QDir(ctx.DataFolder).filePath("6年_6组_市场订单.csv")});
  const QString exported = platform::NamingFile(kExportDone, path);
  EXPECT_EQ(messages.texts(), QStringList{exported});
  EXPECT_EQ(w->txtExportPath->text(), path);
  // The table is emptied so that the import alone has to bring the order back.
  db().execute("delete from 市场订单");
  // The first queued answer cancels the dialog, and the cancelled import adds no message.
  files.answers = {std::nullopt, path};
  w->Import_Click();  // cancelled: nothing
  w->Import_Click();
  EXPECT_EQ(messages.texts(), (QStringList{exported, kImportDone}));
  EXPECT_EQ(rows("select 订单号 from 市场订单"), common::TextRows{{"1LP10106"}});
  // The import button is enabled again after the import has run.
  EXPECT_TRUE(w->cmdImport->isEnabled());
  EXPECT_EQ(w->cboExportFormat->currentText(), "*.CSV(CSV文件)");
  grab(*w, "OrderControl-files.png");

  // The format list shows the type of the file each export wrote.
  const QString cards = game().tempPath("cards.xlsx");
  files.answers = {cards};
  messages.clear();
  w->ExportXls_Click();
  EXPECT_EQ(messages.texts(), QStringList{platform::NamingFile(kExportDone, cards)});
  EXPECT_EQ(w->txtExportPath->text(), cards);
  // The export list shows the type of the file just written.
  EXPECT_EQ(w->cboExportFormat->currentText(), "*.xlsx(Excel文件)");
  grab(*w, "OrderControl-files-xlsx.png");
  files.answers = {path};
  // A CSV export switches both format lists back to CSV.
  w->Export_Click();
  EXPECT_EQ(w->cboExportFormat->currentText(), "*.CSV(CSV文件)");
  EXPECT_EQ(w->cboImportFormat->currentText(), "*.CSV(CSV文件)");
}

}  // namespace
