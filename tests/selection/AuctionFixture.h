#pragma once
// One game database shared by the instructor's program and three team programs (U1, U2, U3), each
// with its own connection, context, rule objects and scripted messages, as the order auction runs
// between them. Auction settings and auction orders are the test's own.
#include <QStringList>
#include <array>
#include <memory>

#include "common/Numbers.h"
#include "common/ProgramContext.h"
#include "platform/Messages.h"
#include "rules/RuleBook.h"
#include "selection/Auction.h"
#include "tests/support/GameDb.h"

// Readable texts in test output.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace auctiontest {

// The steady clock of a start at time 0.
inline int64_t AtZero() { return 0; }

struct Program {
  platform::ScriptedMessages messages;
  common::ProgramContext ctx;
  rules::RuleBook book;
};

class AuctionTest : public testsupport::BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped()) return;
    db().execute(QStringLiteral("delete from 竞拍订单"));
    setSettings(30, 2, 1);
    for (int n = 1; n <= 3; ++n) addCompany(QStringLiteral("U%1").arg(n), 20, QStringLiteral("4"));
    coach = connect();
    coach->ctx.CurrentYear = QStringLiteral("1");
    coach->ctx.OperatingYears = QStringLiteral("3");
    for (int n = 0; n < 3; ++n) {
      teams[n] = connect();
      teams[n]->ctx.CurrentCompany = QStringLiteral("U%1").arg(n + 1);
    }
    loadRules();
  }
  void TearDown() override {
    coach.reset();
    for (auto& t : teams) t.reset();
    BackendTest::TearDown();
  }

  std::unique_ptr<Program> connect() {
    auto p = std::make_unique<Program>();
    p->ctx.DbConnection = game().connect();
    p->ctx.messages = &p->messages;
    p->ctx.CompanyCount = 3;
    common::BuildCompanyIds(p->ctx);
    return p;
  }
  // The rule objects as each program loads them at its start.
  void loadRules() {
    rules::LoadCoachRules(db(), coach->book);
    for (auto& t : teams) rules::LoadTeamRules(db(), t->book);
  }
  void setSettings(int seconds, int perRound, double fee) {
    db().execute(QStringLiteral("update 规则库_重要参数 set 竞拍时间 = ?, 竞拍同拍数 = ?, 竞拍费用 = ?"),
                 {seconds, perRound, fee});
  }
  // A company standing at this quarter counter (广告业务) with this much cash and ISO9000 only.
  void addCompany(const QString& code, double cash, const QString& time) {
    db().insertRow(QStringLiteral("公司信息"),
                   {code, code, QString(), QStringLiteral("50"), time, QStringLiteral("广告业务"), QString(), QString(),
                    QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                    QStringLiteral("50"), QStringLiteral("0")});
    db().insertRow(QStringLiteral("记录现金"), {code, cash});
    db().insertRow(QStringLiteral("记录研发"), {code, "1", "", "", "", "", "1", "", "", "", "", "1", ""});
  }
  // An auction order as the order editor writes it.
  void addAuctionOrder(const QString& number, const QString& product, int quantity, const QString& year,
                       const QString& iso9000 = QString(""), const QString& iso14000 = QString("")) {
    db().insertRow(QStringLiteral("竞拍订单"), {number, QStringLiteral("本地"), product, quantity, iso9000, iso14000,
                                                QString(""), QString(""), 0, QString(""), 0, year, QString("")});
  }
  void bid(int team, const QString& order, double price, const QString& delivery, const QString& term,
           const QString& score) {
    teams[team]->ctx.db().insertRow(QStringLiteral("竞拍订单池"),
                                    {teams[team]->ctx.CurrentCompany, order, price, delivery, term, score});
  }
  QString cash(const QString& code) {
    return db().scalar(QStringLiteral("select 现金 from 记录现金 where 公司 = ?"), {code});
  }
  QStringList states() {
    QStringList s;
    for (const selection::AuctionOrder& o : selection::LoadAuctionOrders(db(), QStringLiteral("1")))
      s << o.number + QLatin1Char(':') + o.state;
    return s;
  }

  std::unique_ptr<Program> coach;
  std::array<std::unique_ptr<Program>, 3> teams;
};

}  // namespace auctiontest
