// The big-screen hand-out: last year's ranking and leader, the four pick lists with their sort keys
// and ties, the cards with their pages, 取单 with its refusal of codes outside the game, and an
// activation while the game's server is away.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include "orders/HandOut.h"
#include "orders/ui/Netorder2.h"
#include "platform/ui/Grid.h"
#include "tests/orders/OrdersFixture.h"
#include "tests/support/ServerOutage.h"
#include "tests/support/WindowActivation.h"

using namespace orders;

namespace {

class Netorder2Test : public testsupport::OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    if (IsSkipped()) return;
    for (const char* table : {"广告费", "公司业务标志信息", "记录研发", "销售排名表", "投标排名"})
      db().execute(QStringLiteral("delete from ") + QString::fromUtf8(table));
    ctx.CurrentYear = "2";
    companies(6);
  }
  // n companies, each with an empty ad row of year 2 in every market and a flags row; submitted in order.
  void companies(int n) {
    ctx.CompanyCount = int16_t(n);
    for (int i = 1; i <= n; ++i) {
      const QString code = QStringLiteral("U%1").arg(i);
      for (const char* m : {"本地", "区域", "国内", "亚洲", "国际"})
        db().insertRow("广告费", {QString::fromUtf8(m), 0, 0, 0, 0, 0, 0, 0, code, "2"});
      db().insertRow("公司业务标志信息", {code, "1", "0", i + 1, "0"});
      db().insertRow("记录研发", {code, "", "", "", "", "", "", "", "", "", "", "", ""});
    }
  }
  void ad(const QString& company, const QString& product, double amount, double iso9 = 0) {
    db().execute(QStringLiteral("update 广告费 set %1 = ?, ISO9000 = ? where 公司 = ? and 市场 = '本地' and 年度 = '2'")
                     .arg(product),
                 {amount, iso9, company});
  }
  QStringList passes() {
    RebuildSalesRanking(db(), "1");
    const QVector<Advertiser> list = LoadAdvertisers(db(), "2", "本地", "P1", ctx.CompanyCount);
    QStringList texts;
    for (int k = 1; k <= 4; ++k) texts << PickListText(PickOrder(db(), list, k, "1", "本地"));
    return texts;
  }
};
MERIDEX_ON_BACKENDS(Netorder2Test);

TEST_P(Netorder2Test, PassesAdmitByAdAndSortByTheirKeys) {
  // Year 1 sales in 本地: U4 leads with 50, U2 and U3 tie at 30 (ranked by number), U5 had none.
  order("1LP10106", "P1", 5, 10, 50, "1", "", "本地", "1", "U4");
  order("1LP10206", "P1", 3, 10, 30, "1", "", "本地", "1", "U3");
  order("1LP10306", "P1", 3, 10, 30, "1", "", "本地", "1", "U2");
  order("1RP10106", "P1", 9, 10, 90, "1", "", "区域", "1", "U5");
  ad("U1", "P1", 2);    // pass 1 only
  ad("U2", "P1", 2.5);  // passes 1 and 2
  ad("U3", "P1", 2.5);
  ad("U4", "P1", 1);    // the leader comes first
  ad("U5", "P1", 2.5);  // no sales here: rank 0 comes before ranked U2 and U3
  ad("U6", "P1", 7);    // all four passes
  EXPECT_EQ(passes(), (QStringList{"U4-U6-U5-U2-U3-U1-", "U6-U5-U2-U3-", "U6-", "U6-"}));
  EXPECT_EQ(rows("select 公司, 排名, 违约 from 销售排名表 where 市场 = '本地' order by 排名"),
            (common::TextRows{{"U4", "1", ""}, {"U2", "2", ""}, {"U3", "3", ""}}));
  EXPECT_EQ(LeaderLabel(db(), "1", "本地"), "U4");
  EXPECT_EQ(LeaderLabel(db(), "1", "国内"), "无");

  // The total ad decides between equal ads; then the rank; then the earlier submission.
  ad("U3", "P2", 1);
  EXPECT_EQ(passes()[1], "U6-U3-U5-U2-");
  ad("U3", "P2", 0);
  ad("U1", "P1", 2.5);
  EXPECT_EQ(passes()[1], "U6-U1-U5-U2-U3-");
  db().execute("update 公司业务标志信息 set 广告投递时间 = 9 where 公司名称 = 'U1'");
  EXPECT_EQ(passes()[1], "U6-U5-U1-U2-U3-");

  // A leader in default loses its precedence and counts rank 9, whatever its rank; the label says so.
  defaulted("U4", "本地", "1", "1LP10106");
  ad("U4", "P1", 2.5);
  EXPECT_EQ(passes()[1], "U6-U5-U1-U2-U3-U4-");
  EXPECT_EQ(LeaderLabel(db(), "1", "本地"), "违约中");
  const QVector<Advertiser> list = LoadAdvertisers(db(), "2", "本地", "P1", 6);
  EXPECT_EQ(list[3].lastRank, "1");  // the grid still shows its rank
}

