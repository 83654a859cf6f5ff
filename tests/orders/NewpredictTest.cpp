// The forecast editor: grids and charts from the rows, each value at its own year; the save (insert,
// then update; empty cells; hidden columns; numbers); the team's view-only window; the price line
// check boxes; the grab on the shipped forecast of six companies.
#include <gtest/gtest.h>

#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "orders/OrderFile.h"
#include "orders/ui/newpredict.h"
#include "platform/ui/Grid.h"
#include "rules/RuleBook.h"
#include "tests/orders/OrdersFixture.h"

using namespace orders;

namespace {

class NewpredictTest : public testsupport::OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    if (IsSkipped()) return;
    ctx.OperatingYears = "6";
    ctx.CompanyCount = 6;
  }
  std::unique_ptr<newpredict> open(bool viewOnly = false) {
    rules::LoadCoachRules(db(), book);
    auto w = std::make_unique<newpredict>(ctx, book);
    w->setViewOnly(viewOnly);
    w->Form_Load();
    return w;
  }
  rules::RuleBook book;
};
MERIDEX_ON_BACKENDS(NewpredictTest);

TEST_P(NewpredictTest, GridsAndChartsPlaceEveryRowAtItsOwnYear) {
  // P1 skips year 2; P3 has only year 4; the row of another market is not shown.
  forecast("1", "L", "P1", "30", "5");
  forecast("3", "L", "P1", "20", "4.6");
  forecast("4", "L", "P3", "8", "9.25");
  forecast("1", "R", "P1", "99", "1.0");
  auto w = open();
  EXPECT_EQ(w->windowTitle(), "市场预测编辑");
  EXPECT_EQ(w->Label5->text(), "本地市场");
  EXPECT_TRUE(w->lblDescription->text().startsWith("    本地市场将会持续发展"));
  EXPECT_EQ(w->Grid1->Rows(), 7);
  EXPECT_EQ(w->Grid1->TextMatrix(3, 0), "3年");
  EXPECT_EQ(w->Grid1->TextMatrix(1, 1), "30");
  EXPECT_EQ(w->Grid1->TextMatrix(2, 1), "");
  EXPECT_EQ(w->Grid1->TextMatrix(3, 1), "20");
  EXPECT_EQ(w->Grid2->TextMatrix(1, 1), "5.0");
  EXPECT_EQ(w->Grid2->TextMatrix(4, 3), "9.3");
  EXPECT_TRUE(w->Grid1->isColumnHidden(5));  // P5 is not enabled in the standard rules

  EXPECT_EQ(w->quantityBar(2, 1), 0);
  EXPECT_EQ(w->quantityBar(3, 1), 20);
  EXPECT_EQ(w->quantityBar(4, 3), 8);
  EXPECT_EQ(w->quantityBar(9, 1), 0);  // nine bars per product in a game of six years
  EXPECT_EQ(w->pricePoint(2, 1), 0.0);
  EXPECT_EQ(w->pricePoint(3, 1), 4.6);
  EXPECT_EQ(w->pricePoint(4, 3), 9.3);
  EXPECT_EQ(w->pricePoint(7, 1), std::nullopt);  // six points per line
  EXPECT_EQ(w->pricePoint(1, 5), std::nullopt);  // no line for a disabled product
  EXPECT_FALSE(w->Check1[4]->isVisibleTo(w.get()));

  // An edit moves its chart point at once; the table changes only on 保存.
  w->Grid1->setTextMatrix(2, 1, "25");
  w->Grid2->setTextMatrix(2, 1, "4.8");
  EXPECT_EQ(w->quantityBar(2, 1), 25);
  EXPECT_EQ(w->pricePoint(2, 1), 4.8);
  EXPECT_EQ(rows("select count(*) from 市场预测 where 市场 = 'L'"), common::TextRows{{"3"}});

  // Clearing a box flattens its line; ticking it again reloads the table's prices, not the grid's.
  w->Check1[0]->setChecked(false);
  w->Check1_Click();
  EXPECT_EQ(w->pricePoint(1, 1), 0.0);
  w->Check1[0]->setChecked(true);
  w->Check1_Click();
  EXPECT_EQ(w->pricePoint(1, 1), 5.0);
  EXPECT_EQ(w->pricePoint(2, 1), 0.0);

  // Another market reloads from the table and drops unsaved edits.
  w->Option1_Click(1);
  EXPECT_EQ(w->marketLetter(), "R");
  EXPECT_EQ(w->Grid1->TextMatrix(1, 1), "99");
  w->Option1_Click(0);
  EXPECT_EQ(w->Grid1->TextMatrix(2, 1), "");
}

