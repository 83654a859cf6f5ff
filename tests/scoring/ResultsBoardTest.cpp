// The yearly results board: equities by 财务标志, leaders, totals, the data it cannot place, and the
// export.
#include <QFile>

#include "orders/MarketLeader.h"
#include "scoring/ResultsBoard.h"
#include "tests/scoring/ScoringFixture.h"

using scoring::LoadResultsBoard;

namespace {

// Writes balance sheets that hold only the three equity parts, and flags a company's statements as
// submitted.
class ResultsBoardTest : public testsupport::ScoringTest {
 protected:
  // Equity parts 股东资本, 利润留存, 年度净利 of a year's balance sheet.
  void equity(const QString& company, int year, const QString& capital, const QString& retained,
              const QString& profit) {
    // Thirteen empty items fill positions 2 to 14, so the equity parts land in positions 15, 16
    // and 17.
    balance(company, year, {"", "", "", "", "", "", "", "", "", "", "", "", "", capital, retained, profit});
  }
  // 财务标志 "1" is what lets the working year's equity show on the board.
  void submitted(const QString& company) {
    db().execute(QStringLiteral("update 公司业务标志信息 set 财务标志 = '1' where 公司名称 = ?"), {company});
  }
  // Every weight starts at its default; each test sets only the ones it needs.
  rules::分数规则 w;
};
MERIDEX_ON_BACKENDS(ResultsBoardTest);

TEST_P(ResultsBoardTest, WorkingYearEquityShowsOnceTheStatementsAreSubmitted) {
  equity("U1", 0, "50", "", "");
  equity("U1", 1, "50", "11", "3");
  equity("U2", 0, "40", "", "");
  auto b = LoadResultsBoard(ctx, w);
  // 12 rows are the header, six companies and five leader rows from row 7; 10 columns are number,
  // name, years 0 to 6 in columns 2 to 8, and the total in column 9.
  ASSERT_EQ(b.grid.rows(), 12);
  ASSERT_EQ(b.grid.cols(), 10);
  EXPECT_EQ(b.grid.text(1, 1), "公司1");
  EXPECT_EQ(b.grid.text(1, 2), "50");
  EXPECT_EQ(b.grid.text(1, 3), "");  // year 1 is the working year, not yet submitted
  // The total follows the last shown year: with no bonus and no deduction, 50.
  EXPECT_EQ(b.grid.text(1, 9), "50");
  EXPECT_EQ(b.grid.text(7, 0), "本地老大");
  EXPECT_EQ(b.scores[0].total, 50);

  submitted("U1");
  b = LoadResultsBoard(ctx, w);
  EXPECT_EQ(b.grid.text(1, 3), "64");
  EXPECT_EQ(b.grid.text(1, 9), "64");
  // U2 has no year-1 sheet, so its score ends at year 0.
  EXPECT_EQ(scoring::ScoreInputsOfRow(b, 1).endYear, 1);
  EXPECT_EQ(scoring::ScoreInputsOfRow(b, 2).endYear, 0);

  // Past years always show; a total of 0 shows empty.
  db().execute(QStringLiteral("update 系统参数 set 年度业务点 = '2'"));
  db().execute(QStringLiteral("update 公司业务标志信息 set 财务标志 = '0'"));
  db().execute(QStringLiteral("update T资产负债表 set 股东资本 = '0' where 公司名称 = 'U2'"));
  b = LoadResultsBoard(ctx, w);
  EXPECT_EQ(b.grid.text(1, 3), "64");
  EXPECT_EQ(b.grid.text(2, 2), "0");
  // U2's equity 0 still shows in its year column, but a total of 0 is left empty.
  EXPECT_EQ(b.grid.text(2, 9), "");
  EXPECT_TRUE(b.skipped.isEmpty());
}

TEST_P(ResultsBoardTest, LeadersScoreTheirYearAndTiesHaveNone) {
  for (int i = 1; i <= 3; ++i) equity(QStringLiteral("U%1").arg(i), 0, "100", "", "");
  for (int i = 1; i <= 3; ++i) equity(QStringLiteral("U%1").arg(i), 1, "100", "", "");
  order("U1", 1, "本地", 30);
  order("U2", 1, "本地", 20);
  // Order totals add up per company: U2 has 20 + 15 = 35 against U1's 30.
  order("U2", 1, "本地", 15);  // U2 leads 本地 with 35
  order("U1", 1, "区域", 10);
  order("U3", 1, "区域", 10);  // a tie: no leader
  order("U3", 1, "国内", 50);
  // The default record replaces U3's 国内 leadership with the marked text.
  db().execute(QStringLiteral("insert into 违约情况 (公司, 市场, 年度, 订单号) values ('U3', '国内', '1', 'O6')"));
  db().execute(QStringLiteral("update 系统参数 set 年度业务点 = '2'"));
  w.T16本地老大 = 10;
  w.T18国内老大 = 10;

  auto b = LoadResultsBoard(ctx, w);
  // Rows 7, 8 and 9 are 本地, 区域 and 国内; column 3 is year 1.
  EXPECT_EQ(b.grid.text(7, 3), "U2");
  EXPECT_EQ(b.grid.text(8, 3), "");
  EXPECT_EQ(b.grid.text(9, 3), QStringLiteral("U3违约\r取消资格"));
  EXPECT_EQ(b.grid.text(7, 4), "");  // year 2: no balance sheet of that year yet
  // U2 leads 本地 with a weight of 10, so 100 × (1 + 10 / 100) = 110; U3's forfeited 国内 leadership
  // adds nothing, so row 3 stays at 100.
  EXPECT_EQ(b.grid.text(2, 9), "110");
  EXPECT_EQ(b.grid.text(3, 9), "100");

  // "无" empties the leader rows and drops U2's bonus.
  ctx.MarketLeaderSetting = QStringLiteral("无");
  b = LoadResultsBoard(ctx, w);
  EXPECT_EQ(b.grid.text(7, 3), "");
  EXPECT_EQ(b.grid.text(2, 9), "100");
}

TEST_P(ResultsBoardTest, DataWithoutACellIsSkippedAndReported) {
  equity("U1", 0, "50", "", "");
  equity("U9", 0, "70", "", "");  // no such company in a class of 6
  equity("U2", 7, "70", "", "");  // a year past the game's 6
  equity("X1", 0, "70", "", "");
  db().execute(QStringLiteral("delete from 公司信息 where 公司 = 'U6'"));
  const auto b = LoadResultsBoard(ctx, w);
  // Four entries are reported, while U1's own sheet still shows.
  EXPECT_EQ(b.skipped.size(), 4);
  EXPECT_TRUE(b.skipped.join('|').contains("U9")) << b.skipped.join('|').toStdString();
  EXPECT_EQ(b.grid.text(1, 2), "50");
  // Row 6 keeps no name because U6 has no 公司信息 row.
  EXPECT_EQ(b.grid.text(6, 1), "");
}

TEST_P(ResultsBoardTest, ExportQuotesNamesAndKeepsEveryField) {
  equity("U1", 0, "50", "", "");
  equity("U2", 0, "-5", "", "");
  db().execute(QStringLiteral("update 公司信息 set 公司名 = ? where 公司 = 'U1'"), {QStringLiteral("星海,\"制造\"")});
  db().execute(QStringLiteral("update 公司信息 set 公司名 = ? where 公司 = 'U3'"), {QStringLiteral("=1+2")});
  const auto b = LoadResultsBoard(ctx, w);
  const QByteArray csv = scoring::ResultsCsv(b);
  // The export starts with the UTF-8 byte order mark.
  ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
  const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
  // The eighth entry is the empty text after the last CRLF.
  ASSERT_EQ(lines.size(), 8);  // header, 6 companies, and the end of the last line
  EXPECT_EQ(lines[0], "序号,编号,名称,起始年,第1年,第2年,第3年,第4年,第5年,第6年,总分");
  // A name with a comma or quotes is quoted, with each inner quote doubled.
  EXPECT_EQ(lines[1], "1,U1,\"星海,\"\"制造\"\"\",50,,,,,,,50");
  EXPECT_EQ(lines[2], "2,U2,公司2,-5,,,,,,,-5");
  // A name that starts with "=" gets a leading apostrophe; U3 has no sheet, so its years and total
  // are empty.
  EXPECT_EQ(lines[3], "3,U3,'=1+2,,,,,,,,");
  EXPECT_EQ(lines[7], "");

  const QString path = game().tempPath("成绩.csv");
  // An empty result means success; the file must hold exactly the same bytes as ResultsCsv.
  EXPECT_EQ(scoring::ExportResults(b, path), "");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), csv);
  EXPECT_NE(scoring::ExportResults(b, game().tempPath("no/such/folder/x.csv")), "");
}

}  // namespace
