// The year advance (backup first, then the next year opened for every company) and the presence
// sweep of the instructor's main window.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>

#include "common/Backup.h"
#include "instructor/control/PresenceSweep.h"
#include "instructor/control/YearAdvance.h"
#include "tests/instructor/ControlFixture.h"

using namespace instructor;

namespace {

// A fixed instant keeps the backup file name predictable, because it ends with the stamp
// 20261212080509.
const QDateTime kAt(QDate(2026, 12, 12), QTime(8, 5, 9));

class YearAdvanceTest : public testsupport::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (IsSkipped()) return;
    resetGame(10, 3);
    // The year played: advertising and statements in, a selection pool left over, stop point moved on.
    setFlag("广告标志", "1");
    setFlag("财务标志", "1");
    setFlag("放单标志", "1");
    db().execute(QStringLiteral("update 公司业务标志信息 set 广告投递时间 = 7"));
    db().execute(QStringLiteral("update 系统参数 set 业务停止点 = '财务报表'"));
    db().insertRow(QStringLiteral("市场竞单池"),
                   {1, "U1", "", "", "", "", 1, 10, "选中", "1", "P1", "本地", 0, "", "", ""});
  }
  // Builds the same name that AdvanceYear is expected to give the year-end backup in
  // ctx.BackupFolder.
  QString backupPath(int year) const { return QDir(ctx.BackupFolder).filePath(YearEndBackupName(year, kAt)); }
};
MERIDEX_ON_BACKENDS(YearAdvanceTest);

TEST_P(YearAdvanceTest, QuestionNamesTheCompaniesWithoutStatementsInNumberOrder) {
  // When every company has submitted its statements, only the plain confirmation is asked.
  EXPECT_EQ(YearAdvanceQuestion(CompaniesWithoutStatements(db())), "真的要启动下一年业务吗？");
  setFlag("财务标志", "0", "U10");
  setFlag("财务标志", "0", "U2");
  // U2 comes before U10, so companies are listed by number and not by text, which would put U10
  // first.
  EXPECT_EQ(YearAdvanceQuestion(CompaniesWithoutStatements(db())),
            "[U2,U10]组还没有提交本年度报表！真的要启动下一年业务吗？");
}

TEST_P(YearAdvanceTest, BacksUpThenOpensTheNextYearForEveryCompany) {
  // Answers the confirmation box with yes.
  messages.answers = {true};
  ASSERT_EQ(AdvanceYear(ctx, kAt), YearAdvanceResult::Advanced);
  EXPECT_EQ(QFileInfo(backupPath(1)).fileName(), "第1年底推进下一年业务20261212080509.bak");
  EXPECT_TRUE(QFileInfo(backupPath(1)).isFile());

  EXPECT_EQ(ctx.CurrentYear, "2");
  // After the advance, the year point moves to 2 and the stop point goes back to 广告业务. Every flag
  // row is reset with an ad time of 1, and the selection pool is emptied.
  EXPECT_EQ(rows("select 年度业务点, 业务停止点 from 系统参数"), (common::TextRows{{"2", "广告业务"}}));
  EXPECT_EQ(count("公司业务标志信息"), 10);
  EXPECT_EQ(count("公司业务标志信息", "广告标志 = '0' and 广告投递时间 = 1 and 财务标志 = '0' and 放单标志 = '0'"), 10);
  EXPECT_EQ(count("市场竞单池"), 0);
  // Exactly one log row is written, by S1 from 主界面.
  EXPECT_EQ(rows("select 公司, 年度, 当前窗体, 摘要 from 记录操作 where 摘要 like '推进%'"),
            (common::TextRows{{"S1", "2", "主界面", "推进到第2年业务"}}));

  // The backup holds the game as it was before the advance.
  testsupport::GameDb restored(common::Backend::Sqlite);
  QString error;
  ASSERT_TRUE(common::RestoreGameDatabase(restored.settings(), backupPath(1), ctx.ProgramVersion, &error))
      << error.toStdString();
  EXPECT_EQ(restored.db().scalar("select 年度业务点 from 系统参数"), "1");
  EXPECT_EQ(restored.db().scalar("select count(*) from 公司业务标志信息 where 财务标志 = '1' and 放单标志 = '1'"),
            "10");
  EXPECT_EQ(restored.db().scalar("select count(*) from 市场竞单池"), "1");
}