TEST_P(NewpredictTest, SaveInsertsThenUpdatesEveryCellOfTheMarket) {
  forecast("1", "L", "P1", "30", "5.0");
  forecast("1", "L", "P5", "4", "12.0");  // a disabled product's hidden cells are saved too
  auto w = open();
  w->Grid1->setTextMatrix(2, 2, "12");
  w->VistaButton1_Click();
  EXPECT_TRUE(messages.texts().isEmpty());
  EXPECT_EQ(rows("select count(*) from 市场预测 where 市场 = 'L'"), common::TextRows{{"30"}});
  EXPECT_EQ(rows("select 产量, 单价 from 市场预测 where 市场 = 'L' and 产品 = 'P2' and 年度 = '2'"),
            (common::TextRows{{"12", "0.0"}}));
  EXPECT_EQ(rows("select 产量, 单价 from 市场预测 where 市场 = 'L' and 产品 = 'P5' and 年度 = '1'"),
            (common::TextRows{{"4", "12.0"}}));
  w->Grid2->setTextMatrix(2, 2, "7.5");
  w->VistaButton1_Click();
  EXPECT_EQ(rows("select count(*) from 市场预测"), common::TextRows{{"30"}});
  EXPECT_EQ(rows("select 单价 from 市场预测 where 市场 = 'L' and 产品 = 'P2' and 年度 = '2'"),
            common::TextRows{{"7.5"}});

  // A cell that holds no number is named, and nothing is written.
  w->Grid1->setTextMatrix(3, 4, "abc");
  w->Grid2->setTextMatrix(1, 1, "6.0");
  w->VistaButton1_Click();
  EXPECT_EQ(messages.texts(), QStringList{"第3年P4的产量必须是数字"});
  EXPECT_EQ(rows("select 单价 from 市场预测 where 市场 = 'L' and 产品 = 'P1' and 年度 = '1'"),
            common::TextRows{{"5.0"}});
}

TEST_P(NewpredictTest, TheTeamsViewShowsChartsAndRefusesEdits) {
  forecast("1", "L", "P1", "30", "5.0");
  db().execute("update 规则库_市场开拓 set 启用 = '0' where 市场名称 in ('本地', '国内')");
  auto w = open(true);
  EXPECT_EQ(w->height(), 520);  // 7800 twips: the grids and buttons lie below
  for (QWidget* hidden : std::initializer_list<QWidget*>{w->Grid1, w->Grid2, w->VistaButton1, w->VistaButton2})
    EXPECT_FALSE(hidden->isVisibleTo(w.get()));
  EXPECT_FALSE(w->Grid1->CellEditable(1, 1));
  w->Grid1->setTextMatrix(1, 1, "77");
  w->VistaButton1_Click();
  EXPECT_EQ(rows("select 产量 from 市场预测"), common::TextRows{{"30"}});

  // 本地 is shown although disabled; the enabled buttons close up from the left.
  EXPECT_EQ(w->marketLetter(), "L");
  EXPECT_FALSE(w->Option1[0]->isVisibleTo(w.get()));
  EXPECT_EQ(w->Option1[1]->x(), 20);
  EXPECT_EQ(w->Option1[3]->x(), 20 + 104);
}

TEST_P(NewpredictTest, ExportWritesTheWorkbookOnceAFileIsChosen) {
  forecast("1", "L", "P1", "30", "5.0");
  auto w = open();
  platform::ScriptedFileChooser files;
  w->files = &files;
  ctx.DataFolder = game().tempPath("data");
  files.answers = {std::nullopt, game().tempPath("forecast")};
  w->VistaButton2_Click();  // cancelled: nothing written, nothing shown
  EXPECT_TRUE(messages.texts().isEmpty());
  w->VistaButton2_Click();  // a name typed without ".xlsx" gets it
  const QString chosen = game().tempPath("forecast.xlsx");
  EXPECT_EQ(messages.texts(), QStringList{platform::NamingFile("市场预测数据导出完毕", chosen)});
  EXPECT_TRUE(QFile::exists(chosen));
  EXPECT_EQ(files.startFolders, QStringList(2, ctx.DataFolder));
  EXPECT_TRUE(w->VistaButton2->isEnabled());
}

TEST_P(NewpredictTest, ShippedForecastOfSixCompanies) {
  ImportOrderFile(db(), QStringLiteral(MERIDEX_DATA_DIR "/orders/9年_6组_市场订单.csv"), 6, true);
  auto w = open();
  w->Check30->setChecked(true);
  w->Check30_Click();
  EXPECT_GT(w->quantityBar(1, 1), 0);
  grab(*w, "newpredict-local.png");
  w->Option1_Click(3);
  grab(*w, "newpredict-asia.png");
  auto team = open(true);
  grab(*team, "newpredict-team.png");
}

}  // namespace
