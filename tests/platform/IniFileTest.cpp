/*
 * Exercises the settings-file routines against files written into a temporary folder.
 * readProfileString trims a value and gives an empty text for a missing file, section or key, and
 * it cuts long values at 511 bytes on a whole character. writeProfileString creates the file and
 * replaces one key while keeping the others, and it leaves the file readable by its owner only. It
 * refuses any section, key or value holding a CR or LF and leaves the file byte for byte as it
 * was.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/IniFile.h"

using platform::readProfileString;
using platform::writeProfileString;

namespace {

// Always writes to config.ini in the folder, so a second call overwrites the same file and a path
// returned earlier still points at it.
QString writeFile(const QTemporaryDir& dir, const QByteArray& content) {
  const QString path = dir.filePath(QStringLiteral("config.ini"));
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(content);
  return path;
}

TEST(IniFile, ReadsTrimmedValuesAndEmptyForAnythingMissing) {
  QTemporaryDir dir;
  const QString path = writeFile(dir, "[DB]\r\nIP = . \r\n[Other]\r\nPASS=x\r\n");
  EXPECT_EQ(readProfileString(path, "DB", "IP"), ".");
  EXPECT_EQ(readProfileString(path, "DB", "PASS"), "");  // key only in another section
  EXPECT_EQ(readProfileString(path, "NONE", "IP"), "");
  EXPECT_EQ(readProfileString(dir.filePath("missing.ini"), "DB", "IP"), "");
}

TEST(IniFile, LongValueIsCutTo511Bytes) {
  QTemporaryDir dir;
  const QString path = writeFile(dir, "[DB]\nIP=" + QByteArray(600, 'a') + "\n");
  // 600 bytes of single-byte characters come back as exactly the first 511.
  EXPECT_EQ(readProfileString(path, "DB", "IP"), QString(511, QLatin1Char('a')));
  // A cut never splits a character in two.
  writeFile(dir, "[DB]\nIP=" + QString(300, QChar(0x65B0)).toUtf8() + "\n");
  // U+65B0 takes three bytes in UTF-8, so 511 bytes hold 170 whole characters (510 bytes), and the
  // 171st, which would need bytes 511 to 513, is dropped whole.
  EXPECT_EQ(readProfileString(path, "DB", "IP"), QString(170, QChar(0x65B0)));
}

TEST(IniFile, WriteCreatesAndReplacesKeepingOtherEntries) {
  QTemporaryDir dir;
  const QString path = dir.filePath("config.ini");
  ASSERT_TRUE(writeProfileString(path, "DB", "IP", "server1", true));
  ASSERT_TRUE(writeProfileString(path, "DB", "PASS", "p'w", true));
  ASSERT_TRUE(writeProfileString(path, "OTHER", "K", "v", true));
  ASSERT_TRUE(writeProfileString(path, "DB", "IP", "192.168.0.2:5433", true));
  EXPECT_EQ(readProfileString(path, "DB", "IP"), "192.168.0.2:5433");
  EXPECT_EQ(readProfileString(path, "DB", "PASS"), "p'w");
  EXPECT_EQ(readProfileString(path, "OTHER", "K"), "v");
  // It holds the database password: only its owner may read it.
  EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

// A password typed with a line break must not add lines (keys, sections) to the settings file.
TEST(IniFile, TextsWithLineBreaksAreRefusedAndTheFileKept) {
  QTemporaryDir dir;
  const QByteArray before = "[DB]\r\nIP=.\r\nPASS=old\r\n";
  const QString path = writeFile(dir, before);
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"DB", "PASS", "x\nIP=10.0.0.9"}, {"DB", "PASS", "x\r[Evil]"}, {"DB", "PA\nSS", "x"}, {"D\r\nB", "PASS", "x"}};
  for (const auto& c : cases) {
    // Each case puts a CR, an LF or both into the value, the key or the section, and every one
    // must be refused.
    EXPECT_FALSE(writeProfileString(path, c.section, c.key, c.value, true)) << c.value;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before) << c.value;
  }
  EXPECT_EQ(readProfileString(path, "DB", "IP"), ".");
}

}  // namespace
