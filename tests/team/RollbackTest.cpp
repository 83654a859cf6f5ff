// The rollback window and the rollbacks it refuses: a trade with another company (either side) or a
// correction of the instructor made since the chosen snapshot is never undone, nothing changes and
// no "回退" snapshot is left behind; the window's list, its confirmation and the office following
// the restored step; a PNG of the window.
#include <QComboBox>
#include <QDir>
#include <QMap>

#include "common/Numbers.h"
#include "engine/Rollback.h"
#include "engine/SnapshotFormat.h"
#include "engine/StepWalk.h"
#include "instructor/control/Corrections.h"
#include "platform/ui/Grid.h"
#include "team/dialogs/CompanyTrade.h"
#include "team/shell/ui/Form1.h"
#include "team/shell/ui/Form9.h"
#include "tests/engine/StepTestSupport.h"
#include "tests/support/LockWaits.h"
#include "tests/support/RecordingDesk.h"

namespace {

const QString kTradeRefusal = "所选业务之后本公司与其他公司发生过交易，不能回退到该业务";
const QString kCorrectionRefusal = "所选业务之后教师修改过本公司的数据，不能回退到该业务";
const QString kSnapshot = "U1_第1年_第1季度_01广告业务.csv";

class Rollback : public steptest::StepTest {
 protected:
  void SetUp() override {
    StepTest::SetUp();
    if (IsSkipped()) return;
    AddCompany("U2", 40);
    DressOpeningPosition("U1");
    SetStopPoint("无");
    coach.DbConnection = game().connect();
    coach.messages = &messages;
    coach.CurrentYear = "1";
  }
  void TearDown() override {
    coach.DbConnection.reset();
    StepTest::TearDown();
  }
  QMap<QString, QStringList> DumpBoth() {
    QMap<QString, QStringList> all;
    for (const QString& table : engine::SnapshotTables())
      for (const char* company : {"U1", "U2"})
        all[table + company] = steptest::DumpTable(db(), table, QString::fromLatin1(company));
    return all;
  }
  // A journal row of a company as the program booking it writes it.
  void Journal(const QString& company, const QString& kind, double amount) {
    db().insertRow("日志", {company, "1", "1", kind, amount, "R1", "收", kind, "", "C", amount, "", "", "广告"});
  }
  // The instructor's corrections window applied to U1 with one change.
  void Correct(const std::function<void(instructor::CorrectionRow&)>& change) {
    const instructor::CorrectionsForm loaded = instructor::LoadCorrections(coach, rules);
    instructor::CorrectionsForm edited = loaded;
    for (instructor::CorrectionRow& row : edited.rows)
      if (row.company == "U1") change(row);
    ASSERT_EQ(instructor::ApplyCorrections(coach, rules, loaded, edited), "");
  }
  bool AnyRollbackFile() { return !QDir(engine::SnapshotFolder(ctx)).entryList({"*回退*"}, QDir::Files).isEmpty(); }

