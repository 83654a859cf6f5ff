// The rich-text exports: the writer's bytes, a round trip through a small reader, a word processor
// where one is installed, the file names, and the operation log window that exports.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/ui/Grid.h"
#include "tests/views/ViewsFixture.h"
#include "views/ExportText.h"
#include "views/OperationRecords.h"
#include "views/RtfWriter.h"
#include "views/ui/ViewLog.h"

using namespace views;

namespace {

// The plain text of an RTF document as a reader sees it: paragraphs as CR LF, \uN? as the UTF-16
// unit (its fallback character skipped), escaped specials as themselves, the font table and every
// other control word left out.
QString RtfToText(const QByteArray& rtf) {
  QString text;
  // depth counts the open braces; skipDepth holds the depth of the group being dropped (the font
  // table), or -1 while text is kept.
  int depth = 0, skipDepth = -1;
  for (qsizetype i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == '{') {
      ++depth;
    } else if (c == '}') {
      // Only the brace that closes the skipped group ends the skip. In "{\rtf1…{\fonttbl{\f0…;}}"
      // the table group is at depth 2, its inner font group goes to 3 and back, and the `}` seen
      // at depth 2 turns output on again.
      if (depth == skipDepth) skipDepth = -1;
      --depth;
    } else if (c == '\\') {
      // A backslash as the last byte reads '\0'. That is neither a special nor a letter, so it
      // gives an empty word.
      const char next = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
      if (next == '\\' || next == '{' || next == '}') {
        if (skipDepth < 0) text += QLatin1Char(next);
        ++i;
        continue;
      }
      // A control word is the run of letters after the backslash. Its parameter is an optional
      // sign or digit followed by digits. An empty parameter converts to 0.
      qsizetype j = i + 1;
      while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
      const QByteArray word = rtf.mid(i + 1, j - i - 1);
      qsizetype k = j;
      if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) ++k;
      while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k]))) ++k;
      const int parameter = rtf.mid(j, k - j).toInt();
      // Only one space is eaten, so a second space after a control word is text.
      if (k < rtf.size() && rtf[k] == ' ') ++k;  // the delimiter
      // The skip is set before the test below, so "\fonttbl" itself adds nothing.
      if (word == "fonttbl") skipDepth = depth;
      if (skipDepth < 0) {
        if (word == "par") text += QStringLiteral("\r\n");
        if (word == "tab") text += QLatin1Char('\t');
        if (word == "u") {
          text += QChar(char16_t(parameter < 0 ? parameter + 65536 : parameter));
          ++k;  // the fallback character
        }
      }
      // i is set to the last byte consumed, so the loop's ++i starts at k.
      i = k - 1;
    } else if (c != '\r' && c != '\n' && skipDepth < 0) {
      text += QLatin1Char(c);
    }
  }
  return text;
}

TEST(RtfWriter, GoldenBytesOfThreeLines) {
  const QByteArray expected =
      "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset134 Noto Sans CJK SC;}}\r\n"
      "\\pard\\f0\\fs20 \\u20844?\\u21496?\\u-230?U2\\par\r\n"
      "x\\{y\\}\\\\z\\par\r\n"
      "1\\u-244?\\u31532?1\\u24180?\\par\r\n"
      "}\r\n";
  EXPECT_EQ(RtfDocument(QStringLiteral("公司：U2\r\nx{y}\\z\r\n1，第1年\r\n")), expected);
}

TEST(RtfWriter, RoundTripKeepsTheText) {
  // The text covers empty lines, text that looks like RTF, a tab, a character outside the BMP and
  // ü. All of them must come back unchanged.
  const QString text = QStringLiteral(
      "公司：U3\r\n序号，第X年---第X季度，业务内容\r\n\r\n\r\n"
      "1，第1年---第2季度，{\\rtf1 \\field}\ttab 😀 ü\r\n");
  EXPECT_EQ(RtfToText(RtfDocument(text)), text);
  // Other control characters are dropped; a lone LF or CR is a line break too.
  EXPECT_EQ(RtfToText(RtfDocument(QStringLiteral("a\x01"
                                                 "b\nc\rd"))),
            QStringLiteral("ab\r\nc\r\nd"));
  // Every byte is below 0x80, whatever the text holds.
  for (char byte : RtfDocument(text)) EXPECT_LT(static_cast<unsigned char>(byte), 0x80) << "ASCII only";
}

TEST(RtfWriter, WordProcessorReadsTheSameText) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  // The test is skipped when soffice is not on the PATH.
  if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
  QTemporaryDir dir;
  const QString text = QStringLiteral("公司：U2\r\n序号，第X年---第X季度，业务内容\r\n1，第1年---第1季度，x{y}\\z\r\n");
  // An empty string means the write succeeded. A failure returns a non-empty message, as the last
  // test shows.
  ASSERT_EQ(WriteRtfExport(dir.path(), QStringLiteral("export.rtf"), text), "");
  QProcess process;
  // The profile is placed in the temporary folder, so the headless conversion does not share the
  // user's own profile.
  process.start(soffice, {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + dir.path(),
                          QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
                          QStringLiteral("--outdir"), dir.path(), dir.filePath(QStringLiteral("export.rtf"))});
  ASSERT_TRUE(process.waitForFinished(120000));
  QFile converted(dir.filePath(QStringLiteral("export.txt")));
  ASSERT_TRUE(converted.open(QIODevice::ReadOnly));
  QString read = QString::fromUtf8(converted.readAll());
  // The UTF-8 text filter may begin the file with a byte-order mark, so it is dropped.
  if (read.startsWith(QChar(0xFEFF))) read.remove(0, 1);
  // Line endings are made LF on both sides and the ends are trimmed, so only the text itself is
  // compared.
  read.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QString plain = text;
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  EXPECT_EQ(read.trimmed(), plain.trimmed());
}