TEST_P(Netorder2Test, EqualTopSalesNameNoLeaderAndYearOneHasNoRanks) {
  order("1LP10106", "P1", 3, 10, 30, "1", "", "本地", "1", "U3");
  order("1LP10206", "P1", 3, 10, 30, "1", "", "本地", "1", "U2");
  ad("U2", "P1", 3);
  ad("U3", "P1", 3);
  EXPECT_EQ(passes()[0], "U2-U3-");  // ranks 1 and 2 by number, neither with precedence
  EXPECT_EQ(LeaderLabel(db(), "1", "本地"), "无");
  PickOrder(db(), LoadAdvertisers(db(), "2", "本地", "P1", 6), 1, "1", "本地");
  EXPECT_EQ(rows("select 公司, 上年排名, 优先权 from 投标排名 order by 公司"),
            (common::TextRows{{"U2", "1", "0"}, {"U3", "2", "0"}}));

  ctx.CurrentYear = "1";
  db().execute("update 广告费 set 年度 = '1'");
  RebuildSalesRanking(db(), "0");
  const QVector<Advertiser> list = LoadAdvertisers(db(), "1", "本地", "P1", 6);
  EXPECT_EQ(list[1].lastRank, "");
  EXPECT_EQ(PickListText(PickOrder(db(), list, 1, "0", "本地")), "U2-U3-");
}

TEST_P(Netorder2Test, CardsShowTheOrdersAndTakeWritesTheTypedCompanies) {
  order("2LP10106", "P1", 3, 5.5, 17, "2", "1-2", "本地", "2", {}, {}, {}, "1", "1");
  order("2LP10206", "P1", 2, 5.0, 10, "1", "", "本地", "2", "U5");
  order("2LP10306", "P1", 4, 5.0, 20, "3", "", "本地", "2");
  order("2RP10106", "P1", 4, 5.0, 20, "3", "", "区域", "2");
  ad("U1", "P1", 3, 1);
  db().execute("update 记录研发 set ISO9000 = '1' where 公司 = 'U1'");
  Netorder2 w(ctx);
  w.Form_Load();
  EXPECT_EQ(w.Label1->text(), "第2年");
  EXPECT_EQ(w.SSTab1->count(), 4);  // P1 to P4
  EXPECT_EQ(w.Grid2->Rows(), 7);
  EXPECT_EQ(w.Grid2->TextMatrix(1, 2), "√");
  EXPECT_EQ(w.Grid2->TextMatrix(1, 4), "4");
  EXPECT_EQ(w.PickList[0]->text(), "U1-");
  const QString gap(10, ' ');
  EXPECT_EQ(w.Label3->text(), "目前产品：P1产品" + gap + "目前市场：本地市场" + gap + "目前时间：第2年");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(w.TG1[i]->isHidden());
  EXPECT_TRUE(w.TG1[3]->isHidden());
  EXPECT_FALSE(w.cmdPageDown->isVisibleTo(&w));
  EXPECT_EQ(w.TG1[0]->TextMatrix(6, 1), "9K+14K");
  EXPECT_EQ(w.TG1[0]->TextMatrix(2, 1), "5.5");
  EXPECT_EQ(w.TG1[1]->TextMatrix(7, 1), "U5");
  EXPECT_EQ(w.CMD[0]->text(), "P1订单");
  EXPECT_TRUE(w.TG1[0]->CellEditable(7, 1));
  EXPECT_FALSE(w.TG1[0]->CellEditable(6, 1));
  w.CMD_Click(0);
  EXPECT_TRUE(w.CMD[0]->isHidden());
  grab(w, "Netorder2-6.png");

  // A code outside the game refuses the whole write.
  w.TG1[0]->setTextMatrix(7, 1, "u3");
  w.TG1[2]->setTextMatrix(7, 1, "U7");
  w.Command1_Click();
  EXPECT_EQ(messages.texts(), QStringList{NotACompany("U7")});
  EXPECT_EQ(rows("select count(*) from 市场订单 where 选择公司 <> ''"), common::TextRows{{"1"}});
  // u3 is stored as U3, the emptied card frees U5's order; the other market is not touched.
  w.TG1[1]->setTextMatrix(7, 1, "");
  w.TG1[2]->setTextMatrix(7, 1, " U6 ");
  messages.clear();
  w.Command1_Click();
  EXPECT_EQ(messages.texts(), QStringList{"第2年本地市场选单完毕!"});
  EXPECT_EQ(rows("select 订单号, 选择公司, 条件2, 条件3 from 市场订单 order by 订单号"),
            (common::TextRows{{"2LP10106", "U3", "1", "1"},
                              {"2LP10206", "", "", ""},
                              {"2LP10306", "U6", "", ""},
                              {"2RP10106", "", "", ""}}));

  // A market without orders of the product shows no card; 取单 still confirms.
  w.Option1_Click(2);
  EXPECT_EQ(w.Label2->text(), "国内市场");
  for (int i = 0; i < kCardsPerPage; ++i) EXPECT_TRUE(w.TG1[i]->isHidden());
  messages.clear();
  w.Command1_Click();
  EXPECT_EQ(messages.texts(), QStringList{"第2年国内市场选单完毕!"});
}

