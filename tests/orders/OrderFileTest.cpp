// The order file: the exact bytes, the round trip, the year cut, the forecast switch, and lines that
// are refused without changing anything.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringConverter>

#include "common/Database.h"
#include "orders/OrderEditor.h"
#include "orders/OrderFile.h"
#include "tests/orders/OrdersFixture.h"

using namespace orders;

namespace {

QByteArray Gbk(const QString& text) { return QStringEncoder("GBK").encode(text); }

class OrderFileTest : public testsupport::OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    if (IsSkipped()) return;
    // Out of order on purpose: the file sorts by year, market rank, product.
    order("2CP10106", "P1", 2, 6.4, 13, "2", "1-2", "国际", "2", "U3", "5", "1", "1", "");
    order("1RP20106", "P2", 3, 7, 21, "0", "", "区域", "1");
    order("1LP10206", "P1", 1, 5.5, 6, "4", "3", "本地", "1", "", "", "", "", "1");
    order("1LP10106", "P1", 4, 5.3, 21, "1", "", "本地", "1");
    order("9DP30106", "P3", 2, 9.1, 18, "3", "", "国内", "9");
    auction("2IP1-1", "亚洲", "P1", 3, "2");
    auction("1LP4-1", "本地", "P4", 2, "1");
    forecast("1", "R", "P1", "12", "5.0");
    forecast("1", "L", "P2", "8", "6.5");
    forecast("9", "C", "P3", "20", "7.2");
  }
  QString path(const char* name = "orders.csv") { return game().tempPath(QString::fromUtf8(name)); }
  void write(const QByteArray& bytes, const char* name = "orders.csv") {
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray read(const char* name = "orders.csv") {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};
MERIDEX_ON_BACKENDS(OrderFileTest);

TEST_P(OrderFileTest, ExactBytes) {
  const QString expected = QStringLiteral(
      "*09*08***市场订单*****\r\n"
      "'1LP10106','P1','4','5.3','21','1','','本地','1','','','','','',''\r\n"
      "'1LP10206','P1','1','5.5','6','4','3','本地','1','','','','','','1'\r\n"
      "'1RP20106','P2','3','7.0','21','0','','区域','1','','','','','',''\r\n"
      "'2CP10106','P1','2','6.4','13','2','1-2','国际','2','U3','5','','1','1',''\r\n"
      "'9DP30106','P3','2','9.1','18','3','','国内','9','','','','','',''\r\n"
      "*****竞拍订单*****\r\n"
      "'1LP4-1','本地','P4','2','1','','','','0','','0','1',''\r\n"
      "'2IP1-1','亚洲','P1','3','1','','','','0','','0','2',''\r\n"
      "*****市场预测*****\r\n"
      "'1','L','P2','8','6.5'\r\n"
      "'1','R','P1','12','5.0'\r\n"
      "'9','C','P3','20','7.2'\r\n");
  ExportOrderFile(db(), path(), 8, true);
  const QByteArray bytes = read();
  EXPECT_EQ(bytes, Gbk(expected)) << QString(QStringDecoder("GBK").decode(bytes)).toStdString();
  EXPECT_TRUE(bytes.startsWith(QByteArray("*09*08***\xca\xd0\xb3\xa1\xb6\xa9\xb5\xa5*****\r\n")));  // 市场订单 in GBK
  EXPECT_TRUE(bytes.contains("'\xb1\xbe\xb5\xd8'"));                                                // '本地'
  // Without the forecast, its section line still ends the file.
  EXPECT_TRUE(OrderFileBytes(db(), 24, false).endsWith("*****\xca\xd0\xb3\xa1\xd4\xa4\xb2\xe2*****\r\n"));
  EXPECT_TRUE(OrderFileBytes(db(), 24, false).startsWith("*09*24***"));
  EXPECT_EQ(DefaultOrderFileName("6", 8), QStringLiteral("6年_8组_市场订单.csv"));
}

TEST_P(OrderFileTest, RoundTripByteForByte) {
  order("3LP10106", "P1", 2, 4.5, 9, "2", "", "本地", "3", "", "", "", "", "");
  db().execute(QStringLiteral("update 市场订单 set 到期时间 = 'a,b' where 订单号 = '3LP10106'"));  // a comma stays
  const QByteArray first = OrderFileBytes(db(), 6, true);
  write(first);
  for (const char* table : {"市场订单", "竞拍订单", "市场预测"})
    db().execute(QStringLiteral("delete from ") + QString::fromUtf8(table));
  ImportOrderFile(db(), path(), 9, true);
  EXPECT_EQ(OrderFileBytes(db(), 6, true), first);
  EXPECT_EQ(db().scalar(QStringLiteral("select 到期时间 from 市场订单 where 订单号 = '3LP10106'")), "a,b");
  // '' is read back as an empty text, never as NULL.
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from 市场订单 where 开始时间 = ''")), "5");
  // Through the program context, with its year limit.
  ctx.OperatingYears = QStringLiteral("9");
  ImportOrderFile(ctx, path(), true);
  EXPECT_EQ(OrderFileBytes(db(), 6, true), first);
}

// An auction order the editor adds holds no amount and no term until it is awarded: the file writes
// them as '' and reads them back as empty, while an awarded one keeps its figures.
TEST_P(OrderFileTest, AnAuctionOrderNotYetAwardedStaysWithoutAmountAndTerm) {
  AuctionOrderForm added{"3LP2", "3", "本地", "P2", "4"};
  ASSERT_EQ(AddAuctionOrder(db(), added, 9), kOrderAdded);
  db().execute("update 竞拍订单 set 总额 = 30, 账期 = 2 where 订单号 = '2IP1-1'");
  const QString unawarded = "select count(*) from 竞拍订单 where 总额 is null and 账期 is null";
  ASSERT_EQ(db().scalar(unawarded), "1");
  const QByteArray bytes = OrderFileBytes(db(), 6, false);
  EXPECT_TRUE(bytes.contains(Gbk("'3LP2-1','本地','P2','4','','','','','','','','3',''\r\n")))
      << QString(QStringDecoder("GBK").decode(bytes)).toStdString();
  write(bytes);
  db().execute("delete from 竞拍订单");
  ImportOrderFile(db(), path(), 9, false);
  EXPECT_EQ(db().scalar(unawarded), "1");
  EXPECT_EQ(rows("select 订单号, 总额, 账期 from 竞拍订单 where 总额 is not null order by 订单号"),
            (common::TextRows{{"1LP4-1", "0", "0"}, {"2IP1-1", "30", "2"}}));
  EXPECT_EQ(OrderFileBytes(db(), 6, false), bytes);
}

// A 9-year file into a 6-year game: rows of years 7 to 9 stay out, and those the tables held are gone.
TEST_P(OrderFileTest, YearCut) {
  write(OrderFileBytes(db(), 6, true));
  order("8LP10106", "P1", 1, 5, 5, "1", "", "本地", "8");
  ImportOrderFile(db(), path(), 6, true);
  EXPECT_EQ(rows("select 订单号 from 市场订单 where 年度 > '6' union all select 订单号 from 竞拍订单 where 年度 > '6' "
                 "union all select 年度 from 市场预测 where 年度 > '6'"),
            common::TextRows{});
  EXPECT_EQ(rows("select count(*) from 市场订单").value(0).value(0), "4");
  EXPECT_EQ(rows("select count(*) from 市场预测").value(0).value(0), "2");
}

TEST_P(OrderFileTest, ForecastSwitch) {
  write(OrderFileBytes(db(), 6, false));
  forecast("2", "D", "P1", "3", "4.0");
  const common::TextRows forecastBefore = rows("select * from 市场预测 order by 年度, 市场");
  // Without the switch the forecast stays, and nothing after its section line is read.
  write(OrderFileBytes(db(), 6, false) + Gbk("'x'\r\n"), "tail.csv");
  ImportOrderFile(db(), path("tail.csv"), 9, false);
  EXPECT_EQ(rows("select * from 市场预测 order by 年度, 市场"), forecastBefore);
  // With it, a file without forecast rows empties the forecast.
  ImportOrderFile(db(), path(), 9, true);
  EXPECT_EQ(rows("select count(*) from 市场预测").value(0).value(0), "0");
  EXPECT_EQ(rows("select count(*) from 市场订单").value(0).value(0), "5");
}

// A file without some sections leaves those tables; an empty file changes nothing.
TEST_P(OrderFileTest, MissingSectionsAndEmptyFile) {
  const common::TextRows before = market();
  write(QByteArray());
  ImportOrderFile(db(), path(), 9, true);
  EXPECT_EQ(market(), before);
  write(Gbk("*****竞拍订单*****\r\n'1RP1-1','区域','P1','4','','','','','0','','0','1',''\r\n"), "auction.csv");
  ImportOrderFile(db(), path("auction.csv"), 9, true);
  EXPECT_EQ(rows("select 订单号 from 竞拍订单"), common::TextRows{{"1RP1-1"}});
  EXPECT_EQ(rows("select count(*) from 市场订单").value(0).value(0), "5");
}

// A bad line anywhere: nothing changes and the message names the line.
TEST_P(OrderFileTest, BadLineChangesNothing) {
  const QByteArray good = OrderFileBytes(db(), 6, true);
  const QList<QByteArray> lines = good.split('\n');  // each but the last ends with "\r"
  struct Case {
    int at;  // the bad line goes before this line (1-based)
    QString line;
    QString message;  // expected part of the description
  };
  const QString order15 = QStringLiteral("'1LP10306','P1','1','5.0','5','1','','本地','1','','','','','',''");
  const QVector<Case> cases{
      {2, QStringLiteral("'1LP10306','P1','1'"), QStringLiteral("第2行：市场订单的行应有15个数值，这一行有3个")},
      {4, QStringLiteral("1LP10306,P1"), QStringLiteral("第4行：不是以逗号分隔")},
      {4, QStringLiteral("'1LP10306','P1','x','5.0','5','1','','本地','1','','','','','',''"),
       QStringLiteral("第4行：")},
      {8, order15, QStringLiteral("第8行：竞拍订单的行应有13个数值，这一行有15个")},
      {11, QStringLiteral("'1','L','P1','8'"), QStringLiteral("第11行：市场预测的行应有5个数值")},
      {6, QString(), QStringLiteral("第6行：空行")},
      {1, order15, QStringLiteral("第1行：数据行之前没有段落行")},
      {3, QStringLiteral("'1LP10306','P1','1','5.0','5','1','','本地','1','','','','',''x'"),
       QStringLiteral("第3行：")},
      {13, QStringLiteral("'7','L','P1','8','5.0','1'"),
       QStringLiteral("第13行：")},  // a year past the cut is checked too
  };
  const common::TextRows before = market();
  for (const Case& c : cases) {
    QByteArray bytes;
    for (int i = 0; i < lines.size(); ++i) {
      if (i + 1 == c.at) bytes += Gbk(c.line) + "\r\n";
      bytes += lines[i] + (i + 1 < lines.size() ? "\n" : "");
    }
    if (c.at > lines.size()) bytes += Gbk(c.line) + "\r\n";
    write(bytes);
    try {
      ImportOrderFile(db(), path(), 6, true);
      ADD_FAILURE() << "accepted line " << c.at << ": " << c.line.toStdString();
    } catch (const common::DbError& e) {
      EXPECT_TRUE(e.message().startsWith(c.message)) << e.message().toStdString();
    }
    EXPECT_EQ(market(), before) << c.line.toStdString();
  }
  // A file that cannot be read.
  EXPECT_THROW(ImportOrderFile(db(), path("missing.csv"), 9, true), common::DbError);
  // Bytes that are no GBK text.
  write("*09*06***\xca\xd0\xb3\xa1\xb6\xa9\xb5\xa5*****\r\n'\xff\xff'\r\n");
  EXPECT_THROW(ImportOrderFile(db(), path(), 9, true), common::DbError);
  EXPECT_EQ(market(), before);
}

// The order file is GBK: the same file saved as UTF-8 (with or without its mark) or UTF-16 is refused
// with a message naming its encoding, and nothing changes.
TEST_P(OrderFileTest, AFileInAnotherEncodingIsRefusedByName) {
  const QString text = QStringDecoder("GBK").decode(OrderFileBytes(db(), 6, true));
  const common::TextRows before = market();
  struct Case {
    QByteArray bytes;
    const char* encoding;
  };
  const QByteArray utf16 = QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom).encode(text);
  for (const Case& c :
       {Case{text.toUtf8(), "UTF-8"}, Case{"\xEF\xBB\xBF" + text.toUtf8(), "UTF-8"}, Case{utf16, "UTF-16"}}) {
    SCOPED_TRACE(c.encoding);
    write(c.bytes);
    try {
      ImportOrderFile(db(), path(), 9, true);
      ADD_FAILURE() << "accepted";
    } catch (const common::DbError& e) {
      EXPECT_EQ(e.message(), QStringLiteral("：文件是%1编码的文本，订单文件须为GBK编码").arg(c.encoding));
    }
    EXPECT_EQ(market(), before);
  }
}

// A section line begins with "*": a value holding a section name is a row like any other.
TEST_P(OrderFileTest, SectionLinesBeginWithStar) {
  db().execute(QStringLiteral("update 市场订单 set 到期时间 = '竞拍订单' where 订单号 = '1LP10106'"));
  write(OrderFileBytes(db(), 6, true));
  ImportOrderFile(db(), path(), 9, true);
  EXPECT_EQ(rows("select count(*) from 市场订单").value(0).value(0), "5");
  EXPECT_EQ(rows("select count(*) from 竞拍订单").value(0).value(0), "2");
}

// A value with a quote cannot be read back: the export refuses and leaves an existing file alone.
TEST_P(OrderFileTest, ExportRefusesQuotes) {
  write("old");
  db().execute(QStringLiteral("update 市场订单 set 到期时间 = 'it''s' where 订单号 = '1LP10106'"));
  EXPECT_THROW(ExportOrderFile(db(), path(), 6, true), common::DbError);
  EXPECT_EQ(read(), "old");
}

}  // namespace
