// The windows offscreen: the results board with its score sheets and export, the analysis chooser
// with every analysis it opens, and the DuPont tree. Each window is saved as a picture.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QtCharts/QChartView>

#include "platform/ui/Grid.h"
#include "rules/RuleBook.h"
#include "scoring/AnalysisChoice.h"
#include "scoring/ui/Analyze3.h"
#include "scoring/ui/Form4.h"
#include "scoring/ui/Score.h"
#include "scoring/ui/analyze1.h"
#include "scoring/ui/analyze2.h"
#include "tests/scoring/ScoringFixture.h"

namespace {

// Gives six companies statements for years 0 to 2, with year 2 as the working year and only U1 to
// U3 submitted.
class WindowsTest : public testsupport::ScoringTest {
 protected:
  void SetUp() override {
    ScoringTest::SetUp();
    if (IsSkipped()) return;
    // Fills book with the coach's rules, which the board and score sheets read.
    rules::LoadCoachRules(db(), book);
    db().execute(QStringLiteral("update 系统参数 set 年度业务点 = '2'"));
    // Two played years of six companies, U1 with a name of its own and the DuPont example in year 2.
    db().execute(QStringLiteral("update 公司信息 set 公司名 = '星海制造有限公司' where 公司 = 'U1'"));
    for (int i = 1; i <= 6; ++i) {
      const QString c = QStringLiteral("U%1").arg(i);
      // Equity of year 0 is 53 + 0 + 0 = 53 for every company.
      balance(c, 0, {"20", "0", "0", "0", "0", "40", "13", "0", "20", "0", "0", "0", "0", "53", "0", "0"});
      // Equity of year 1 is 30 − 5 + i, e.g. 26 for U1.
      balance(c, 1,
              {"10", "9", "8", "4", "3", "40", "21", "0", "40", "20", "0", "4", "0", "30", "-5", QString::number(i)});
      income(
          c, 1,
          {QString::number(30 + 5 * i), "12", QString::number(18 + 5 * i), "8", "", "4", "6", "2", "0", "4", "1", "3"});
      expense(c, 1, {"2", QString::number(i), "2", "1", "0", "", "", "", "1"});
      income(c, 2, {"50", "20", "30", "10", "20", "4", "16", "2", "0", "14", "3", "11"});
      expense(c, 2, {"4", "3", "2", "1", "0", "", "", "", "1"});
      // Equity of year 2 is 30 + 1 + (10 + i): 42 for U1.
      balance(
          c, 2,
          {"20", "15", "8", "6", "3", "40", "13", "0", "40", "20", "0", "3", "0", "30", "1", QString::number(10 + i)});
      // Odd companies order in 本地 and even ones in 区域, 10 × i each, so U5 leads 本地 with 50 and U6
      // leads 区域 with 60.
      order(c, 1, i % 2 ? "本地" : "区域", 10 * i);
      advertising(c, 1, "本地", {i, 1, 0, 0, 0, 1, 0});
    }
    // Only U1 to U3 show a year-2 equity on the board.
    db().execute(QStringLiteral("update 公司业务标志信息 set 财务标志 = '1' where 公司名称 in ('U1', 'U2', 'U3')"));
  }

  rules::RuleBook book;
};
MERIDEX_ON_BACKENDS(WindowsTest);

TEST_P(WindowsTest, ResultsBoardShowsScoresAndExports) {
  ctx.CurrentYear = QStringLiteral("2");
  scoring::Form4 board(ctx, book);
  // The board opened with no CurrentCompany shows the export button.
  EXPECT_FALSE(board.btnExp->isHidden());
  EXPECT_EQ(board.Grid1->Rows(), 12);
  EXPECT_EQ(board.Grid1->TextMatrix(0, 9), "总分");
  EXPECT_EQ(board.Grid1->TextMatrix(1, 1), "星海制造有限公司");
  // Column 4 is year 2.
  EXPECT_EQ(board.Grid1->TextMatrix(1, 4), "42");  // submitted year 2
  EXPECT_EQ(board.Grid1->TextMatrix(4, 4), "");    // not submitted yet
  EXPECT_EQ(board.Grid1->TextMatrix(7, 3), "U5");  // 本地 in year 1
  EXPECT_EQ(board.Grid1->TextMatrix(1, 9), common::FormatPattern(board.board().scores[0].total, "#"));
  testsupport::ScoringTest::saveGrab(board, "scoring-Form4");

  QString sheetTotal;
  // The lambda runs in place of showing the sheet, so the sheet can be inspected while it is still
  // open.
  board.openModal = [&](QDialog* window) {
    auto* sheet = qobject_cast<scoring::Score*>(window);
    ASSERT_NE(sheet, nullptr);
    sheetTotal = sheet->Label13->text();
    EXPECT_EQ(sheet->Label2->text(), "U5");
    // Row 20 carries the 本地老大 points, which U5 earned in year 1.
    EXPECT_EQ(sheet->Grid1->TextMatrix(20, 3), book.ScoreRules.T16本地老大.text());
    saveGrab(*sheet, "scoring-Score");
  };
  // Row 5 is U5's row.
  board.Grid1_Click(5);
  EXPECT_EQ(sheetTotal, board.board().scores[4].totalText);
  sheetTotal.clear();
  // Rows 7 to 11 are leaders, not companies.
  board.Grid1_Click(8);  // a leader row opens nothing
  EXPECT_EQ(sheetTotal, "");

  // The export: a cancel writes nothing; a name writes the file.
  // The dialog starts in the data folder; a name typed without ".csv" gets it, and the message
  // names the file written.
  const QString path = game().tempPath("成绩.csv");
  platform::ScriptedFileChooser files;
  board.files = &files;
  ctx.DataFolder = game().tempPath("data");
  // The answers are used in order: the first dialog is cancelled, and the second returns a name
  // without ".csv".
  files.answers = {std::nullopt, game().tempPath("成绩")};
  board.btnExp_Click();
  EXPECT_EQ(messages.last(), "文件名称不能为空");
  EXPECT_FALSE(QFile::exists(path));
  board.btnExp_Click();
  EXPECT_EQ(messages.last(), platform::NamingFile("成绩导出成功", path));
  // Both dialogs start in ctx.DataFolder.
  EXPECT_EQ(files.startFolders, QStringList(2, ctx.DataFolder));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), scoring::ResultsCsv(board.board()));
}

