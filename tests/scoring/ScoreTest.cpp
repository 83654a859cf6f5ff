// The final score: the worked examples of the score sheet, its rows and the exact arithmetic.
#include "scoring/Score.h"
#include "tests/scoring/ScoringFixture.h"

using scoring::ComputeScore;
using scoring::ScoreInputs;

namespace {

class ScoreTest : public testsupport::ScoringTest {
 protected:
  // A line of the given type for the company, in a state the line graph knows as a built line.
  void line(const QString& company, const QString& type) {
    const QString state = db().scalar(QStringLiteral("select 代号 from 生产线样本 where 类型 = ? and 代号 <> '910' "
                                                     "and substr(代号, 3, 1) not in ('8', '9') order by 代号 limit 1"),
                                      {type});
    ASSERT_FALSE(state.isEmpty()) << type.toStdString();
    db().execute(QStringLiteral(
                     "insert into 生产线记录 (公司, 生产线编号, 生产线状态, 净值, 厂房编号) values (?, 1, ?, 0, '1')"),
                 {company, state});
  }
  void factory(const QString& company, const QString& type, const QString& how) {
    db().execute(QStringLiteral("insert into 记录厂房 (公司, 厂房编号, 厂房类型, 厂房方式) values (?, 1, ?, ?)"),
                 {company, type, how});
  }
  // 记录研发 flags in the order 本地, 区域, 国内, 亚洲, 国际, P1..P5, ISO9000, ISO14000.
  void developed(const QString& company, const QStringList& flags) {
    QVariantList row{company};
    for (const QString& f : flags) row << f;
    db().insertRow(QStringLiteral("记录研发"), row);
  }
  void usury(const QString& company, const QString& amount, const QString& repaid) {
    db().execute(
        QStringLiteral("insert into 贷款融资 (贷款类型, 数量, 到期时间, 公司, 偿还标志) values ('高利贷', ?, 4, ?, ?)"),
        {amount, company, repaid});
  }
  static QStringList noLeaders() { return {"", "", "", "", ""}; }

