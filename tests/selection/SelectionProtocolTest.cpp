#include <gtest/gtest.h>

#include <QDir>

#include "engine/OpsAdvertising.h"
#include "engine/StepWalk.h"
#include "tests/selection/SelectionFixture.h"

using common::TextRows;
using selection::ReleaseControl;

namespace {

class SelectionProtocolTest : public testsupport::SelectionTest {
 protected:
  // Orders of 本地 P1 in year 1 numbered 1L01.. with totals 10, 11, ...
  void Orders(int n, const QString& market = "本地", const QString& product = "P1", const QString& prefix = "1L") {
    for (int i = 1; i <= n; ++i)
      AddOrder({.number = prefix + product + QString::number(i), .market = market, .product = product, .total = 9 + i});
  }
  // Every seat that may act takes the first free order it shows.
  void SeatsPickFirst() {
    for (auto& t : teams)
      if (t->seat->view().canAct && !t->seat->view().orders.isEmpty()) t->seat->pick(t->seat->view().orders.first());
  }
  int Seconds(int n) {
    for (int i = 0; i < n; ++i) Second();
    return n;
  }
};
MERIDEX_ON_BACKENDS(SelectionProtocolTest);

// T = 30: rank 1 starts from 60 and cannot act in its first second; a turn runs down to 0 and passes
// in the second after; an answer sets the time to 0 in the next second and passes in the one after.
TEST_P(SelectionProtocolTest, TimelineOfTurnsPicksGiveUpAndSelfPass) {
  SetUpGame(3);
  Advertise("U1", "本地", {5}, 1);  // 3 picks
  Advertise("U2", "本地", {1}, 2);  // 1 pick
  Orders(5);
  OpenSeats({"U1", "U2"});
  int started = 0, stopped = 0;
  ASSERT_EQ(StartSelection({[] { return true; }, [&] { ++stopped; }, [&] { ++started; }}),
            ReleaseControl::StartResult::Started);
  EXPECT_EQ(db().scalar("select 业务停止点 from 系统参数"), "广告业务");
  EXPECT_EQ(db().scalar("select count(*) from 公司业务标志信息 where 放单标志 = '1'"), "3");

  // The seats' first second sees what the ranking wrote.
  for (auto& t : teams) t->seat->tick();
  EXPECT_EQ(Pool(), (TextRows{{"U1", "3", "60", "选中", ""}, {"U2", "1", "30", "", ""}}));
  EXPECT_FALSE(Seat("U1").view().canAct);
  EXPECT_EQ(Seat("U1").view().orders.size(), 5);
  EXPECT_EQ(Seat("U1").view().orders.first().number, "1LP15");  // by total, highest first

  Second();
  EXPECT_EQ(Pool().value(0).value(2), "59");
  EXPECT_TRUE(Seat("U1").view().canAct);
  EXPECT_FALSE(Seat("U2").view().canAct);
  Seconds(59);
  EXPECT_EQ(Pool().value(0), (common::TextRow{"U1", "3", "0", "选中", ""}));
  EXPECT_TRUE(Seat("U1").view().canAct);
  Second();  // the time ran out: the turn passes
  EXPECT_EQ(Pool(), (TextRows{{"U1", "2", "30", "", ""}, {"U2", "1", "30", "选中", ""}}));
  EXPECT_TRUE(Seat("U2").view().canAct) << "every later turn is usable from its first second";
  Seconds(5);
  EXPECT_EQ(Pool().value(1).value(2), "25");

  ASSERT_TRUE(Seat("U2").pick(Seat("U2").view().orders.first()));
  EXPECT_EQ(Holder("1LP15"), "U2");
  Second();
  EXPECT_EQ(Pool().value(1), (common::TextRow{"U2", "1", "0", "选中", "是"}));
  EXPECT_FALSE(Seat("U2").view().canAct);
  Second();  // passes back to the first row; U2's last pick is used and its row goes
  EXPECT_EQ(Pool(), (TextRows{{"U1", "2", "30", "选中", ""}}));
  EXPECT_EQ(Seat("U1").view().orders.size(), 4);

  // The only company with picks passes the turn to itself, one pick each time.
  Seconds(31);
  EXPECT_EQ(Pool(), (TextRows{{"U1", "1", "30", "选中", ""}}));
  ASSERT_TRUE(Seat("U1").view().canAct);
  Team("U1").messages.answers = {true};
  ASSERT_TRUE(Seat("U1").giveUp());
  EXPECT_EQ(Team("U1").messages.last(), "确定要放弃第[1]年、[本地]市场、[P1]产品的选单机会吗？");
  EXPECT_EQ(Pool(), (TextRows{{"U1", "1", "30", "选中", "是"}}));
  Seconds(2);
  EXPECT_TRUE(Pool().isEmpty());
  // The release control's next check finds the pool empty and no release left.
  EXPECT_EQ(Second(), ReleaseControl::CheckResult::Finished);
  EXPECT_EQ(db().scalar("select 业务停止点 from 系统参数"), "财务报表");
  EXPECT_EQ(db().scalar("select 停止指令 from 市场竞单辅助"), "1");
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(db().scalar("select count(*) from 市场订单 where 选择公司 <> ''"), "1");
  EXPECT_EQ(db().scalar("select count(*) from 记录操作 where 公司 = 'U1' and 当前窗体 = '放弃选单'"), "1");
}

// Several releases by ticks: the last free order ends a release while companies still have picks, a
// release whose advertisers are all below the unit finishes at the next check, the year closes
// with its backup; then 开始放单 is refused, 重开订货会 frees the year's orders, and a new run with
// hosting set closes silently.
TEST_P(SelectionProtocolTest, AWholeMeetingToItsBackupAndAgainAfterReopening) {
  SetUpGame(4);
  db().execute("update 规则库_重要参数 set 广告投放倍数 = '2'");
  Advertise("U1", "本地", {4}, 2);     // 1 pick
  Advertise("U2", "本地", {6}, 1);     // 2 picks
  Advertise("U3", "本地", {2}, 3);     // 1 pick
  Advertise("U4", "本地", {0, 2}, 4);  // 1 pick of P2
  Advertise("U3", "区域", {1}, 3);     // below the unit: the release has no pool
  Orders(3);
  Orders(2, "本地", "P2");
  AddOrder({.number = "1RP11", .market = "区域"});
  OpenSeats({"U1", "U2", "U3", "U4"});
  ASSERT_EQ(StartSelection(), ReleaseControl::StartResult::Started);
  ASSERT_EQ(control->lines().size(), 3);

  bool finished = false;
  for (int s = 0; s < 1000 && !finished; ++s) {
    finished = Second() == ReleaseControl::CheckResult::Finished;
    SeatsPickFirst();
  }
  ASSERT_TRUE(finished);
  EXPECT_EQ(
      db().query("select 订单号, 选择公司 from 市场订单 order by 订单号"),
      (TextRows{{"1LP11", "U3"}, {"1LP12", "U1"}, {"1LP13", "U2"}, {"1LP21", ""}, {"1LP22", "U4"}, {"1RP11", ""}}));
  for (const selection::SequenceLine& line : control->lines()) EXPECT_EQ(line.done, "1");
  EXPECT_TRUE(Pool().isEmpty());
  EXPECT_EQ(db().scalar("select 停止指令 from 市场竞单辅助"), "1");
  EXPECT_EQ(coachMessages.texts(), QStringList{"本年度竞单完毕"});
  const QStringList backups = QDir(coach.BackupFolder).entryList({"第1年选单完成*.bak"});
  EXPECT_EQ(backups.size(), 1);
  EXPECT_EQ(backups.value(0).size(), QStringLiteral("第1年选单完成20261213214500.bak").size());
  for (auto& t : teams) {
    t->seat->tick();
    EXPECT_TRUE(t->seat->view().finished);
    EXPECT_EQ(t->seat->view().coverText, "所有订单选择完毕");
    EXPECT_FALSE(t->seat->view().canAct);
  }

  coachMessages.clear();
  EXPECT_EQ(control->start(), ReleaseControl::StartResult::AlreadyFinished);
  EXPECT_EQ(coachMessages.texts(), QStringList{"本年度竞单完毕"});

  // 重开订货会: No changes nothing; Yes frees the year's orders, except one already delivered.
  db().execute("update 市场订单 set 开始时间 = '3' where 订单号 = '1LP11'");
  coachMessages.answers = {false, true};
  EXPECT_FALSE(control->reopen());
  EXPECT_EQ(db().scalar("select 停止指令 from 市场竞单辅助"), "1");
  coachMessages.clear();
  EXPECT_TRUE(control->reopen());
  EXPECT_EQ(coachMessages.texts(), (QStringList{"是否重新开第1年度订货会？", "现在可以放单了"}));
  EXPECT_EQ(db().scalar("select count(*) from 市场订单 where 选择公司 <> ''"), "1");
  EXPECT_EQ(db().scalar("select 停止指令 from 市场竞单辅助"), "0");

  coach.HostingSetting = "有";
  coachMessages.clear();
  ASSERT_EQ(StartSelection(), ReleaseControl::StartResult::Started);
  ASSERT_TRUE(RunToEnd());
  EXPECT_TRUE(coachMessages.texts().isEmpty());
  EXPECT_EQ(QDir(coach.BackupFolder).entryList({"*.bak"}).size(), 1);
}

TEST_P(SelectionProtocolTest, NobodyAdvertisedClosesTheWindowAndLeavesThePool) {
  SetUpGame(3);
  control = std::make_unique<ReleaseControl>(coach);
  control->load();
  EXPECT_EQ(control->start(), ReleaseControl::StartResult::NothingAdvertised);
  EXPECT_EQ(coachMessages.texts(), QStringList{"没有任何企业投放广告，不能放单"});
  EXPECT_EQ(db().scalar("select 业务停止点 from 系统参数"), "广告业务");
  EXPECT_EQ(db().scalar("select count(*) from 公司业务标志信息 where 放单标志 = '1'"), "0");
}

// A pick that arrives in the same second as the pass, in either order: before it, the order is the
// company's; after it, nothing is taken and the next company's turn runs on untouched.
TEST_P(SelectionProtocolTest, APickAndThePassInTheSameSecond) {
  SetUpGame(3);
  Advertise("U1", "本地", {1}, 1);
  Advertise("U2", "本地", {1}, 2);
  OpenSeats({"U1", "U2"});
  for (const bool pickFirst : {true, false}) {
    SCOPED_TRACE(pickFirst);
    db().execute("delete from 市场订单");
    Orders(3);
    ASSERT_EQ(StartSelection(), ReleaseControl::StartResult::Started);
    db().execute("update 市场竞单池 set 剩余选单时间 = 0 where 公司 = 'U1'");
    Seat("U1").tick();
    ASSERT_TRUE(Seat("U1").view().canAct);
    const selection::OrderCard chosen = Seat("U1").view().orders.first();
    Team("U1").messages.clear();
    if (pickFirst) {
      EXPECT_TRUE(Seat("U1").pick(chosen));
      server->tick();
      EXPECT_EQ(Holder(chosen.number), "U1");
    } else {
      server->tick();
      EXPECT_FALSE(Seat("U1").pick(chosen));
      EXPECT_EQ(Team("U1").messages.texts(), QStringList{"本公司的选单时间已过，未能选单！"});
      EXPECT_EQ(Holder(chosen.number), "");
    }
    EXPECT_EQ(Pool(), (TextRows{{"U2", "1", "30", "选中", ""}}));
  }
}

// Two seats click the same order: only the company on turn takes it; the other is refused and its
// click ends nobody's turn.
TEST_P(SelectionProtocolTest, TwoSeatsClickingOneOrder) {
  SetUpGame(3);
  Advertise("U1", "本地", {3}, 1);
  Advertise("U2", "本地", {1}, 2);
  Orders(3);
  OpenSeats({"U1", "U2"});
  ASSERT_EQ(StartSelection(), ReleaseControl::StartResult::Started);
  Second();
  const selection::OrderCard chosen = Seat("U1").view().orders.first();
  EXPECT_FALSE(Seat("U2").pick(chosen));
  EXPECT_EQ(Team("U2").messages.texts(), QStringList{"本公司的选单时间已过，未能选单！"});
  EXPECT_EQ(Pool().value(0).value(4), "");
  EXPECT_TRUE(Seat("U1").pick(chosen));
  EXPECT_EQ(Holder(chosen.number), "U1");
  // The list U2 still shows: the freeness check refuses it before anything is written.
  Team("U2").messages.clear();
  EXPECT_FALSE(Seat("U2").pick(chosen));
  EXPECT_EQ(Team("U2").messages.texts(), QStringList{"本单已被其它公司选择！"});
  // A second pick in the same turn takes nothing.
  EXPECT_FALSE(Seat("U1").pick(Seat("U1").view().orders.first()));
  EXPECT_EQ(db().scalar("select count(*) from 市场订单 where 选择公司 <> ''"), "1");
}

// The give-up question is still open when the turn passes: the answer gives up nothing, and the
// next company keeps its picks and its turn.
TEST_P(SelectionProtocolTest, AGiveUpAnsweredAfterTheTurnPassed) {
  platform::ScriptedMessages slow;
  SetUpGame(3);
  Advertise("U1", "本地", {3}, 1);
  Advertise("U2", "本地", {3}, 2);
  Orders(4);
  OpenSeats({"U1", "U2"});
  ASSERT_EQ(StartSelection(), ReleaseControl::StartResult::Started);
  Seconds(2);
  ASSERT_TRUE(Seat("U1").view().canAct);
  slow.whileAsked = [&] { Seconds(59); };  // U1's turn runs out while the players think
  Team("U1").ctx.messages = &slow;
  EXPECT_FALSE(Seat("U1").giveUp());
  EXPECT_EQ(slow.texts().value(1), "本公司的选单时间已过，未能放弃选单！");
  EXPECT_EQ(Pool().value(0), (common::TextRow{"U1", "1", "30", "", ""}));
  EXPECT_EQ(Pool().value(1), (common::TextRow{"U2", "2", "30", "选中", ""}));
  EXPECT_EQ(db().scalar("select count(*) from 记录操作 where 当前窗体 = '放弃选单'"), "0");
}

// A seat that missed the empty pool between two releases still lists the new release's orders, and a
// pick from the old list is refused.
TEST_P(SelectionProtocolTest, TheSeatFollowsAReleaseItDidNotSeeBegin) {
  SetUpGame(3);
  Advertise("U1", "本地", {1, 1}, 1);
  Orders(2);
  Orders(2, "本地", "P2");
  OpenSeats({"U1"});
  ASSERT_EQ(StartSelection(), ReleaseControl::StartResult::Started);
  Second();
  const selection::OrderCard old = Seat("U1").view().orders.first();
  EXPECT_EQ(old.number, "1LP12");
  // The instructor moves on to P2 and a second of that turn passes before the seat reads again.
  selection::PrepareRelease(coach, control->settings(), "1", control->lines().value(1).release);
  server->tick();
  Seat("U1").tick();
  EXPECT_TRUE(Seat("U1").view().ordersChanged);
  EXPECT_EQ(Seat("U1").view().product, "P2");
  EXPECT_EQ(Seat("U1").view().orders.first().number, "1LP22");
  EXPECT_FALSE(Seat("U1").pick(old));
  EXPECT_EQ(Team("U1").messages.texts(), QStringList{"本单不是本轮选单市场和产品的订单，不能选择！"});
  EXPECT_EQ(Holder(old.number), "");
  EXPECT_EQ(Pool().value(0).value(4), "");
}

TEST_P(SelectionProtocolTest, PickRefusalsAndTheHeldOrders) {
  SetUpGame(3);
  Advertise("U1", "本地", {9}, 1);
  AddOrder({.number = "1LP11", .quantity = 2, .total = 30, .iso9000 = "1"});
  AddOrder({.number = "1LP12", .quantity = 3, .total = 20, .iso14000 = "1"});
  AddOrder({.number = "1LP13", .quantity = 4, .total = 25, .iso9000 = "1", .iso14000 = "1"});
  AddOrder({.number = "1LP14", .quantity = 1, .total = 12, .window = "2", .iso9000 = "1", .iso14000 = "2"});
  AddOrder({.number = "1DP51", .market = "国内", .product = "P5", .quantity = 5, .total = 40, .holder = "U1"});
  OpenSeats({"U1"});
  ASSERT_EQ(StartSelection(), ReleaseControl::StartResult::Started);
  Seconds(2);
  auto& messages = Team("U1").messages;
  QHash<QString, selection::OrderCard> cards;
  for (const auto& card : Seat("U1").view().orders) cards[card.number] = card;
  EXPECT_EQ(cards["1LP11"].iso, "9K");
  EXPECT_EQ(cards["1LP12"].iso, "14K");
  EXPECT_EQ(cards["1LP13"].iso, "9K+14K");
  EXPECT_EQ(cards["1LP14"].iso, " ");
  EXPECT_EQ(cards["1LP14"].delivery, "2Q");
  EXPECT_EQ(cards["1LP11"].delivery, "1-4Q");
  EXPECT_EQ(cards["1LP11"].total, "30W");
  EXPECT_EQ(cards["1LP11"].quantity, "2个");

  Team("U1").ctx.ProgramTitle = "Meridex（学生端）";
  struct Case {
    QString order, message, caption = "Meridex系统";
  };
  for (const Case& c :
       {Case{"", "没有选择订单，请重新选择", "Meridex（学生端）"}, Case{"1LP11", "你尚未取得ISO9000认证，不能选择此单"},
        Case{"1LP12", "你尚未取得ISO14000认证，不能选择此单"},
        Case{"1LP13", "本单需要ISO9000和14000的双认证，你公司尚未取得！"}, Case{"1DP51", "本单已被其它公司选择！"}}) {
    SCOPED_TRACE(c.order.toStdString());
    messages.clear();
    selection::OrderCard card = cards.value(c.order);
    card.number = c.order;
    EXPECT_FALSE(Seat("U1").pick(card));
    EXPECT_EQ(messages.texts(), QStringList{c.message});
    EXPECT_EQ(messages.shown.value(0).caption, c.caption);
  }
  EXPECT_EQ(Pool().value(0).value(4), "") << "a refused pick leaves the turn running";

  // With ISO9000 held, the 9K order goes; an odd 条件3 needs no certificate.
  db().execute("update 记录研发 set ISO9000 = '1' where 公司 = 'U1'");
  Team("U1").seat = std::make_unique<selection::SelectionSeat>(*Team("U1").engine);
  auto& seat = Seat("U1");
  ASSERT_TRUE(seat.pick(cards["1LP11"]));
  const selection::HeldOrders held = seat.heldOrders();
  EXPECT_EQ(held.rows, (QVector<QStringList>{{"1LP11", "P1", "2", "15", "30", "1", "1-4Q", "本地", "9K"},
                                             {"1DP51", "P5", "5", "8", "40", "1", "1-4Q", "国内", ""}}));
  EXPECT_EQ(held.quantity, (std::array<int64_t, 5>{2, 0, 0, 0, 5}));
  EXPECT_EQ(held.total, (std::array<int64_t, 5>{30, 0, 0, 0, 40}));
  Seconds(2);
  messages.clear();
  ASSERT_TRUE(seat.view().canAct);
  EXPECT_TRUE(seat.pick(cards["1LP14"]));
  EXPECT_EQ(db().scalar("select count(*) from 记录操作 where 当前窗体 = '订单选择'"), "2");
}

// One certificate does not stand for the other, in the seat's check nor in the guarded pick a
// program that skips that check reaches.
TEST_P(SelectionProtocolTest, OneCertificateDoesNotTakeAnOrderAskingForTheOther) {
  SetUpGame(3);
  Advertise("U1", "本地", {9}, 1);
  AddOrder({.number = "1LP11", .quantity = 2, .total = 30, .iso9000 = "1"});
  AddOrder({.number = "1LP12", .quantity = 3, .total = 20, .iso14000 = "1"});
  OpenSeats({"U1"});
  ASSERT_EQ(StartSelection(), ReleaseControl::StartResult::Started);
  Seconds(2);
  auto& messages = Team("U1").messages;
  const struct {
    const char *held9000, *held14000, *order, *refusal;
  } cases[] = {{"1", "", "1LP12", "你尚未取得ISO14000认证，不能选择此单"},
               {"", "1", "1LP11", "你尚未取得ISO9000认证，不能选择此单"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    db().execute("update 记录研发 set ISO9000 = ?, ISO14000 = ? where 公司 = 'U1'", {c.held9000, c.held14000});
    Team("U1").seat = std::make_unique<selection::SelectionSeat>(*Team("U1").engine);
    Seconds(1);
    selection::OrderCard card;
    for (const auto& shown : Seat("U1").view().orders)
      if (shown.number == c.order) card = shown;
    ASSERT_EQ(card.number, c.order);
    messages.clear();
    EXPECT_FALSE(Seat("U1").pick(card));
    EXPECT_EQ(messages.texts(), QStringList{c.refusal});
    const engine::OrderPick pick = engine::PickMarketOrder(*Team("U1").engine, c.order);
    EXPECT_FALSE(pick.taken);
    EXPECT_EQ(pick.refusal, c.refusal);
    EXPECT_EQ(Holder(c.order), "");
    EXPECT_EQ(Pool().value(0).value(4), "") << "a refused pick leaves the turn running";
  }
}

// The certificate label of a market order for every pair of 条件2 / 条件3 values: the shipped order
// files and the generator write "" and "1"; an order file made by hand, imported as it stands, can
// hold "0" or a blank. Only "1" with the other flag "1" or empty asks for a certificate.
TEST(MarketOrderIsoLabel, EveryPairOfFlagValues) {
  const QStringList values{"", "1", "0", " "};
  const QString labels[4][4] = {
      // columns: 条件3 "", "1", "0", " "
      {"", "14K", "", ""},       // 条件2 ""
      {"9K", "9K+14K", "", ""},  // 条件2 "1"
      {"", "", "", ""},          // 条件2 "0"
      {"", "", "", ""},          // 条件2 " "
  };
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      EXPECT_EQ(engine::OrderIsoLabel(values[i], values[j]), labels[i][j])
          << "条件2 \"" << values[i].toStdString() << "\" 条件3 \"" << values[j].toStdString() << "\"";
}

// A pick refused inside its transaction (an order of another release) is shown once the transaction
// is over: while the team's box waits for its click, another company's step change and the
// instructor's release timer and turn server go on.
TEST_P(SelectionProtocolTest, ARefusedPicksBoxKeepsNoOtherProgramWaiting) {
  SetUpGame(3);
  Advertise("U1", "本地", {5}, 1);
  Orders(2);
  Orders(1, "区域", "P1", "1R");
  OpenSeats({"U1"});
  ASSERT_EQ(StartSelection(), ReleaseControl::StartResult::Started);
  Seconds(2);
  ASSERT_TRUE(Seat("U1").view().canAct);

  testsupport::TeamProgram other(game(), rules, "U3");
  engine::Engine otherEngine{other.ctx, rules};
  other.ctx.BackupFolder = coach.BackupFolder + "/";
  db().execute("update 公司信息 set 当前业务 = '长期贷款' where 公司 = 'U3'");
  other.ctx.CurrentStep = "长期贷款";  // the step its office shows
  if (GetParam() == common::Backend::Postgres) {
    // A program that waited for the refused pick's lock would give up instead of waiting for ever.
    other.ctx.db().execute("set lock_timeout = '10s'");
    coach.db().execute("set lock_timeout = '10s'");
  }
  const QString left = Pool().value(0).value(2);
  bool othersWorked = false;
  Team("U1").messages.whileShown = [&] {
    EXPECT_TRUE(engine::AdvanceStep(otherEngine));
    EXPECT_EQ(other.ctx.CurrentStep, "短期贷款1X") << other.messages.texts().join(" ").toStdString();
    control->tick();
    server->tick();
    othersWorked = true;
  };
  EXPECT_FALSE(Seat("U1").pick({.number = "1RP11"}));
  EXPECT_TRUE(othersWorked);
  EXPECT_EQ(Team("U1").messages.texts(), QStringList{"本单不是本轮选单市场和产品的订单，不能选择！"});
  EXPECT_EQ(db().scalar("select 当前业务 from 公司信息 where 公司 = 'U3'"), "短期贷款1X");
  EXPECT_EQ(Pool().value(0).value(2).toInt(), left.toInt() - 1) << "the turn server's second was written";
  EXPECT_EQ(Pool().value(0).value(4), "") << "the refused pick leaves the turn running";
}

TEST_P(SelectionProtocolTest, ANewSortListsTheOrdersAgainInItsOrder) {
  SetUpGame(3);
  Advertise("U1", "本地", {1}, 1);
  AddOrder({.number = "1LP11", .quantity = 5, .total = 20, .term = "3"});
  AddOrder({.number = "1LP12", .quantity = 2, .total = 30, .term = "1"});
  AddOrder({.number = "1LP13", .quantity = 2, .total = 22, .term = "0"});
  OpenSeats({"U1"});
  ASSERT_EQ(StartSelection(), ReleaseControl::StartResult::Started);
  Second();
  struct Case {
    selection::SortChoice choice;
    QStringList numbers;
  };
  for (const Case& c : {Case{selection::SortChoice::Quantity, {"1LP11", "1LP13", "1LP12"}},
                        Case{selection::SortChoice::UnitPrice, {"1LP12", "1LP13", "1LP11"}},
                        Case{selection::SortChoice::Term, {"1LP13", "1LP12", "1LP11"}},
                        Case{selection::SortChoice::Total, {"1LP12", "1LP13", "1LP11"}}}) {
    Seat("U1").setSort(c.choice);
    server->setSort(c.choice);
    QStringList seat, shown;
    for (const auto& card : Seat("U1").view().orders) seat << card.number;
    for (const auto& card : server->view().orders) shown << card.number;
    EXPECT_EQ(seat, c.numbers) << selection::SortWord(c.choice).toStdString();
    EXPECT_EQ(shown, c.numbers);
  }
}

}  // namespace