TEST_P(Netorder2Test, TwentyFourCompaniesPageTheCardsAndTakeOnlyTheShownPage) {
  db().execute("delete from 广告费");
  db().execute("delete from 公司业务标志信息");
  db().execute("delete from 记录研发");
  companies(24);
  for (int i = 1; i <= 24; ++i) {
    order(QStringLiteral("2LP1%1").arg(i, 2, 10, QLatin1Char('0')) + "24", "P1", 2, 5, 10, "1", "", "本地", "2");
    ad(QStringLiteral("U%1").arg(i), "P1", i % 8);
  }
  Netorder2 w(ctx);
  w.Form_Load();
  EXPECT_EQ(w.Grid2->Rows(), 25);
  EXPECT_EQ(w.Grid2->TextMatrix(10, 0), "U10");  // companies by number
  EXPECT_EQ(w.pageCount(), 3);
  EXPECT_TRUE(w.cmdPageDown->isVisibleTo(&w));
  grab(w, "Netorder2-24.png");
  w.PageDown_Click();
  EXPECT_EQ(w.page(), 1);
  EXPECT_EQ(w.TG1[0]->TextMatrix(0, 1), "2LP10924");
  EXPECT_EQ(w.Text1[0]->text(), "9");
  w.PageDown_Click();
  w.PageDown_Click();  // no page after the last
  EXPECT_EQ(w.page(), 2);
  EXPECT_EQ(w.TG1[7]->TextMatrix(0, 1), "2LP12424");
  for (int i = 0; i < kCardsPerPage; ++i) w.TG1[i]->setTextMatrix(7, 1, QStringLiteral("U%1").arg(i + 17));
  w.Command1_Click();
  EXPECT_EQ(rows("select count(*) from 市场订单 where 选择公司 <> ''"), common::TextRows{{"8"}});
  EXPECT_EQ(rows("select 选择公司 from 市场订单 where 订单号 = '2LP11724'"), common::TextRows{{"U17"}});
  w.PageUp_Click();
  EXPECT_EQ(w.page(), 1);
  EXPECT_EQ(w.TG1[7]->TextMatrix(7, 1), "");
  grab(w, "Netorder2-24-page2.png");
}

// The hand-out activated while the server is away keeps what it showed and says nothing: a box would
// activate it again when it closes, one box after the other. The next activation with the server
// back reads the advertisers and the cards afresh.
TEST_P(Netorder2Test, AnActivationWhileTheServerIsAwayIsQuietAndTheNextOneReadsAgain) {
  if (GetParam() != common::Backend::Postgres) GTEST_SKIP() << "only a server can go away";
  ctx.db().setReopenPause(std::chrono::milliseconds(0));
  order("2LP10106", "P1", 3, 5.5, 17, "2", "", "本地", "2");
  ad("U1", "P1", 3);
  Netorder2 w(ctx);
  w.Form_Load();
  w.show();
  ASSERT_EQ(w.PickList[0]->text(), "U1-");
  {
    testsupport::ServerOutage outage(game().settings());
    testsupport::Activate(w);
    testsupport::Activate(w);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(w.PickList[0]->text(), "U1-");
    EXPECT_FALSE(w.TG1[0]->isHidden());
    grab(w, "Netorder2-server-away.png");
  }
  ad("U2", "P1", 3);
  order("2LP10206", "P1", 2, 5.0, 10, "1", "", "本地", "2");
  testsupport::Activate(w);
  EXPECT_EQ(w.PickList[0]->text(), "U1-U2-");
  EXPECT_FALSE(w.TG1[1]->isHidden());
  EXPECT_TRUE(messages.texts().isEmpty());
}

}  // namespace