  rules::分数规则 w;
};
MERIDEX_ON_BACKENDS(ScoreTest);

TEST_P(ScoreTest, ResultLineOfTheWorkedExamples) {
  // A of 20 from 本地 developed, 扣分 3 from late advertising; then a negative equity and A = 25;
  // then 100 and A = 15, which the double order would floor to 114.
  developed("U1", {"1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
  penalty("U1", "广告超时", 3);
  const struct {
    const char* equity;
    double A;
    double total;
    const char* formula;
  } cases[] = {
      {"50", 20, 57, "50 * (1 + 20 / 100) - 3"},
      {"-10", 25, -13 - 3, "-10 * (1 + 25 / 100) - 3"},
      {"100", 15, 115 - 3, "100 * (1 + 15 / 100) - 3"},
      {"80.5abc", 10, 88 - 3, "80.5 * (1 + 10 / 100) - 3"},
  };
  for (const auto& c : cases) {
    w.T5本地市场开发 = c.A;
    const auto s = ComputeScore(db(), w, {"U1", c.equity, 1, noLeaders()});
    EXPECT_EQ(s.total, c.total) << c.equity;
    EXPECT_EQ(s.formula, QString::fromUtf8(c.formula));
    EXPECT_EQ(s.totalText, common::FormatNumber(c.total));
  }
  EXPECT_EQ(scoring::RaisedEquity(100, 15), 115);
  EXPECT_EQ(scoring::RaisedEquity(-10, 25), -13);
  EXPECT_EQ(scoring::RaisedEquity(0.1, 200), 0);
}

TEST_P(ScoreTest, NothingEarnedLeavesTheBonusRowsEmptyAndTheDeductionRowsAtZero) {
  w.T23报表错误扣分 = 5;  // 报表延时 weight 0: its 数量 stays empty
  const auto s = ComputeScore(db(), w, {"U2", "50.7", 0, noLeaders()});
  for (int r = 1; r <= 24; ++r) {
    EXPECT_EQ(s.sheet.text(r, 2), "") << r;
    EXPECT_EQ(s.sheet.text(r, 3), "") << r;
  }
  EXPECT_EQ(s.sheet.text(25, 2), "0");
  EXPECT_EQ(s.sheet.text(25, 3), "0");
  EXPECT_EQ(s.sheet.text(26, 2), "0");
  EXPECT_EQ(s.sheet.text(27, 2), "");
  EXPECT_EQ(s.sheet.text(27, 3), "0");
  EXPECT_EQ(s.A, 0);
  EXPECT_EQ(s.deduction, 0);
  EXPECT_EQ(s.total, 50);
  EXPECT_EQ(s.sheet.text(0, 3), "最终值");
  EXPECT_EQ(s.sheet.text(28, 0), "加分合计（A值）");
  EXPECT_EQ(s.sheet.text(26, 1), "5/次");
}

TEST_P(ScoreTest, FullSheet) {
  w.T25大厂房 = 15;
  w.中厂房 = 10;
  w.T1手工生产线 = 2;
  w.T3全自动生产线 = 5;
  w.T4柔性生产线 = 8;
  w.T5本地市场开发 = 5;
  w.T6区域市场开发 = 5;
  w.T14ISO9000 = 8;
  w.T10P1产品开发 = 5;
  w.T11P2产品开发 = 5;
  w.T16本地老大 = 10;
  w.T19亚洲市场老大 = 10;
  w.T24高利贷扣分 = 2;
  w.T22报表延时扣分 = 2;
  w.T23报表错误扣分 = 5;
  w.T1超手工生产线 = 50;  // no row counts these lines
  factory("U3", "大厂房", "购买");
  factory("U3", "中厂房", "租用");
  factory("U3", "超大厂房", "购买");
  line("U3", "手工");
  line("U3", "全自动");
  line("U3", "全自动");
  line("U3", "柔性");
  line("U4", "柔性");
  developed("U3", {"1", "1", "0", "0", "0", "1", "1", "0", "0", "0", "1", "0"});
  usury("U3", "10", "1");  // a repaid loan counts like an open one
  usury("U3", "15", "0");
  penalty("U3", "广告超时", 4);
  penalty("U3", "报表超时", 6);
  penalty("U3", "报表错误", 5);
  penalty("U4", "报表错误", 5);

  // U3 leads 本地; 亚洲's leader defaulted (the code with the mark earns nothing).
  const QStringList leaders = {"U3", "U1", "", QStringLiteral("U3违约\r取消资格"), ""};
  auto s = ComputeScore(db(), w, {"U3", "80", 2, leaders});
  const struct {
    int row;
    const char* quantity;
    const char* points;
  } rows[] = {
      {1, "1", "15"},  {2, "", ""},    {3, "", ""},    {4, "1", "2"},  {6, "2", "10"}, {7, "1", "8"},  {8, "", "5"},
      {9, "", "5"},    {10, "", ""},   {13, "", "8"},  {15, "", "5"},  {16, "", "5"},  {20, "", "10"}, {23, "", ""},
      {25, "25", "5"}, {26, "1", "5"}, {27, "3", "6"}, {28, "", "73"}, {29, "", "20"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(s.sheet.text(r.row, 2), QString::fromUtf8(r.quantity)) << r.row;
    EXPECT_EQ(s.sheet.text(r.row, 3), QString::fromUtf8(r.points)) << r.row;
  }
  EXPECT_EQ(s.sheet.text(25, 1), "2/10M");
  EXPECT_EQ(s.total, 118);  // floor(80 × 1.73) − 20
  EXPECT_EQ(s.formula, "80 * (1 + 73 / 100) - 20");

  // With 3 per 10M of usury the deduction carries a fraction: 115.5 on the sheet, 116 on the board.
  w.T24高利贷扣分 = 3;
  s = ComputeScore(db(), w, {"U3", "80", 2, leaders});
  EXPECT_EQ(s.sheet.text(25, 3), "7.5");
  EXPECT_EQ(s.totalText, "115.5");
  EXPECT_EQ(common::FormatPattern(s.total, "#"), "116");
}

}  // namespace
