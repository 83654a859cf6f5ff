#include <gtest/gtest.h>

#include "engine/Settlements.h"
#include "tests/engine/OpsLinesFixture.h"

using common::TextRow;
using common::TextRows;

namespace {

// Standard line types: 手工 residual 1, depreciation 1; 半自动 2, 2; 全自动 4, 3; 柔性 6, 6; each
// maintenance 1 a year.
class OpsDepreciationTest : public testsupport::LinesTest {
 protected:
  void SetUp() override {
    LinesTest::SetUp();
    if (IsSkipped()) return;
    UseCompany("U1", "8", "相关认证");
  }
  QStringList Values() {
    QStringList values;
    for (const TextRow& row : db().query("select 净值 from 生产线记录 where 公司 = 'U1' order by 生产线编号"))
      values << row[0];
    return values;
  }
};
MERIDEX_ON_BACKENDS(OpsDepreciationTest);

TEST_P(OpsDepreciationTest, EveryBuiltLinePaysItsTypesMaintenanceWhateverItDoes) {
  Slot(1, "913", 16, 5);  // idle
  Slot(2, "229", 8, 1);   // changing over
  Slot(3, "111", 5, 1);   // producing
  Slot(4, "348", 12, 0);  // under construction: no line yet
  Slot(5, "910");         // empty
  EXPECT_EQ(engine::PayLineMaintenance(engine, false), 3);
  EXPECT_EQ(Cash(), "50");
  EXPECT_TRUE(Expenses().isEmpty());
  EXPECT_TRUE(Journal().isEmpty());

  EXPECT_EQ(engine::PayLineMaintenance(engine, true), 3);
  EXPECT_EQ(Cash(), "47");
  EXPECT_EQ(Expenses(), (TextRows{{"维护费", "3", "维护费", "相关认证"}}));
  EXPECT_EQ(Journal(),
            (TextRows{{"支付维护费", "3", "", "付", "支付生产线维护费用，共计3W", "", "C", "3", "", "", "产品研发"}}));
}

TEST_P(OpsDepreciationTest, ACompanyWithoutLinesStillBooksAMaintenanceOfNothing) {
  EXPECT_EQ(engine::PayLineMaintenance(engine, true), 0);
  EXPECT_EQ(Cash(), "50");
  EXPECT_EQ(Expenses(), (TextRows{{"维护费", "0", "维护费", "相关认证"}}));
  EXPECT_EQ(Journal(),
            (TextRows{{"支付维护费", "0", "", "付", "支付生产线维护费用，共计0W", "", "C", "0", "", "", "产品研发"}}));
}

TEST_P(OpsDepreciationTest, LinesBuiltInAnEarlierYearLoseTheirTypesDepreciationWhileAboveTheResidualValue) {
  Slot(1, "913", 16, 5);  // built in year 2, quarter 1: first depreciated at the end of year 3
  Slot(2, "923", 5, -1);  // an opening line: 5 → 2, then below the residual value 4
  Slot(3, "912", 2, 0);   // at its residual value
  Slot(4, "348", 12, 0);  // under construction
  Slot(5, "411", 24, 4);  // built in the last quarter of year 1
  Slot(6, "910");

  engine::DepreciateLines(engine);  // end of year 2
  EXPECT_EQ(Values(), (QStringList{"16", "2", "2", "12", "18", "0"}));
  EXPECT_EQ(Cash(), "50");
  EXPECT_EQ(Expenses(), (TextRows{{"计提折旧", "3", "折旧", "相关认证"}, {"计提折旧", "6", "折旧", "相关认证"}}));
  EXPECT_EQ(
      Journal(),
      (TextRows{
          {"计提折旧", "3", "全自动", "", "1厂房，第2号生产线，计提折旧3W", "2", "1", "3", "5", "3", "产品研发"},
          {"计提折旧", "6", "柔性", "", "1厂房，第5号生产线，计提折旧6W", "5", "1", "6", "24", "4", "产品研发"}}));

  UseCompany("U1", "12", "相关认证");  // end of year 3
  engine::DepreciateLines(engine);
  EXPECT_EQ(Values(), (QStringList{"13", "2", "2", "12", "12", "0"}));
  EXPECT_EQ(Expenses().size(), 4);
}

TEST_P(OpsDepreciationTest, ATypeWithoutDepreciationIsNeverDepreciated) {
  db().execute("update 规则库_折旧 set 建成第2年 = 0 where 类型 = '手工'");
  rules.LineTypeRules.规则初始化(db());
  Slot(1, "911", 5, -1);
  engine::DepreciateLines(engine);
  EXPECT_EQ(Values(), (QStringList{"5"}));
  EXPECT_TRUE(Expenses().isEmpty());
  EXPECT_TRUE(Journal().isEmpty());
}

}  // namespace
