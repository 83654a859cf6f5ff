// The order-card and forecast workbooks, read back from the .xlsx: the sheet's XML cells.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>

#include "common/Database.h"
#include "orders/Workbooks.h"
#include "tests/orders/OrdersFixture.h"

using namespace orders;

namespace {

// Reads one member of the .xlsx, which is a zip archive, by running unzip -p to print that member
// to standard output. It waits at most 30 seconds and returns whatever output came.
QByteArray Unzipped(const QString& xlsx, const QString& member) {
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, member});
  unzip.waitForFinished(30000);
  return unzip.readAllStandardOutput();
}

// The cells of the first sheet with their texts ("J2" → "1LP10106"), numbers as written.
QHash<QString, QString> Cells(const QString& xlsx) {
  // Collects the first <t> text of each <si> entry in file order, so index k of the list is shared
  // string k. An entry split into several runs keeps only its first run's text.
  QStringList shared;
  static const QRegularExpression si(QStringLiteral("<si>(.*?)</si>"));
  static const QRegularExpression t(QStringLiteral("<t[^>]*>([^<]*)</t>"));
  const QString strings = QString::fromUtf8(Unzipped(xlsx, QStringLiteral("xl/sharedStrings.xml")));
  for (auto m = si.globalMatch(strings); m.hasNext();) shared << t.match(m.next().captured(1)).captured(1);
  QHash<QString, QString> cells;
  // Captures the reference, the attributes and an optional <v> value. A self-closing cell such as
  // <c r="L6" s="1"/> does not match, so it is absent from the hash rather than empty.
  static const QRegularExpression cell(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*)>(?:<v>([^<]*)</v>)?</c>"));
  const QString sheet = QString::fromUtf8(Unzipped(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
  for (auto m = cell.globalMatch(sheet); m.hasNext();) {
    const auto c = m.next();
    // With t="s" the value is an index into the shared strings: <v>9</v> gives shared[9], and an
    // index out of range gives an empty text. Without it the number is kept as written, e.g.
    // "5.3".
    cells[c.captured(1)] =
        c.captured(2).contains(QLatin1String("t=\"s\"")) ? shared.value(c.captured(3).toInt()) : c.captured(3);
  }
  return cells;
}

class WorkbooksTest : public testsupport::OrdersTest {};
MERIDEX_ON_BACKENDS(WorkbooksTest);

TEST_P(WorkbooksTest, OrderCards) {
  order("2RP10106", "P1", 3, 5.5, 17, "2", "1-2", "区域", "2", "", "", "", "1", "1");
  order("1LP20106", "P2", 2, 7, 14, "0", "", "本地", "1", "", "", "", "", "1");
  order("1LP10106", "P1", 4, 5.3, 21, "1", "", "本地", "1");
  const QString path = game().tempPath(DefaultOrderCardFileName("6", 8));
  EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("6年_8组_Pelora订单.xlsx"));
  WriteOrderCardWorkbook(db(), path);
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_EQ(QDir(game().tempPath(".")).entryList({"*.part"}, QDir::Files | QDir::Hidden), QStringList{});
  EXPECT_TRUE(QString::fromUtf8(Unzipped(path, "xl/workbook.xml")).contains(QStringLiteral("name=\"订单\"")));
  const QHash<QString, QString> cells = Cells(path);
  const QStringList row2{cells["A2"], cells["B2"], cells["C2"], cells["D2"], cells["E2"],
                         cells["F2"], cells["G2"], cells["H2"], cells["I2"], cells["J2"]};
  EXPECT_EQ(row2, (QStringList{"1", "1", "本地", "P1", "4", "5.3", "21", "1", "  ", "1LP10106"}));
  EXPECT_EQ(cells["I3"], "  14K");
  EXPECT_EQ(cells["J3"], "1LP20106");
  EXPECT_EQ(cells["I4"], "9K  14K");
  EXPECT_EQ(cells["C4"], "区域");
  EXPECT_EQ(cells["F4"], "5.5");
  EXPECT_FALSE(cells.contains("A5"));
  EXPECT_EQ(cells["J1"], "订单号");
  // Texts, not numbers, in columns 2 to 10.
  EXPECT_TRUE(QString::fromUtf8(Unzipped(path, "xl/worksheets/sheet1.xml"))
                  .contains(QRegularExpression(QStringLiteral("<c r=\"E2\"[^>]* t=\"s\""))));

  // No orders: the heading alone.
  db().execute(QStringLiteral("delete from 市场订单"));
  WriteOrderCardWorkbook(db(), path);
  EXPECT_FALSE(Cells(path).contains("A2"));
  // A place that cannot be written: an error, and no file.
  EXPECT_THROW(WriteOrderCardWorkbook(db(), game().tempPath("no/such/folder/x.xlsx")), common::DbError);
}

TEST_P(WorkbooksTest, Forecast) {
  forecast("1", "L", "P1", "33", "5");
  forecast("2", "R", "P2", "8", "7.2");
  forecast("9", "C", "P5", "4", "11.5");
  const QString path = game().tempPath("forecast.xlsx");
  // Quantities sit at row (market block + year) and column (11 + product). Prices are transposed:
  // row (block + product) and column (17 + year). The blocks begin at row 4 for 本地, 17 for 区域 and
  // 56 for 国际. For 国际 year 9 P5 this gives P65 for the quantity and Z61 for the price.
  WriteForecastWorkbook(db(), path, 9);
  QHash<QString, QString> cells = Cells(path);
  EXPECT_EQ(cells["L5"], "33");        // 本地, year 1, P1: (4 + 1, 11 + 1)
  EXPECT_EQ(cells["R5"], "5.0");       // its price: (4 + 1, 17 + 1)
  EXPECT_EQ(cells["M19"], "8");        // 区域, year 2, P2: (17 + 2, 11 + 2)
  EXPECT_EQ(cells["S19"], "7.2");      // (17 + 2, 17 + 2)
  EXPECT_EQ(cells["P65"], "4");        // 国际, year 9, P5: (56 + 9, 11 + 5)
  EXPECT_EQ(cells["Z61"], "11.5");     // (56 + 5, 17 + 9)
  EXPECT_FALSE(cells.contains("L6"));  // no row: an empty text
  EXPECT_EQ(cells["A4"], "本地市场");
  // A 6-year game: years 7 to 9 are not written.
  WriteForecastWorkbook(db(), path, 6);
  cells = Cells(path);
  EXPECT_FALSE(cells.contains("P65"));
  // X is column 24 = 17 + 7, the year-7 heading, which a 6-year game leaves out. W4 = 17 + 6 still
  // holds 第6年.
  EXPECT_FALSE(cells.contains("X4"));
  EXPECT_EQ(cells["W4"], "第6年");
}

}  // namespace