  common::ProgramContext coach;
};

TEST_P(Rollback, TradesAndCorrectionsSinceTheSnapshotAreNeverUndone) {
  // U1's advertising of the year is in (the instructor may take it back), and one offer of each
  // side waits for its buyer.
  db().insertRow("记录费用", {"U1", 1, "1", "广告费", 3, "广告费", 1, "广告业务"});
  Journal("U1", "支付广告费", 3);
  db().insertRow("广告费", {"本地", 3, 0, 0, 0, 0, 0, 0, "U1", "1"});
  db().execute("update 公司业务标志信息 set 广告标志 = '1' where 公司名称 = 'U1'");
  db().execute("update 记录现金 set 现金 = 17 where 公司 = 'U1'");
  db().insertRow("记录企业交易", {"原材料", "R1", "U1", "U2", "", "1", "5", "0"});
  db().insertRow("记录企业交易", {"产成品", "P1", "U2", "U1", "", "1", "6", "0"});

  const struct {
    const char* what;
    std::function<void()> act;
    QString refusal;
  } cases[] = {
      {"U2 buys U1's raw material",
       [&] {
         db().execute("update 记录企业交易 set 对方签字 = 'U2' where 公司 = 'U1'");
         db().execute("update 记录原材料 set R1库存 = R1库存 - 1 where 公司 = 'U1'");
         Journal("U1", "企业间出售原材料", 5);
       },
       kTradeRefusal},
      {"U1 buys U2's product", [&] { Journal("U1", "企业间购入产成品", 6); }, kTradeRefusal},
      {"an offer of U1 signed without its journal row",
       [&] {
         db().insertRow("记录企业交易", {"原材料", "R1", "U1", "U2", "", "1", "4", "0"});
         engine::WriteStepSnapshot(engine, QString());
         db().execute("update 记录企业交易 set 对方签字 = 'U2' where 公司 = 'U1' and 总额 = '4'");
       },
       kTradeRefusal},
      {"the instructor raises U1's equity", [&] { Correct([](auto& row) { row.increase = "10"; }); },
       kCorrectionRefusal},
      {"the instructor takes U1's advertising back", [&] { Correct([](auto& row) { row.advertised = false; }); },
       kCorrectionRefusal},
      {"the instructor marks U1 bankrupt", [&] { Correct([](auto& row) { row.bankrupt = true; }); },
       kCorrectionRefusal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(engine::WriteStepSnapshot(engine, QString()), "");
    c.act();
    const QMap<QString, QStringList> before = DumpBoth();
    messages.clear();
    EXPECT_FALSE(engine::RollBackToSnapshot(engine, kSnapshot));
    EXPECT_EQ(messages.texts(), QStringList{c.refusal});
    EXPECT_EQ(DumpBoth(), before);
    EXPECT_FALSE(AnyRollbackFile());
  }
  // A snapshot written after all of it may be chosen.
  ASSERT_EQ(engine::WriteStepSnapshot(engine, QString()), "");
  messages.clear();
  EXPECT_TRUE(engine::RollBackToSnapshot(engine, kSnapshot)) << messages.last().toStdString();
}

// The buyer's program is accepting U1's offer (its transaction open, goods and money moved) when U1
// rolls back to a snapshot from before the offer was accepted: the rollback waits for the
// acceptance and is refused; the goods and money of both companies stay as the trade left them.
TEST_P(Rollback, ARollbackWhileTheBuyerAcceptsIsRefused) {
  db().execute("update 记录原材料 set R1库存 = 3 where 公司 = 'U1'");
  db().insertRow("记录企业交易", {"原材料", "R1", "U1", "U2", "", "1", "5", "0"});
  const QString offer = db().scalar("select max(序号) from 记录企业交易");
  ASSERT_EQ(engine::WriteStepSnapshot(engine, QString()), "");
  const auto goods = [&] {
    return db().scalar("select sum(R1库存) from 记录原材料 where 公司 in ('U1', 'U2')").toDouble();
  };
  const auto cash = [&] { return db().scalar("select sum(现金) from 记录现金 where 公司 in ('U1', 'U2')").toDouble(); };
  const double goodsBefore = goods(), cashBefore = cash(), buyerCash = Cash("U2").toDouble();

  std::string answer = "not run";
  testsupport::HeldTransaction acceptance(game(), [&](common::ProgramContext& buyer) {
    testsupport::ActAsTeam(buyer, rules, QStringLiteral("U2"));
    engine::Engine e{buyer, rules};
    answer = team::AcceptOffer(e, team::RawMaterialTrade(), offer).toStdString();
  });
  acceptance.waitForWork();
  messages.clear();
  const bool done = engine::RollBackToSnapshot(engine, kSnapshot);
  EXPECT_EQ(acceptance.release(), "");
  ASSERT_EQ(answer, "");
  EXPECT_FALSE(done);
  EXPECT_EQ(messages.texts(), QStringList{kTradeRefusal});
  EXPECT_EQ(goods(), goodsBefore);
  EXPECT_EQ(cash(), cashBefore);
  EXPECT_EQ(Cash("U2").toDouble(), buyerCash - 5);
  EXPECT_EQ(db().scalar("select 对方签字 from 记录企业交易 where 序号 = ?", {offer}), "U2");
}

// The window lists this year's snapshots, says "请选择备份文件" without a choice, rolls back to the
// chosen one and closes; the office then shows the restored step.
TEST_P(Rollback, TheWindowRollsBackAndTheOfficeFollows) {
  ctx.CompanyDisplayName = "星辰科技";
  ASSERT_TRUE(engine::AdvanceStep(engine));
  ASSERT_TRUE(engine::AdvanceStep(engine));
  const QString stepNow = ctx.CurrentStep;
  const QStringList offered = engine::ListYearSnapshots(ctx);
  ASSERT_EQ(offered.size(), 2);

  messages.clear();
  team::Form9 window(ctx, rules);
  window.Form_Load();
  QStringList listed;
  for (int i = 0; i < window.Combo1->count(); ++i) listed << window.Combo1->itemText(i);
  EXPECT_EQ(listed, offered);
  EXPECT_EQ(window.Combo1->currentIndex(), -1);
  window.Command1_Click();
  EXPECT_EQ(messages.texts(), QStringList{"请选择备份文件"});
  EXPECT_EQ(messages.shown.back().icon, platform::Icon::None);
  EXPECT_EQ(ctx.CurrentStep, stepNow);

  window.Combo1->setCurrentText(kSnapshot);
  window.show();
  const QString path = QDir(testsupport::ArtifactFolder()).filePath("Form9.png");
  EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
  window.Command1_Click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(ctx.CurrentStep, "广告业务");

  // Through the office: its extension icon opens the window, which moves the company back to
  // 广告业务 again; the task board follows.
  struct RollingDesk : testsupport::RecordingDesk {
    engine::Engine* e = nullptr;
    bool open(const QString& form, const QString& argument, QWidget* parent) override {
      if (form == "Form9") engine::RollBackToSnapshot(*e, kSnapshot);
      return RecordingDesk::open(form, argument, parent);
    }
  } desk;
  desk.e = &engine;
  team::Form1 office(ctx, rules, desk);
  office.Form_Load();
  auto* tasks = office.findChild<platform::Grid*>("taskGrid1");
  ASSERT_NE(tasks, nullptr);
  const auto strip = [&] {
    QStringList rows;
    for (int r = 0; r < tasks->Rows(); ++r) rows << tasks->TextMatrix(r, 1);
    return rows;
  };
  const QStringList atAdvertising = strip();
  ASSERT_TRUE(engine::AdvanceStep(engine));
  office.整个界面初始化();
  ASSERT_NE(strip(), atAdvertising);
  office.Nav系统扩展_Click();
  office.GD_Click(6);
  EXPECT_EQ(desk.opened, QStringList{"Form9"});
  EXPECT_EQ(ctx.CurrentStep, "广告业务");
  EXPECT_EQ(strip(), atAdvertising);
}

MERIDEX_ON_BACKENDS(Rollback);

}  // namespace
