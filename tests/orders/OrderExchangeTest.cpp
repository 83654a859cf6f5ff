// The editors' import and export buttons after the file dialog: cancel, success and failure messages.
#include <gtest/gtest.h>

#include <QFile>

#include "orders/OrderExchange.h"
#include "orders/OrderFile.h"
#include "orders/Workbooks.h"
#include "tests/orders/OrdersFixture.h"

using namespace orders;

namespace {

// Two orders (one for year 1, one for year 7) and one forecast row, in a game of 8 companies that
// runs for 6 years.
class OrderExchangeTest : public testsupport::OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    // A skipped backend returns before any row is written.
    if (IsSkipped()) return;
    ctx.CompanyCount = 8;
    ctx.OperatingYears = "6";
    order("1LP10108", "P1", 4, 5.3, 21, "1", "", "本地", "1");
    // Year 7 lies past the 6-year limit, so importing through ctx keeps only the year-1 order.
    order("7LP10108", "P1", 4, 5.3, 21, "1", "", "本地", "7");
    forecast("1", "L", "P1", "12", "5.0");
  }
};
MERIDEX_ON_BACKENDS(OrderExchangeTest);

TEST_P(OrderExchangeTest, CancelSuccessFailure) {
  // Cancelled dialogs: nothing written, nothing shown.
  ImportOrdersDialog(ctx, std::nullopt, true);
  ExportOrdersCsv(ctx, std::nullopt, true);
  ExportOrdersXls(ctx, std::nullopt);
  ExportForecastXls(ctx, std::nullopt);
  EXPECT_TRUE(messages.texts().isEmpty());

  const QString csv = game().tempPath("orders.csv");
  ExportOrdersCsv(ctx, csv, false);
  // The CSV on disk must equal, byte for byte, what OrderFileBytes builds for 8 companies with
  // false as its last argument.
  EXPECT_TRUE(OrderFileBytes(db(), 8, false) == [&] {
    QFile f(csv);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }());
  ImportOrdersDialog(ctx, csv, false);  // the year limit of the game: 6
  // Of the two orders, only the year-1 one survives the year cut.
  EXPECT_EQ(db().scalar("select count(*) from 市场订单"), "1");
  EXPECT_EQ(db().scalar("select count(*) from 市场预测"), "1");
  ExportOrdersXls(ctx, game().tempPath("cards.xlsx"));
  ExportForecastXls(ctx, game().tempPath("forecast.xlsx"));
  // An export's message names its file; the import's does not.
  EXPECT_EQ(messages.texts(),
            (QStringList{platform::NamingFile(kExportDone, csv), kImportDone,
                         platform::NamingFile(kExportDone, game().tempPath("cards.xlsx")),
                         platform::NamingFile(kForecastExportDone, game().tempPath("forecast.xlsx"))}));
  EXPECT_TRUE(QFile::exists(game().tempPath("cards.xlsx")));
  EXPECT_TRUE(QFile::exists(game().tempPath("forecast.xlsx")));

  // Clearing the messages lets the three failures below be checked by index from 0.
  messages.clear();
  ImportOrdersDialog(ctx, game().tempPath("missing.csv"), true);
  // A folder that does not exist makes the write fail.
  ExportOrdersCsv(ctx, game().tempPath("no/folder/x.csv"), true);
  ExportForecastXls(ctx, game().tempPath("no/folder/x.xlsx"));
  ASSERT_EQ(messages.texts().size(), 3);
  // Failure texts begin with the fixed text and a full-width colon, followed by the detail.
  EXPECT_TRUE(messages.texts()[0].startsWith(kImportFailed + QStringLiteral("：")));
  EXPECT_TRUE(messages.texts()[1].startsWith(kExportFailed + QStringLiteral("：")));
  EXPECT_TRUE(messages.texts()[2].endsWith(kForecastExportFailed));
  // The failed import leaves the single order in place.
  EXPECT_EQ(db().scalar("select count(*) from 市场订单"), "1");
}

}  // namespace
