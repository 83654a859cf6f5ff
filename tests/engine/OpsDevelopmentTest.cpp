/*
 * Tests the investment routines for products, markets and ISO certificates, and the checks that
 * later mark items as developed. An investment string holds colon-separated flags, one per item in
 * the order of the 记录研发 columns. Each case calls InvestProductRnd, InvestMarketDev or
 * InvestIsoCert, then reads the 项目开发, 记录费用 and 日志 rows it booked through the fixture readers.
 * CheckProductsDone, CheckMarketsDone and CheckIsoDone turn enough booked investments into a '1'
 * in 记录研发, which Flags shows as one character per item.
 */
#include <gtest/gtest.h>

#include "common/Database.h"
#include "common/Numbers.h"
#include "engine/OpsDevelopment.h"
#include "engine/Settlements.h"
#include "tests/engine/OpsBookingsFixture.h"

using common::TextRow;
using common::TextRows;

namespace {

class OpsDevelopmentTest : public testsupport::OpsBookingsTest {
 protected:
  TextRows Projects() {
    return db().query(
        QStringLiteral("select 公司, 开发类型, 项目名称, 开发时间, 投资时间, 备用标志 from 项目开发 order by 序号"));
  }
  // 本地市场 .. 国际市场, P1 .. P5, ISO9000, ISO14000 of U1.
  QString Flags() {
    const TextRows rows = db().query(QStringLiteral(
        "select 本地市场, 区域市场, 国内市场, 亚洲市场, 国际市场, P1, P2, P3, P4, P5, ISO9000, ISO14000 from 记录研发 "
        "where 公司 = 'U1'"));
    QString flags;
    // Empty columns show as '-', so the twelve characters read markets, then products, then
    // certificates. A missing U1 row gives an empty string.
    for (const QString& f : rows.value(0)) flags += f.isEmpty() ? QStringLiteral("-") : f;
    return flags;
  }
};
MERIDEX_ON_BACKENDS(OpsDevelopmentTest);

TEST_P(OpsDevelopmentTest, EachKindBooksItsRowsAndTheCashMustCoverAllChosenItems) {
  struct Case {
    const char* kind;
    const char* flags;
    double cash;  // the chosen items cost 3 together
    const char* answer;
  };
  // P1 costs 1 and P3 costs 2, while 区域, 国内 and 亚洲 cost 1 each. Both choices total 3, so a cash of
  // 2 or 2.99 falls short.
  const Case cases[] = {
      {"产品研发", "1:0:1:0:0", 3, ""},
      {"产品研发", "1:0:1:0:0", 2, "现金数量不足，必须紧急筹资！"},
      {"市场研发", "0:1:1:1:0", 3, ""},
      {"市场研发", "0:1:1:1:0", 2.99, "现金数量不足，必须紧急筹资！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.cash));
    // The three tables are emptied for each case, so a refusal can be checked as no rows at all.
    for (const char* table : {"项目开发", "日志", "记录费用"}) db().execute(QStringLiteral("delete from ") + table);
    SetCash(c.cash);
    const bool products = QString::fromUtf8(c.kind) == QStringLiteral("产品研发");
    const QString answer = products ? InvestProductRnd(engine, c.flags) : InvestMarketDev(engine, c.flags);
    EXPECT_EQ(answer, QString::fromUtf8(c.answer));
    if (!answer.isEmpty()) {
      // Count returns text, so + concatenates, and "000" means all three tables are empty.
      EXPECT_EQ(Count("项目开发") + Count("日志") + Count("记录费用"), "000");
      // Cash is unchanged and is compared in the engine's own number format, e.g. 2.99.
      EXPECT_EQ(Cash(), common::FormatNumber(c.cash));
      continue;
    }
    EXPECT_EQ(Cash(), "0");
    if (products) {
      EXPECT_EQ(Projects(),
                (TextRows{{"U1", "产品研发", "P1", "1", "1", "0"}, {"U1", "产品研发", "P3", "1", "1", "0"}}));
      EXPECT_EQ(Expenses(), (TextRows{{"1", "1", "产品研发", "1", "P1", "1"}, {"1", "1", "产品研发", "2", "P3", "1"}}));
      EXPECT_EQ(Journal(),
                (TextRows{{"产品研发投资", "1", "P1", "付", "P1产品研发投入1W", "", "C", "1", "", "", "产品研发"},
                          {"产品研发投资", "2", "P3", "付", "P3产品研发投入2W", "", "C", "2", "", "", "产品研发"}}));
    } else {
      EXPECT_EQ(Projects().size(), 3);
      EXPECT_EQ(Expenses().front(), (TextRow{"1", "1", "市场研发", "1", "区域", "1"}));
      EXPECT_EQ(Journal().back(),
                (TextRow{"市场研发投资", "1", "亚洲", "付", "投入1W开发亚洲", "", "C", "1", "", "", "市场开拓"}));
    }
  }
}

TEST_P(OpsDevelopmentTest, CertificatesBookTheirOwnRows) {
  UseCompany("U1", "4", "相关认证");
  EXPECT_EQ(InvestIsoCert(engine, "1:1"), "");
  // Each certificate costs 1, so 50 − 2 = 48, and the expense and project rows record time 4.
  EXPECT_EQ(Cash(), "48");
  EXPECT_EQ(Expenses(),
            (TextRows{{"1", "4", "认证研发", "1", "ISO9000", "4"}, {"1", "4", "认证研发", "1", "ISO14000", "4"}}));
  EXPECT_EQ(Journal().front(),
            (TextRow{"认证研发投资", "1", "ISO9000", "付", "投入1W开发ISO9000", "", "C", "1", "", "", "相关认证"}));
  EXPECT_EQ(Projects().back(), (TextRow{"U1", "ISO认证", "ISO14000", "4", "4", "0"}));
}

TEST_P(OpsDevelopmentTest, OnlyFlagsOfOneSelectAndAQuarterTakesOneInvestmentPerItem) {
  UseCompany("U1", "3", "产品研发3X");
  EXPECT_EQ(InvestProductRnd(engine, "1:0:0:0:0"), "");
  // The project is tied to time 3 only, and this is what makes the next call skip P1 while still
  // booking P3.
  EXPECT_TRUE(ProjectRecordExists(engine, "U1", "产品研发", "P1", "3"));
  EXPECT_FALSE(ProjectRecordExists(engine, "U1", "产品研发", "P1", "2"));
  EXPECT_EQ(InvestProductRnd(engine, "1:0:1:0:0"), "");  // P1 skipped, P3 booked
  // Only the value 1 selects an item. The 2 here books nothing, and neither do all zeros or an
  // empty string.
  EXPECT_EQ(InvestProductRnd(engine, "0:2:0:0:0"), "");
  EXPECT_EQ(InvestProductRnd(engine, "0:0:0:0:0"), "");
  EXPECT_EQ(InvestProductRnd(engine, ""), "");
  EXPECT_EQ(InvestMarketDev(engine, "1"), "");  // missing flags select nothing
  EXPECT_EQ(Projects(), (TextRows{{"U1", "产品研发", "P1", "3", "3", "0"},
                                  {"U1", "产品研发", "P3", "3", "3", "0"},
                                  {"U1", "市场研发", "本地", "3", "3", "0"}}));
  // 50 − 1 (P1) − 2 (P3) − 1 (本地) = 46.
  EXPECT_EQ(Cash(), "46");
}

TEST_P(OpsDevelopmentTest, AnItemIsDevelopedAtTheCheckThatFindsEnoughInvestments) {
  // P1 takes 2 investments, P2 4; 本地 1 year, 国内 2; ISO9000 2.
  rules.ProductRules.P5开发周期 = 0;
  const char* expected[] = {
      // markets, P1..P5, ISO
      "-----"
      "----1"
      "--",  // t 1: P5 needs none
      "-----"
      "1---1"
      "--",  // t 2: P1 has its second investment
      "-----"
      "1---1"
      "--",  // t 3: P2 at 3 of 4
      "1----"
      "11--1"
      "--",  // t 4: P2 at 4; 本地 at its one, 国内 and ISO9000 at their first
  };
  // P1 and 本地 are cleared so their development can be followed from the start.
  db().execute(QStringLiteral("update 记录研发 set P1 = '', 本地市场 = '' where 公司 = 'U1'"));
  SetCash(100);
  for (int t = 1; t <= 4; ++t) {
    SCOPED_TRACE(t);
    UseCompany("U1", QString::number(t), QStringLiteral("产品研发%1X").arg(t));
    // P1 is invested in at times 1 and 2, and P2 at all four times.
    EXPECT_EQ(InvestProductRnd(engine, t <= 2 ? "1:1:0:0:0" : "0:1:0:0:0"), "");
    if (t == 4) {
      EXPECT_EQ(InvestMarketDev(engine, "1:0:1:0:0"), "");
      EXPECT_EQ(InvestIsoCert(engine, "1:0"), "");
    }
    // The checks run after the same time's investments, so an item that reaches its count at time
    // t is flagged at t.
    CheckProductsDone(engine);
    CheckMarketsDone(engine);
    CheckIsoDone(engine);
    EXPECT_EQ(Flags(), QString::fromUtf8(expected[t - 1]));
  }
  // The next year: the second investments complete 国内 and ISO9000; P2's fourth was at t 4.
  EXPECT_EQ(Flags(), "1----11--1--");
  UseCompany("U1", "8", "市场开拓");
  // Markets and certificates count one investment per year. The year-1 investment at time 4 plus
  // this one at time 8 complete 国内 and ISO9000.
  EXPECT_EQ(InvestMarketDev(engine, "0:0:1:0:0"), "");
  EXPECT_EQ(InvestIsoCert(engine, "1:0"), "");
  CheckMarketsDone(engine);
  CheckIsoDone(engine);
  EXPECT_EQ(Flags(), "1-1--11--11-");
}

}  // namespace
