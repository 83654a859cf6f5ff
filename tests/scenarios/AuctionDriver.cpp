// One program of the auction process scenario, on the embedded game database the test has set up.
//   auction_driver coach GAME_FILE AUCTIONS SECONDS: the instructor's side runs the auction of year 1
//     AUCTIONS times (each run after the first takes back the orders of the one before and refunds
//     their fees, as the restart does), ticking four times a second.
//   auction_driver seat GAME_FILE COMPANY AUCTIONS SECONDS: a team's seat follows the rounds and
//     bids on every running auction order at moments of its own, until it has seen AUCTIONS end.
// Exits 0 when done; 1 with the reason on stderr on a failure; 2 for a wait past SECONDS.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <chrono>
#include <cstdio>

#include "common/Database.h"
#include "common/ProgramContext.h"
#include "platform/Messages.h"
#include "rules/RuleBook.h"
#include "selection/AuctionControl.h"
#include "selection/AuctionSeat.h"

namespace {

using Clock = std::chrono::steady_clock;

struct TimedOut {
  QString what;
};

struct Program {
  platform::ScriptedMessages messages;  // every question answered Yes
  common::ProgramContext ctx;
  rules::RuleBook book;
};

void Pause(Clock::time_point deadline, const QString& what, int ms) {
  if (Clock::now() > deadline) throw TimedOut{what};
  QThread::msleep(ms);
}

int RunCoach(Program& p, int auctions, Clock::time_point deadline) {
  rules::LoadCoachRules(p.ctx.db(), p.book);
  p.ctx.CurrentYear = QStringLiteral("1");
  selection::AuctionControl control(p.ctx, p.book);
  control.load();
  QElapsedTimer clock;
  clock.start();
  int rounds = 0;
  for (int run = 1; run <= auctions; ++run) {
    if (run > 1) Pause(deadline, QStringLiteral("the seats to see the end"), 1500);
    control.chooseYear(QStringLiteral("1"));
    const QString refusal = control.start([&clock] { return static_cast<int64_t>(clock.elapsed()); });
    if (!refusal.isEmpty() || !control.running()) {
      std::fprintf(stderr, "S1: the auction did not start: %s\n", qPrintable(refusal));
      return 1;
    }
    ++rounds;
    for (;;) {
      Pause(deadline, QStringLiteral("the end of the auction"), 250);
      const auto tick = control.tick(clock.elapsed());
      if (tick == selection::AuctionControl::Tick::Finished) break;
      if (tick == selection::AuctionControl::Tick::NewRound) ++rounds;
    }
  }
  std::printf("S1: %d auctions, %d rounds\n", auctions, rounds);
  return 0;
}

int RunSeat(Program& p, const QString& company, int auctions, Clock::time_point deadline) {
  rules::LoadTeamRules(p.ctx.db(), p.book);
  p.ctx.CurrentCompany = company;
  const int number = company.mid(1).toInt();
  selection::AuctionRoundWatch watch;
  watch.shown(selection::ReadAuctionSeat(p.ctx.db(), company));
  int ended = 0, placed = 0, refused = 0, step = 0;
  while (ended < auctions) {
    Pause(deadline, QStringLiteral("the auction"), 50 + 37 * number % 90);
    const selection::AuctionRoundWatch::Tick tick = watch.tick(selection::ReadAuctionSeat(p.ctx.db(), company));
    if (tick.kind == selection::AuctionRoundWatch::Kind::Over) {
      ++ended;
      // The next run puts the year's orders back to waiting: wait for it.
      while (ended < auctions && watch.tick(selection::ReadAuctionSeat(p.ctx.db(), company)).kind ==
                                         selection::AuctionRoundWatch::Kind::Over)
        Pause(deadline, QStringLiteral("the next auction"), 50);
      continue;
    }
    // Every few polls a bid on each running order, the price, delivery and payment of its own.
    if (++step % (2 + number % 3) != 0) continue;
    for (const selection::AuctionOrder& order : selection::LoadAuctionOrders(p.ctx.db(), QString())) {
      if (order.state != selection::kAuctionRunning) continue;
      const QStringList prices =
          selection::AuctionPriceList(order.quantity.toDouble(), p.book.ProductRules.直接成本(order.product).number(),
                                      p.book.EmergencyRules.倍数(order.product).number());
      if (prices.isEmpty()) continue;
      const selection::AuctionBid bid{
          order, prices[(number * 5 + step) % prices.size()],
          selection::kDeliveryChoices[(number + step) % selection::kDeliveryChoices.size()],
          selection::kPaymentChoices[(number * 3 + step) % selection::kPaymentChoices.size()]};
      (selection::PlaceAuctionBid(p.ctx, p.book, bid).isEmpty() ? placed : refused)++;
    }
  }
  std::printf("%s: %d bids placed, %d refused\n", qPrintable(company), placed, refused);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const bool coach = args.value(1) == QLatin1String("coach");
  if (!(coach && args.size() == 5) && !(args.value(1) == QLatin1String("seat") && args.size() == 6)) {
    std::fprintf(stderr,
                 "usage: auction_driver coach GAME_FILE AUCTIONS SECONDS | seat GAME_FILE COMPANY AUCTIONS SECONDS\n");
    return 2;
  }
  const QString who = coach ? QStringLiteral("S1") : args[3];
  const auto deadline = Clock::now() + std::chrono::seconds(args.last().toInt());
  common::DbSettings settings;
  settings.backend = common::Backend::Sqlite;
  settings.sqliteFile = args[2];
  Program p;
  p.ctx.messages = &p.messages;
  p.ctx.DbConnection = std::make_unique<common::Database>(settings);
  QString error;
  if (!p.ctx.DbConnection->open(&error)) {
    std::fprintf(stderr, "%s: cannot open the game database: %s\n", qPrintable(who), qPrintable(error));
    return 1;
  }
  try {
    return coach ? RunCoach(p, args[3].toInt(), deadline) : RunSeat(p, who, args[4].toInt(), deadline);
  } catch (const TimedOut& t) {
    std::fprintf(stderr, "%s: timed out waiting for %s\n", qPrintable(who), qPrintable(t.what));
    return 2;
  } catch (const common::DbError& e) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(who), qPrintable(e.message()));
    return 1;
  }
}
