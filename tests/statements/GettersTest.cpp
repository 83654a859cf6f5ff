#include <gtest/gtest.h>

#include "statements/Getters.h"
#include "statements/StatementTable.h"
#include "tests/statements/StatementsFixture.h"

using namespace statements;

namespace {

class GettersTest : public statementstest::StatementsTest {
 protected:
  common::Database& d() { return ctx.db(); }
};
MERIDEX_ON_BACKENDS(GettersTest);

TEST_P(GettersTest, ACompanyWithoutRecordsHasNothing) {
  for (double v :
       {GetCash(d(), "U1"), GetReceivables(d(), "U1"), GetWorkInProgressValue(d(), book, "U1"),
        GetFinishedGoodsValue(d(), book, "U1"), GetRawMaterialValue(d(), book, "U1"),
        GetBuildingsValue(d(), book, "U1"), GetMachinesValue(d(), "U1"), GetConstructionValue(d(), "U1"),
        GetLongTermLoans(d(), "U1"), GetShortTermLoans(d(), "U1"), GetPayables(d(), "U1"), GetShareCapital(d(), "U1"),
        GetSalesRevenue(d(), "U1", 1), GetDirectCost(d(), book, "U1", 1), SumExpenses(d(), "U1", 1, "广告费"),
        SumOtherIncome(d(), "U1", 1, "其他收入"), SumExpensesByItem(d(), "U1", 1, "产品研发", "P1")})
    EXPECT_EQ(v, 0);
  EXPECT_EQ(GetShareholderCapital(d()), 50);  // the rule book's starting capital
}

TEST_P(GettersTest, StocksAndBuildingsAreValuedByTheRuleBook) {
  d().insertRow("记录现金", {"U1", 17.5});
  d().insertRow("记录现金", {"U1", 99});               // only the first row counts
  d().insertRow("记录产成品", {"U1", 3, 2, 0, 0, 0});  // 3 × P1 at 2 + 2 × P2 at 3
  d().insertRow("记录产成品", {"U1", 50, 0, 0, 0, 0});
  d().insertRow("记录原材料", {"U1", 3, 1, 0, 0, 0});  // 3 × R1 at 1 + 1 × R2 at 1
  for (const char* how : {"购买", "租用", "购买"}) d().insertRow("记录厂房", {"U1", 1, "大厂房", "", how});
  d().insertRow("记录厂房", {"U2", 1, "小厂房", "", "购买"});
  d().insertRow("记录应收账款", {"U1", "1", "2", 15, "3", 7, "0", "15", ""});
  d().insertRow("记录应收账款", {"U1", "1", "3", 4.5, "2", 7, "0", "4.5", ""});
  EXPECT_EQ(GetCash(d(), "U1"), 17.5);
  EXPECT_EQ(GetFinishedGoodsValue(d(), book, "U1"), 12);
  EXPECT_EQ(GetRawMaterialValue(d(), book, "U1"), 4);
  EXPECT_EQ(GetBuildingsValue(d(), book, "U1"), 2 * 40);  // the rented one counts nothing
  EXPECT_EQ(GetBuildingsValue(d(), book, "U2"), 30);
  EXPECT_EQ(GetReceivables(d(), "U1"), 19.5);

  // A changed price revalues at the next call.
  d().execute("update 规则库_厂房 set 买价=45 where 厂房类型='大厂房'");
  rules::ReloadCoachRules(d(), book);
  EXPECT_EQ(GetBuildingsValue(d(), book, "U1"), 90);
}

// The third character of the line state decides: "8" is construction; changeover ("9"), built
// lines and empty slots are machines. Work in progress is one unit per line holding a product.
TEST_P(GettersTest, LinesSplitIntoMachinesConstructionAndWorkInProgress) {
  struct Line {
    const char* state;
    double net;
  };
  for (const Line& l :
       {Line{"111", 3}, Line{"219", 5}, Line{"910", 0}, Line{"121", 2.5}, Line{"118", 5}, Line{"228", 4}})
    d().insertRow("生产线记录", {"U1", 1, l.state, l.net, "Y", 0, "1"});
  d().insertRow("生产线记录", {"U2", 1, "348", 12, "Y", 0, "1"});
  EXPECT_EQ(GetMachinesValue(d(), "U1"), 3 + 5 + 0 + 2);  // net values cut to whole numbers
  EXPECT_EQ(GetConstructionValue(d(), "U1"), 5 + 4);
  EXPECT_EQ(GetConstructionValue(d(), "U2"), 12);
  EXPECT_EQ(GetWorkInProgressValue(d(), book, "U1"), 2 + 3);  // P1 on 111, P2 on 121; none in changeover
}

TEST_P(GettersTest, OnlyOpenLoansCountAndHighInterestLoansAreShortTerm) {
  struct Loan {
    const char* type;
    const char* amount;
    const char* paidOut;
    const char* repaid;
  };
  for (const Loan& l :
       {Loan{"长期贷款", "20", "1", "0"}, Loan{"长期贷款", "30", "1", "1"}, Loan{"长期贷款", "40", "0", "0"},
        Loan{"短期贷款", "10", "1", "0"}, Loan{"高利贷", "20", "1", "0"}, Loan{"短期贷款", "50", "1", "1"},
        Loan{"短期贷款", "", "1", "0"}})
    d().insertRow("贷款融资", {l.type, l.amount, 9, "U1", "1", l.paidOut, l.repaid});
  d().insertRow("贷款融资", {"长期贷款", "70", 9, "U2", "1", "1", "0"});
  for (const char* amount : {"3", "", "4"}) d().insertRow("记录应付账款", {"U1", "1", "1", amount, "1", "2"});
  EXPECT_EQ(GetLongTermLoans(d(), "U1"), 20);
  EXPECT_EQ(GetShortTermLoans(d(), "U1"), 30);
  EXPECT_EQ(GetPayables(d(), "U1"), 7);
}

TEST_P(GettersTest, SalesAndDirectCostCountOnlyDeliveredOrdersOfTheYear) {
  struct Order {
    const char* product;
    int quantity;
    double total;
    const char* year;
    const char* company;
    const char* delivered;
  };
  int number = 0;  // every order its own number
  for (const Order& o : {Order{"P1", 4, 20, "1", "U1", "3"}, Order{"P2", 2, 13.5, "1", "U1", "4"},
                         Order{"P3", 5, 40, "1", "U1", ""},  // won, not delivered
                         Order{"P1", 6, 30, "2", "U1", "6"}, Order{"P1", 1, 6, "1", "U2", "2"}})
    d().insertRow("市场订单", {QStringLiteral("1LP1%1").arg(++number), o.product, o.quantity, 5, o.total, "2", "",
                               "本地", o.year, o.company, o.delivered, "", "", "", ""});
  EXPECT_EQ(GetSalesRevenue(d(), "U1", 1), 33.5);
  EXPECT_EQ(GetDirectCost(d(), book, "U1", 1), 4 * 2 + 2 * 3);
  EXPECT_EQ(GetSalesRevenue(d(), "U1", 2), 30);
  const YearSums year = SumIncomeAndExpensesOfYear(d(), book, "U1", 1);
  EXPECT_EQ(year.salesRevenue, 33.5);
  EXPECT_EQ(year.directCost, 4 * 2 + 2 * 3);
}

TEST_P(GettersTest, ExpenseSumsGoByTypeAndYearAndItemSumsOverEveryYear) {
  struct Expense {
    int year;
    const char* type;
    double amount;
    const char* item;
  };
  for (const Expense& e :
       {Expense{1, "产品研发", 1, "P2"}, Expense{2, "产品研发", 1, "P2"}, Expense{3, "产品研发", 2, "P3"},
        Expense{3, "广告费", 4.5, ""}, Expense{3, "广告费", 1, ""}, Expense{2, "广告费", 8, ""}})
    d().insertRow("记录费用", {"U1", e.year, "1", e.type, e.amount, e.item, 1, ""});
  d().insertRow("记录费用", {"U2", 3, "1", "广告费", 100, "", 1, ""});
  d().insertRow("记录其他收支", {"U1", "3", "1", "其他收入", 5, "", 9, ""});
  d().insertRow("记录其他收支", {"U1", "3", "2", "其他支出", 2, "", 10, ""});
  EXPECT_EQ(SumExpenses(d(), "U1", 3, "广告费"), 5.5);
  EXPECT_EQ(SumExpenses(d(), "U1", 2, "广告费"), 8);
  EXPECT_EQ(SumExpensesByItem(d(), "U1", 3, "产品研发", "P2"), 2);  // years 1 and 2, called with year 3
  EXPECT_EQ(SumOtherIncome(d(), "U1", 3, "其他收入"), 5);
  EXPECT_EQ(SumOtherIncome(d(), "U1", 3, "其他支出"), 2);
  EXPECT_EQ(SumOtherIncome(d(), "U1", 3, "其他"), 0);
  // Every type of the year at once gives the same sums.
  EXPECT_EQ(SumExpensesByType(d(), "U1", 3), (QHash<QString, double>{{"产品研发", 2}, {"广告费", 5.5}}));
  EXPECT_EQ(SumOtherIncomeByType(d(), "U1", 3), (QHash<QString, double>{{"其他收入", 5}, {"其他支出", 2}}));
  // Both kinds read together keep apart, even where a word could be either.
  d().insertRow("记录其他收支", {"U1", "3", "2", "广告费", 7, "", 10, ""});
  const YearSums year = SumIncomeAndExpensesOfYear(d(), book, "U1", 3);
  EXPECT_EQ(year.expenses, (QHash<QString, double>{{"产品研发", 2}, {"广告费", 5.5}}));
  EXPECT_EQ(year.otherIncome, (QHash<QString, double>{{"其他收入", 5}, {"其他支出", 2}, {"广告费", 7}}));
}

// The balance items are read a few tables at a time: a table without the company's rows reads 0
// without hiding the others, and a line without a state is neither machine nor construction.
TEST_P(GettersTest, BalanceItemsReadTogetherLeaveMissingRowsAtZero) {
  d().insertRow("记录原材料", {"U1", 3, 1, 0, 0, 0});  // no cash, no finished goods
  d().insertRow("记录应付账款", {"U1", "1", "1", "6.9", "1", "2"});
  d().insertRow("生产线记录", {"U1", 1, "118", 5, "Y", 0, "1"});
  d().execute("insert into 生产线记录 (公司, 生产线编号, 净值) values ('U1', 2, 7)");
  StatementTable sheet = BalanceTable();
  EXPECT_EQ(FillBalanceItemsFromRecords(d(), book, "U1", sheet, 2), 0);  // no 公司信息 row
  struct Cell {
    int row, col;
    double value;
  };
  for (const Cell& c : {Cell{2, 2, 0}, Cell{5, 2, 0}, Cell{6, 2, 4}, Cell{10, 2, 0}, Cell{11, 2, 5}, Cell{2, 5, 0},
                        Cell{3, 5, 0}, Cell{4, 5, 6}})
    EXPECT_EQ(sheet.number(c.row, c.col), c.value) << c.row << "," << c.col;
}

// Company codes and type words are bound: a quote is a value, not SQL.
TEST_P(GettersTest, WordsWithQuotesAreValues) {
  d().insertRow("记录现金", {"U1'--", 8});
  EXPECT_EQ(GetCash(d(), "U1'--"), 8);
  EXPECT_EQ(SumExpenses(d(), "U1", 1, "x' or '1'='1"), 0);
}

}  // namespace
