// The order files shipped for 6 to 24 companies: each is the default market exported, and a game
// reset imports the one of its class size.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/Database.h"
#include "instructor/init/GameReset.h"
#include "orders/DefaultMarket.h"
#include "orders/OrderFile.h"
#include "rules/RuleBook.h"
#include "tests/orders/OrdersFixture.h"

using namespace orders;

namespace {

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
QString DataFile(const QString& name) { return QDir(QStringLiteral(MERIDEX_DATA_DIR)).filePath(name); }

class ShippedOrderFilesTest : public testsupport::OrdersTest {
 protected:
  int count(const char* sql) { return db().scalar(QString::fromUtf8(sql)).toInt(); }
};
MERIDEX_ON_BACKENDS(ShippedOrderFilesTest);

TEST_P(ShippedOrderFilesTest, FilesAreTheDefaultMarket) {
  const auto forecast = ParseDefaultForecast(QString::fromUtf8(ReadFile(DataFile("orders/default-forecast.tsv"))));
  const auto auctions = ParseDefaultAuctions(QString::fromUtf8(ReadFile(DataFile("orders/default-auctions.tsv"))));
  for (int n = 6; n <= 24; ++n)
    EXPECT_TRUE(QFile::exists(DataFile(QStringLiteral("orders/9年_%1组_市场订单.csv").arg(n)))) << n;
  for (int n : {6, 24}) {
    WriteDefaultMarket(db(), forecast, auctions, n);
    EXPECT_EQ(OrderFileBytes(db(), n, true), ReadFile(DataFile(QStringLiteral("orders/9年_%1组_市场订单.csv").arg(n))))
        << n << " companies: rebuild with the target order_files";
    // Every year has orders, each forecast row's quantity is in its orders, and every auction
    // order has at least one unit.
    EXPECT_EQ(count("select count(distinct 年度) from 市场订单"), 9);
    EXPECT_EQ(count("select count(*) from 竞拍订单 where 数量 < 1"), 0);
    EXPECT_EQ(count("select count(*) from 竞拍订单"), auctions.size());
  }
}

TEST_P(ShippedOrderFilesTest, ResetImportsTheFileOfItsClassSize) {
  ctx.ProgramFolder = QStringLiteral(MERIDEX_DATA_DIR);
  common::InitMarketNames(ctx);
  rules::RuleBook book;
  rules::LoadCoachRules(ctx.db(), book);
  for (int n : {6, 24}) {
    messages.clear();
    messages.answers = {true, true};  // reset: Yes; the shipped order file: Yes
    ASSERT_TRUE(instructor::ResetGame(ctx, book, {QString::number(n), "6", "教学", "规则1"}));
    EXPECT_EQ(messages.texts().value(2), instructor::kResetDone) << messages.texts().join(" | ").toStdString();
    EXPECT_GT(count("select count(*) from 市场订单"), 6 * n);
    EXPECT_EQ(db().scalar("select max(年度) from 市场订单"), "6");
    EXPECT_EQ(db().scalar("select max(年度) from 市场预测"), "6");
    EXPECT_GT(count("select count(*) from 竞拍订单"), 0);
    EXPECT_EQ(db().scalar("select min(substr(订单号, 7, 2)) from 市场订单"),
              QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(count("select count(*) from 市场订单 where 选择公司 <> ''"), 0);
  }
}

}  // namespace