TEST_P(YearAdvanceTest, NoChangesNothingNotEvenTheBackup) {
  // Answering no returns Cancelled and writes no backup file.
  messages.answers = {false};
  EXPECT_EQ(AdvanceYear(ctx, kAt), YearAdvanceResult::Cancelled);
  EXPECT_FALSE(QFileInfo::exists(backupPath(1)));
  EXPECT_EQ(value("select 年度业务点 from 系统参数"), "1");
  EXPECT_EQ(count("市场竞单池"), 1);
}

TEST_P(YearAdvanceTest, RefusesWhenTheBackupCannotBeWritten) {
  // A folder that does not exist makes the backup fail. The year, stop point, flags, pool and log
  // must all stay as they were.
  ctx.BackupFolder = QDir(folder.path()).filePath("no-such-folder");
  messages.answers = {true};
  EXPECT_EQ(AdvanceYear(ctx, kAt), YearAdvanceResult::BackupFailed);
  EXPECT_TRUE(messages.last().startsWith("数据备份失败，没有推进到下一年")) << messages.last().toStdString();
  EXPECT_EQ(ctx.CurrentYear, "1");
  EXPECT_EQ(rows("select 年度业务点, 业务停止点 from 系统参数"), (common::TextRows{{"1", "财务报表"}}));
  EXPECT_EQ(count("公司业务标志信息", "财务标志 = '1'"), 10);
  EXPECT_EQ(count("市场竞单池"), 1);
  EXPECT_EQ(count("记录操作", "摘要 like '推进%'"), 0);
}

TEST_P(YearAdvanceTest, TheLastPlannedYearOnlyBacksUp) {
  // With the year point at 3, the last of the three years set up by resetGame, the advance only
  // backs up and reports that all years are played.
  db().execute("update 系统参数 set 年度业务点 = '3'");
  ctx.CurrentYear = "3";
  messages.answers = {true};
  EXPECT_EQ(AdvanceYear(ctx, kAt), YearAdvanceResult::AllYearsPlayed);
  EXPECT_EQ(messages.last(), "预定的年度全部经营完毕");
  EXPECT_TRUE(QFileInfo(backupPath(3)).isFile());
  EXPECT_EQ(value("select 年度业务点 from 系统参数"), "3");
  EXPECT_EQ(count("市场竞单池"), 1);
  EXPECT_EQ(count("记录操作", "摘要 like '推进%'"), 0);
}

class PresenceSweepTest : public testsupport::ControlTest {};
MERIDEX_ON_BACKENDS(PresenceSweepTest);

TEST_P(PresenceSweepTest, StampsOlderThanThreeSecondsAreCleared) {
  resetGame(6, 3);
  const QDateTime now(QDate(2026, 12, 12), QTime(10, 0, 0));
  const auto stamp = [&](const char* company, const QString& text) {
    db().execute("update 公司信息 set 状态 = ? where 公司名称 = ?", {text, QString::fromUtf8(company)});
  };
  const QString format = "yyyy-MM-dd HH:mm:ss";
  // A stamp exactly 3 seconds old is kept, while one 4 seconds old is cleared.
  stamp("U1", now.addSecs(-3).toString(format));
  stamp("U2", now.addSecs(-4).toString(format));
  // A stamp that cannot be read as a time is cleared.
  stamp("U3", "not a time");
  stamp("U4", now.addSecs(1).toString(format));  // a team whose clock runs ahead is present
  // A login's stamp carries its token after the time.
  stamp("U5", now.addSecs(-4).toString(format) + " k3x9");
  stamp("U6", now.addSecs(-1).toString(format) + " k3x9");
  // Three stamps are cleared: U2, U3 and U5. The token after the time does not stop the time from
  // being read.
  EXPECT_EQ(SweepPresence(db(), now), 3);
  EXPECT_EQ(rows("select 公司名称, 状态 from 公司信息 where 状态 <> '' order by 公司名称"),
            (common::TextRows{{"U1", now.addSecs(-3).toString(format)},
                              {"U4", now.addSecs(1).toString(format)},
                              {"U6", now.addSecs(-1).toString(format) + " k3x9"}}));
  // The database's clock is the one the teams stamp with.
  EXPECT_LE(std::abs(DatabaseNow(db()).secsTo(QDateTime::currentDateTime())), 5);
}

}  // namespace