TEST(ExportFiles, NamesCarryTheSecondsAndFilesAreWrittenWhole) {
  // The name joins company, kind and month-day-hour-minute-second without padding: 15 July at
  // 9:05:00 gives "7-15-9-5-0".
  const QDateTime morning(QDate(2026, 7, 15), QTime(9, 5, 0));
  EXPECT_EQ(ExportFileName("U3", kJournalExport, morning), "U3公司业务流程导出7-15-9-5-0.rtf");
  EXPECT_EQ(ExportFileName("U2", kOperationLogExport, morning.addSecs(42)), "U2公司操作流程导出7-15-9-5-42.rtf");
  QTemporaryDir dir;
  QString path;
  // The missing folders "new/folder" are created, and path receives the full file path.
  EXPECT_EQ(WriteRtfExport(dir.filePath("new/folder"), "a.rtf", "x", &path), "");
  EXPECT_EQ(path, QDir(dir.filePath("new/folder")).filePath("a.rtf"));
  QFile blocker(dir.filePath("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_NE(WriteRtfExport(dir.filePath("file/below"), "a.rtf", "x"), "");  // a file where the folder goes
}

class OperationLogTest : public viewstest::ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    if (IsSkipped()) return;
    // The records table is emptied first, so the counts below depend only on these four rows:
    // three of U2 across two years and one of U1.
    ctx.db().execute("delete from 记录操作");
    record("U2", "1", "1", "广告业务", "广告投放", "广告投放：本地P1，3W", "平");
    record("U2", "2", "1", "广告业务", "", "第二年", "不平");
    record("U1", "1", "1", "广告业务", "广告投放", "别的公司", "平");
    record("U2", "1", "2", "短期贷款", "贷款", "短贷20W", "平");
    // Exports are written into the temporary folder.
    ctx.DataFolder = dir.path();
  }
  void record(const QString& company, const QString& year, const QString& quarter, const QString& step,
              const QString& screen, const QString& summary, const QString& balanced) {
    // Columns in order: company, year, quarter, step, screen, a "0", summary, time and balance
    // state.
    ctx.db().insertRow("记录操作",
                       {company, year, quarter, step, screen, "0", summary, "2026-03-07 09:05:00", balanced});
  }
  QTemporaryDir dir;
};
MERIDEX_ON_BACKENDS(OperationLogTest);

TEST_P(OperationLogTest, GridOfAYearDetailsAndExportOfAllYears) {
  const auto year2 = LoadOperationLog(ctx.db(), "U2", "2");
  ASSERT_EQ(year2.size(), 1);
  // The content cell joins screen, "-->" and summary. An empty screen leaves "-->第二年".
  EXPECT_EQ(year2[0], (QStringList{"1", "1", "广告业务", "2026-03-07 09:05:00", "-->第二年", "不平"}));
  // A line break replaces each "：" and "，", and those marks are dropped.
  EXPECT_EQ(OperationContentLines("广告投放-->广告投放：本地P1，3W"), "广告投放-->广告投放\r\n本地P1\r\n3W");

  ViewLog window(ctx, "U2");
  window.show();
  EXPECT_EQ(window.Combo1->currentText(), "第1年");
  // The grid holds a header row plus U2's two year-1 records. U1's record is left out.
  ASSERT_EQ(window.Grid1->Rows(), 3);
  EXPECT_EQ(window.Grid1->TextMatrix(2, 0), "2");
  EXPECT_EQ(window.Grid1->TextMatrix(1, 4), "广告投放-->广告投放：本地P1，3W");
  // The click fills the step and content boxes. The plain-text box shows the CR LF breaks as LF.
  window.Grid1_Click(1);
  EXPECT_EQ(window.StepBox->text(), "广告业务");
  EXPECT_EQ(window.ContentBox->toPlainText(), "广告投放-->广告投放\n本地P1\n3W");
  grab(window, "ViewLog");

  // Three exports in one minute, two of them in one second, leave three files, each named in its
  // message; each holds every year of the company.
  window.now = [] { return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 1)); };
  window.ExportOperationLog();
  window.now = [] { return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 2)); };
  window.ExportOperationLog();
  window.ExportOperationLog();
  QStringList written;
  for (const char* name :
       {"U2公司操作流程导出3-7-9-5-1.rtf", "U2公司操作流程导出3-7-9-5-2.rtf", "U2公司操作流程导出3-7-9-5-2(2).rtf"}) {
    EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromUtf8(name)))) << name;
    // Each message is the export notice naming the file that was written.
    written << platform::NamingFile("业务导出完毕", dir.filePath(QString::fromUtf8(name)));
  }
  EXPECT_EQ(messages.texts(), written);
  QFile first(dir.filePath("U2公司操作流程导出3-7-9-5-1.rtf"));
  ASSERT_TRUE(first.open(QIODevice::ReadOnly));
  // The export holds summaries only, without the screen prefix, across both years of U2.
  EXPECT_EQ(RtfToText(first.readAll()),
            "公司：U2\r\n序号，第X年---第X季度，业务内容\r\n\r\n\r\n"
            "1，第1年---第1季度，广告投放：本地P1，3W\r\n"
            "2，第2年---第1季度，第二年\r\n"
            "3，第1年---第2季度，短贷20W\r\n");

  // A company without records: the header row only, and an export of the header lines.
  ViewLog empty(ctx, "U5");
  EXPECT_EQ(empty.Grid1->Rows(), 1);
  // Clicking the header row of an empty grid leaves the boxes empty.
  empty.Grid1_Click(0);
  EXPECT_EQ(empty.StepBox->text(), "");
}

}  // namespace