TEST_P(WindowsTest, TeamProgramsBoardHasNoExportAndOpensOnlyItsOwnSheet) {
  ctx.CurrentCompany = QStringLiteral("U2");
  scoring::Form4 board(ctx, book);
  // A team's program hides the export and opens a score sheet only for its own row: row 2 for U2,
  // not row 1.
  EXPECT_TRUE(board.btnExp->isHidden());
  int opened = 0;
  board.openModal = [&](QDialog*) { ++opened; };
  board.Grid1_Click(1);
  EXPECT_EQ(opened, 0);
  board.Grid1_Click(2);
  EXPECT_EQ(opened, 1);
}

TEST_P(WindowsTest, ChooserOpensEveryAnalysis) {
  scoring::analyze1 chooser(ctx);
  saveGrab(chooser, "scoring-analyze1");
  QStringList opened;
  chooser.openModal = [&](QDialog* window) {
    opened << window->objectName();
    if (auto* analysis = qobject_cast<scoring::analyze2*>(window)) {
      const QString kind = chooser.Combo1->currentText();
      // Every analyze2 window opens on 第2年.
      EXPECT_EQ(analysis->Combo1->currentText(), "第2年") << kind.toStdString();
      if (kind == scoring::kFiveForce) {
        EXPECT_EQ(analysis->pages->currentWidget(), static_cast<QWidget*>(analysis->Grid1));
        // Column 3 is U1: sales 50 and cost 20 in year 2 give (50 − 20) / 50 = 60.0%.
        EXPECT_EQ(analysis->Grid1->TextMatrix(1, 3), "60.0%");
        EXPECT_EQ(analysis->Label1->text(), "第2年--五力指标分析");
      } else {
        EXPECT_EQ(analysis->pages->currentWidget(), static_cast<QWidget*>(analysis->Chart1));
      }
      if (kind == scoring::kMarketShare) {
        // Year 2 has no orders: the chart is empty; year 1 has a slice per company.
        EXPECT_TRUE(analysis->shownChart().columnLabels.isEmpty());
        analysis->Combo1->setCurrentIndex(0);
        EXPECT_EQ(analysis->shownChart().columnLabels.size(), 6);
        EXPECT_EQ(analysis->Label1->text(), "第1年--全部市场占有率情况分析");
      }
      // Advertising is stored only for year 1.
      if (kind == scoring::kAdvertisingReturn) analysis->Combo1->setCurrentIndex(0);
      if (kind == scoring::kCostStructureChange) {
        // The cost structure change analysis shows no year choice.
        EXPECT_TRUE(analysis->Combo1->isHidden());
      }
      saveGrab(*analysis, "scoring-analyze2-" + QString::number(scoring::AnalysisKinds().indexOf(kind) + 1));
    } else if (auto* dupont = qobject_cast<scoring::Analyze3*>(window)) {
      EXPECT_EQ(dupont->Label1->text(), "U1公司杜邦分析法");
      EXPECT_EQ(dupont->values.value("L净资产收益率")->text(), "35.0%");
      EXPECT_EQ(dupont->values.value("L权益乘数")->text(), "2.500");
      saveGrab(*dupont, "scoring-Analyze3");
    }
  };
  // With no kind picked, the button opens nothing.
  chooser.Command8_Click();  // nothing picked: nothing happens
  EXPECT_TRUE(opened.isEmpty());
  for (int k = 0; k < scoring::AnalysisKinds().size(); ++k) {
    chooser.Combo1->setCurrentIndex(k);
    chooser.Combo1_Click();
    chooser.Command8_Click();
  }
  // Windows open in AnalysisKinds order: five analyze2 windows, then the DuPont tree.
  EXPECT_EQ(opened, (QStringList{"analyze2", "analyze2", "analyze2", "analyze2", "analyze2", "Analyze3"}));
  // After DuPont is picked, the list holds the six companies with U1 current.
  EXPECT_EQ(chooser.List1->count(), 6);
  EXPECT_EQ(chooser.List1->currentItem()->text(), "U1");

  // A company without statements is refused for DuPont.
  chooser.List1->setCurrentRow(5);
  // With no income rows left, U6 is refused with a message and no window opens.
  db().execute(QStringLiteral("delete from T利润表 where 公司名称 = 'U6'"));
  chooser.Command8_Click();
  EXPECT_EQ(messages.last(), "U6公司的报表数据没有提交，再查看杜邦分析的结果");
  EXPECT_EQ(opened.size(), 6);
}

}  // namespace
