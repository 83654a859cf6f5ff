/*
 * Tests trading between companies: the seller files an offer, the buyer accepts it, and the two
 * windows drive both steps. The fixture gives U1, the seller, 10 each of R1 and P2. Offer files as
 * U1 and then switches to U2, so each later AcceptOffer runs as the buyer. The checks cover the
 * order in which each step refuses, the rows each step writes, that goods and money are neither
 * made nor lost, the other income and expense booked against standard cost, and two buyer programs
 * on separate connections accepting at the same moment.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <atomic>
#include <latch>
#include <thread>

#include "common/Numbers.h"
#include "platform/ui/Grid.h"
#include "statements/AutoStatements.h"
#include "team/dialogs/CompanyTrade.h"
#include "team/dialogs/ui/Form10.h"
#include "team/dialogs/ui/Form11.h"
#include "tests/team/dialogs/MoneyFixture.h"

using common::TextRow;
using common::TextRows;
using team::FinishedGoodsTrade;
using team::RawMaterialTrade;
using team::TradeKind;

namespace {

// U1 sells, U2 buys; U1 holds 10 of R1 and of P2 (direct costs 1 and 3).
class TradeTest : public teamtest::MoneyTest {
 protected:
  void SetUp() override {
    MoneyTest::SetUp();
    // When the base fixture has skipped the test, this returns before seeding any stock.
    if (IsSkipped()) return;
    // Ten is exactly the stock limit: an offer of 10 passes and an offer of 11 is refused with
    // 材料数量不足.
    db().execute("update 记录原材料 set R1库存 = 10 where 公司 = 'U1'");
    // Gives the finished goods path the same limit of 10, so P2 at 11 is refused with 产成品数量不足.
    db().execute("update 记录产成品 set P2库存 = 10 where 公司 = 'U1'");
  }
  // Files an offer as U1 and comes back as the program of U2; the offer's key.
  QString Offer(const TradeKind& kind, const QString& item, const QString& quantity, const QString& total) {
    // The seller files as U1 in year 1; a refusal here is reported, but the key is still read and
    // returned.
    UseCompany("U1", "1", "广告业务");
    EXPECT_EQ(team::FileOffer(engine, kind, item, quantity, total, "U2").refusal, "");
    // Switching to U2 leaves the caller in the buyer's program, ready for AcceptOffer.
    UseCompany("U2", "1", "广告业务");
    // The newest row's key is the highest 序号, so this relies on each offer getting a larger key
    // than the ones before it.
    return db().scalar("select max(序号) from 记录企业交易");
  }
  // Reads the column named item plus 库存 from the kind's stock table; LeadingNumber turns the
  // stored text, for example "10", into 10.
  double Stock(const TradeKind& kind, const QString& item, const QString& company) {
    return common::LeadingNumber(
        db().scalar(QStringLiteral("select %1库存 from %2 where 公司 = ?").arg(item, kind.stockTable), {company}));
  }
  double CashOf(const QString& company) { return common::LeadingNumber(Cash(company)); }
  QString Signature(const QString& key) {
    return db().scalar("select 对方签字 from 记录企业交易 where 序号 = ?", {key});
  }
};
// Runs every TEST_P of the fixture once per backend; GetParam() names the backend in use.
MERIDEX_ON_BACKENDS(TradeTest);

TEST_P(TradeTest, AnOfferIsCheckedInOrderAndBooksNothingButItself) {
  struct Case {
    const char *quantity, *total, *addressee, *refusal;
    team::TradeField focus;
  };
  using F = team::TradeField;
  // The first field that fails decides the answer. With "-1" and "abc" to U1, the quantity is
  // still reported, and with "3" and "" to U1 the total is reported before the self-trade. "3x"
  // counts as no number at all, while "2.5" is a number but not a whole one and gets its own
  // message. 11 exceeds the stock of 10 and has no field to focus.
  for (const Case& c : {
           Case{"0", "5", "U2", "填写交易数量不合法，必须是大于零的数字！", F::Quantity},
           Case{"-1", "abc", "U1", "填写交易数量不合法，必须是大于零的数字！", F::Quantity},
           Case{"abc", "5", "U2", "填写交易数量不合法，必须是大于零的数字！", F::Quantity},
           Case{"3x", "5", "U2", "填写交易数量不合法，必须是大于零的数字！", F::Quantity},
           Case{"2.5", "5", "U2", "填写交易数量不合法，必须是大于零的整数！", F::Quantity},
           Case{"3", "0", "U2", "填写交易总额不合法，必须是大于零的数字！", F::Total},
           Case{"3", "", "U1", "填写交易总额不合法，必须是大于零的数字！", F::Total},
           Case{"3", "5", "U1", "不能与自己进行交易！", F::Addressee},
           Case{"11", "5", "U2", "材料数量不足", F::None},
       }) {
    SCOPED_TRACE(testing::Message() << c.quantity << "/" << c.total);
    const team::TradeAnswer answer =
        team::FileOffer(engine, RawMaterialTrade(), "R1", c.quantity, c.total, QString::fromUtf8(c.addressee));
    EXPECT_EQ(answer.refusal, QString::fromUtf8(c.refusal));
    EXPECT_EQ(answer.focus, c.focus);
  }
  // None of the refused offers left a row behind.
  EXPECT_EQ(db().scalar("select count(*) from 记录企业交易"), "0");
  EXPECT_EQ(team::FileOffer(engine, FinishedGoodsTrade(), "P2", "11", "5", "U2").refusal, "产成品数量不足");

  // The whole stock can be offered, twice; nothing but the offer and the record is written.
  EXPECT_EQ(team::FileOffer(engine, RawMaterialTrade(), "R1", "10", "12.5", "U2").refusal, "");
  EXPECT_EQ(team::FileOffer(engine, RawMaterialTrade(), "R1", " 10 ", "12.5", "U3").refusal, "");
  EXPECT_EQ(db().query("select 交易类型, 交易标的, 公司, 对方公司, 对方签字, 数量, 总额, 备用标志 from 记录企业交易 "
                       "order by 序号"),
            (TextRows{{"原材料", "R1", "U1", "U2", "", "10", "12.5", "0"},
                      {"原材料", "R1", "U1", "U3", "", "10", "12.5", "0"}}));
  // The first operation row records the first offer under the seller.
  EXPECT_EQ(Operations().front(),
            (TextRow{"企业间原材料交易", "0", "出售原材料： （　U1公司出售给U2公司  R1原材料，数量10，总额12.5）"}));
  // Filing moved no stock, no cash and no journal rows.
  EXPECT_EQ(Stock(RawMaterialTrade(), "R1", "U1"), 10);
  EXPECT_EQ(Cash(), "50");
  EXPECT_TRUE(Journal().isEmpty());
}

// Goods and money move between the two and nothing is made or lost; the difference to the standard
// cost is other income of one side and other expense of the other.
TEST_P(TradeTest, AnAcceptedOfferMovesGoodsAndMoneyAndBooksBothSides) {
  struct Case {
    const TradeKind* kind;
    const char *item, *quantity, *total;
    TextRows sellerOther, buyerOther;  // 收支类型, 收支数量
  };
  // R1 has direct cost 1 and P2 has 3. Selling 4 R1 for 4 matches the cost, so no rows are booked.
  // 4 for 6 gives the seller 2 of other income and the buyer 2 of other expense. 2 for 1 is 1
  // under the cost of 2, so the sides swap. 3 P2 for 10 is 1 over 3 × 3 = 9.
  const Case cases[] = {
      {&RawMaterialTrade(), "R1", "4", "4", {}, {}},
      {&RawMaterialTrade(), "R1", "4", "6", {{"其他收入", "2"}}, {{"其他支出", "2"}}},
      {&RawMaterialTrade(), "R1", "2", "1", {{"其他支出", "1"}}, {{"其他收入", "1"}}},
      {&FinishedGoodsTrade(), "P2", "3", "10", {{"其他收入", "1"}}, {{"其他支出", "1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << " " << c.total);
    // Clearing both tables keeps each case's rows alone; the last case's journal rows outlive the
    // loop and are checked after it.
    db().execute("delete from 记录其他收支");
    db().execute("delete from 日志");
    const QString item = QString::fromUtf8(c.item);
    const QString key = Offer(*c.kind, item, c.quantity, c.total);
    // Both totals are taken before acceptance, so the checks below compare against them.
    const double stock = Stock(*c.kind, item, "U1") + Stock(*c.kind, item, "U2");
    const double cash = CashOf("U1") + CashOf("U2"), sellerCash = CashOf("U1");
    const double buyerStock = Stock(*c.kind, item, "U2");
    // ASSERT stops the test so a refused acceptance cannot produce misleading balance checks.
    ASSERT_EQ(team::AcceptOffer(engine, *c.kind, key), "");
    EXPECT_EQ(Stock(*c.kind, item, "U1") + Stock(*c.kind, item, "U2"), stock);
    EXPECT_EQ(Stock(*c.kind, item, "U2") - buyerStock, QString::fromUtf8(c.quantity).toDouble());
    EXPECT_EQ(CashOf("U1") + CashOf("U2"), cash);
    EXPECT_EQ(CashOf("U1") - sellerCash, QString::fromUtf8(c.total).toDouble());
    EXPECT_EQ(Signature(key), "U2");
    for (const auto& [company, expected] : {std::pair{"U1", c.sellerOther}, std::pair{"U2", c.buyerOther}}) {
      TextRows kinds;
      // In these rows, column 2 is the type, 3 the amount and 4 the trade kind's caption.
      for (const TextRow& row : OtherInOut(company)) {
        kinds << TextRow{row[2], row[3]};
        EXPECT_EQ(row[4], c.kind->caption);
      }
      EXPECT_EQ(kinds, expected) << company;
    }
  }
  // The last acceptance's journal rows, the seller's written as the seller.
  EXPECT_EQ(Journal("U1"), (TextRows{{"企业间出售产成品", "3", "P2", "收", "U1公司向U2公司出售P2产成品3个", "", "C",
                                      "10", "9", "", "广告业务"}}));
  EXPECT_EQ(Journal("U2"), (TextRows{{"企业间购入产成品", "3", "P2", "付", "U2公司向U1公司购买P2产成品3个", "", "C",
                                      "10", "9", "", "广告业务"}}));
  EXPECT_EQ(Operations("U2").back(),
            (TextRow{"企业间产成品交易", "0", "购买产成品： （　U2公司购买U1公司  P2产品，数量3，总额10）"}));
  // Acceptance leaves the buyer as the current company.
  EXPECT_EQ(ctx.CurrentCompany, "U2");
}

TEST_P(TradeTest, AcceptanceIsRefusedInOrderAndWritesNothing) {
  // A total of 50 matches the buyer's cash, as the 49 and 50 cases below use. `again` offers the
  // same whole stock, `products` is a finished goods offer, and `toOther` is written directly,
  // addressed to U3.
  const QString whole = Offer(RawMaterialTrade(), "R1", "10", "50");
  const QString again = Offer(RawMaterialTrade(), "R1", "10", "5");
  const QString products = Offer(FinishedGoodsTrade(), "P2", "1", "1");
  db().insertRow("记录企业交易", {"原材料", "R1", "U1", "U3", "", "1", "1", "0"});
  const QString toOther = db().scalar("select max(序号) from 记录企业交易");
  // A snapshot of everything an acceptance could change: offer keys and signatures, both cashes,
  // U1's R1 stock, and U2's journal and operations.
  const auto books = [&] {
    TextRows all = db().query("select 序号, 对方签字 from 记录企业交易 order by 序号");
    all << TextRow{Cash("U1"), Cash("U2"), QString::number(Stock(RawMaterialTrade(), "R1", "U1"))};
    all += Journal("U2");
    all += Operations("U2");
    return all;
  };
  TextRows before = books();
  struct Case {
    QString key;
    const char* refusal;
  };
  // An empty key, a key that does not exist, an offer to another company and an offer of the other
  // kind all get the same refusal.
  for (const Case& c : {Case{"", "没有可选择的交易"}, Case{"999", "没有可选择的交易"},
                        Case{toOther, "没有可选择的交易"}, Case{products, "没有可选择的交易"}}) {
    SCOPED_TRACE(c.key.toStdString());
    EXPECT_EQ(team::AcceptOffer(engine, RawMaterialTrade(), c.key), QString::fromUtf8(c.refusal));
  }
  // Once the seller has submitted its year's reports, the acceptance is refused in the seller's
  // name.
  db().execute("update 公司业务标志信息 set 财务标志 = '1' where 公司名称 = 'U1'");
  EXPECT_EQ(team::AcceptOffer(engine, RawMaterialTrade(), whole), "U1公司的年度财务报表已经提交完毕，不能使用该功能。");
  db().execute("update 公司业务标志信息 set 财务标志 = '0'");
  UseCompany("U2", "5", "广告业务");  // the buyer in year 2, the instructor in year 1
  EXPECT_EQ(team::AcceptOffer(engine, RawMaterialTrade(), whole), "U1公司的年度财务报表已经提交完毕，不能使用该功能。");
  UseCompany("U2", "1", "广告业务");
  // One short of the total of 50, the acceptance is refused and nothing changes.
  SetCash(49, "U2");
  before = books();
  EXPECT_EQ(team::AcceptOffer(engine, RawMaterialTrade(), whole), "现金数量不足，必须紧急筹资！");
  EXPECT_EQ(books(), before);

  // Cash exactly the total: accepted, the buyer's cash ends at 0; once only.
  SetCash(50, "U2");
  ASSERT_EQ(team::AcceptOffer(engine, RawMaterialTrade(), whole), "");
  EXPECT_EQ(Cash("U2"), "0");
  before = books();
  // The signature is already set, so a second acceptance of the same key is refused.
  EXPECT_EQ(team::AcceptOffer(engine, RawMaterialTrade(), whole), "不能重复交易");
  // The second offer of the whole stock finds none left.
  EXPECT_EQ(team::AcceptOffer(engine, RawMaterialTrade(), again), "U1公司原材料R1库存小于交易量，不能完成");
  // An offer gone (its seller left the year) cannot be accepted.
  db().execute("delete from 记录企业交易 where 序号 = ?", {common::LeadingNumber(again)});
  EXPECT_EQ(team::AcceptOffer(engine, RawMaterialTrade(), again), "没有可选择的交易");
  // Rows are ordered by 序号, so index 1 is the row of `again`, the second offer filed.
  before.removeAt(1);  // the deleted offer's row
  EXPECT_EQ(books(), before);
}

// Two programs of the buyer accept one offer at the same moment, each on its own connection: the
// offer is booked exactly once.
TEST_P(TradeTest, TwoProgramsAcceptingOneOfferAtOnceBookItOnce) {
  constexpr int kRounds = 6;
  db().execute("update 记录原材料 set R1库存 = 100 where 公司 = 'U1'");
  SetCash(1000, "U2");
  for (int round = 0; round < kRounds; ++round) {
    const QString key = Offer(RawMaterialTrade(), "R1", "2", "3");
    // Atomic because both threads may increment it.
    std::atomic<int> booked{0};
    std::string failure[2];
    // The latch makes both programs connect before either one accepts, so the two acceptances
    // overlap.
    std::latch ready(2);
    auto program = [&](int i) {
      try {
        testsupport::OtherTeamProgram buyer(game().connect(), rules, QStringLiteral("U2"));
        ready.arrive_and_wait();
        if (team::AcceptOffer(buyer.engine, RawMaterialTrade(), key).isEmpty()) ++booked;
      } catch (const common::DbError& error) {
        failure[i] = error.message().toStdString();
      }
    };
    std::thread first(program, 0), second(program, 1);
    first.join();
    second.join();
    SCOPED_TRACE(round);
    EXPECT_EQ(failure[0], "");
    EXPECT_EQ(failure[1], "");
    // Exactly one of the two programs books the offer; the other gets a refusal.
    EXPECT_EQ(booked.load(), 1);
  }
  // After 6 rounds of 2 units for 3, U1 holds 100 − 12 = 88, U2 holds 12, and U2's cash is 1000 −
  // 18 = 982.
  EXPECT_EQ(Stock(RawMaterialTrade(), "R1", "U1"), 100 - 2 * kRounds);
  EXPECT_EQ(Stock(RawMaterialTrade(), "R1", "U2"), 2 * kRounds);
  EXPECT_EQ(Cash("U2"), common::FormatNumber(1000 - 3 * kRounds));
  EXPECT_EQ(db().scalar("select count(*) from 日志 where 业务类型 = '企业间购入原材料'"), QString::number(kRounds));
}

// Two companies accept each other's offers at the same moment, each program on its own connection:
// every acceptance is booked, none fails (the server would otherwise find the two waiting for each
// other's rows and give one of them up).
TEST_P(TradeTest, CrosswiseAcceptancesAtOnceAreAllBooked) {
  constexpr int kRounds = 8;
  db().execute("update 记录原材料 set R1库存 = 100 where 公司 in ('U1', 'U2')");
  SetCash(1000, "U1");
  SetCash(1000, "U2");
  for (int round = 0; round < kRounds; ++round) {
    UseCompany("U1", "1", "广告业务");
    ASSERT_EQ(team::FileOffer(engine, RawMaterialTrade(), "R1", "2", "3", "U2").refusal, "");
    const QString fromU1 = db().scalar("select max(序号) from 记录企业交易");
    UseCompany("U2", "1", "广告业务");
    ASSERT_EQ(team::FileOffer(engine, RawMaterialTrade(), "R1", "1", "5", "U1").refusal, "");
    const QString fromU2 = db().scalar("select max(序号) from 记录企业交易");
    std::string answer[2];
    std::latch ready(2);
    auto program = [&](int i) {
      try {
        // Thread 0 is U2 accepting U1's offer and thread 1 is U1 accepting U2's, so each one locks
        // rows the other also needs.
        testsupport::OtherTeamProgram buyer(game().connect(), rules, i == 0 ? QStringLiteral("U2") : QStringLiteral("U1"));
        ready.arrive_and_wait();
        answer[i] = team::AcceptOffer(buyer.engine, RawMaterialTrade(), i == 0 ? fromU1 : fromU2).toStdString();
      } catch (const common::DbError& error) {
        answer[i] = error.message().toStdString();
      }
    };
    std::thread first(program, 0), second(program, 1);
    first.join();
    second.join();
    SCOPED_TRACE(round);
    EXPECT_EQ(answer[0], "");
    EXPECT_EQ(answer[1], "");
  }
  // Each round U1 sells 2 and buys 1, a net −1; over 8 rounds that gives 92 and 108. U1's cash
  // goes +3 −5 each round: 1000 − 16 = 984, and U2's is 1016.
  EXPECT_EQ(Stock(RawMaterialTrade(), "R1", "U1"), 100 - kRounds);
  EXPECT_EQ(Stock(RawMaterialTrade(), "R1", "U2"), 100 + kRounds);
  EXPECT_EQ(Cash("U1"), common::FormatNumber(1000 + 3 * kRounds - 5 * kRounds));
  EXPECT_EQ(Cash("U2"), common::FormatNumber(1000 - 3 * kRounds + 5 * kRounds));
}

TEST_P(TradeTest, TheWindowsFileAndAcceptThroughTheirLists) {
  team::Form10 seller(engine);
  EXPECT_EQ(seller.windowTitle(), "企业间原材料交易");
  // 4 materials are listed; R5 is not enabled.
  EXPECT_EQ(seller.Combo1->count(), 4);  // R5 is not enabled
  EXPECT_EQ(seller.Combo2->itemText(0), "U2");
  EXPECT_EQ(seller.Combo2->count(), 5);
  // The addressee combo lists U2 first; index 0 addresses the offer to U2.
  seller.Combo2->setCurrentIndex(0);
  seller.Text1->setText("3");
  seller.Text2->setText("4.5");
  // Files the offer. Success clears the quantity and adds the offer to the seller's own list in
  // Grid3.
  seller.Command1_Click();
  EXPECT_EQ(bubbleMessages.texts(), QStringList{"出售原材料交易意向已发出"});
  EXPECT_EQ(seller.Text1->text(), "");
  EXPECT_EQ((TextRow{seller.Grid3->TextMatrix(1, 1), seller.Grid3->TextMatrix(1, 2), seller.Grid3->TextMatrix(1, 3),
                     seller.Grid3->TextMatrix(1, 4)}),
            (TextRow{"R1", "U2", "3", "4.5"}));
  EXPECT_EQ(seller.Grid3->Rows(), 3);  // header, the offer, the empty row
  Grab(seller, "Form10");

  UseCompany("U2", "1", "广告业务");
  team::Form11 other(engine);
  EXPECT_EQ(other.SSTab1->tabText(1), "购买产成品");
  Grab(other, "Form11");
  team::Form10 buyer(engine);
  // Tab 1 is the buy tab, whose Grid1 lists offers to U2 with the seller in column 2.
  buyer.SSTab1->setCurrentIndex(1);
  EXPECT_EQ(buyer.Grid1->TextMatrix(1, 2), "U1");
  bubbleMessages.clear();
  // Row 2 is the empty last row, so no offer is chosen.
  buyer.Grid1->setCurrentCell(2, 1);  // the empty row
  buyer.Command3_Click();
  EXPECT_EQ(bubbleMessages.texts(), QStringList{"没有可选择的交易"});
  buyer.Grid1->setCurrentCell(1, 1);
  buyer.Command3_Click();
  EXPECT_EQ(bubbleMessages.texts().last(), "购买成功");
  // Column 5 now shows the buyer's signature.
  EXPECT_EQ(buyer.Grid1->TextMatrix(1, 5), "U2");
  Grab(buyer, "Form10-buy");
  // The buyer paid the total: 50 − 4.5 = 45.5.
  EXPECT_EQ(Cash("U2"), "45.5");
}

}  // namespace
