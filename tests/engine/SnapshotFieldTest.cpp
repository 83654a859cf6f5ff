// The bytes of a snapshot field: the writer encodes and escapes texts itself, so every kind of
// character must come out as Qt's own UTF-8 encoder writes the quoted text.
#include <gtest/gtest.h>

#include <QString>
#include <QVariant>
#include <string>

#include "common/Schema.h"
#include "engine/SnapshotFormat.h"

namespace {

std::string FieldBytes(const QVariant& value, common::ColumnKind kind = common::ColumnKind::Text) {
  std::string out;
  engine::AppendSnapshotField(out, value, kind);
  return out;
}

// The quoted field as Qt encodes it: quotes doubled, backslashes and line breaks escaped.
std::string QtQuoted(QString text) {
  text.replace(QLatin1Char('"'), QStringLiteral("\"\""))
      .replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
      .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
      .replace(QLatin1Char('\r'), QStringLiteral("\\r"));
  return (QLatin1Char('"') + text + QLatin1Char('"')).toUtf8().toStdString();
}

TEST(SnapshotFieldTest, TextsOfEveryUtf8LengthAndEscapeComeOutAsQtEncodesThem) {
  const QString lone = QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xDC00);
  const QString endsHigh = QStringLiteral("a") + QChar(0xD83D);
  const QString texts[] = {QStringLiteral("it's \"quoted\", a\\b\r\nsecond line,"),
                           QStringLiteral(""),
                           QStringLiteral("\t\x01 ascii ~\x7f"),
                           QStringLiteral("é×· \u0080\u07ff"),       // two bytes
                           QStringLiteral("前后空格 \u0800\uffff"),  // three bytes
                           QStringLiteral("𠀀😀 \"pair\" \n"),        // surrogate pairs: four bytes
                           lone,
                           endsHigh};
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(FieldBytes(text), QtQuoted(text));
  }
}

TEST(SnapshotFieldTest, NullsNumbersAndBytes) {
  EXPECT_EQ(FieldBytes(QVariant()), "");
  EXPECT_EQ(FieldBytes(QVariant(QMetaType::fromType<QString>())), "");
  EXPECT_EQ(FieldBytes(QVariant(QMetaType::fromType<double>()), common::ColumnKind::Number), "");
  EXPECT_EQ(FieldBytes(QVariant::fromValue<qlonglong>(-9007199254740993LL), common::ColumnKind::Number),
            "\"-9007199254740993\"");
  EXPECT_EQ(FieldBytes(QVariant(0.1 + 0.2), common::ColumnKind::Number), "\"0.30000000000000004\"");
  EXPECT_EQ(FieldBytes(QVariant(-12.5), common::ColumnKind::Number), "\"-12.5\"");
  EXPECT_EQ(FieldBytes(QVariant(QByteArray("\x00\xff\"", 3)), common::ColumnKind::Blob), "\"AP8i\"");
  // Bytes in a text column are read as UTF-8 text.
  EXPECT_EQ(FieldBytes(QVariant(QByteArray("a\"中"))), QtQuoted(QStringLiteral("a\"中")));
}

// A value looked at where the driver holds it is written as its value would be.
TEST(SnapshotFieldTest, ACellComesOutAsItsValue) {
  using Kind = common::CellView::Kind;
  const QByteArray utf8 = QStringLiteral("it's \"现金\", a\\b\r\n𠀀").toUtf8();
  const QByteArray broken("a\xff\xfe\"", 4);  // not UTF-8: written as the driver would decode it
  const QVariant blob(QByteArray("\x00\xff\"", 3));
  const common::CellView cells[] = {
      {},
      {Kind::Integer, -9007199254740993LL},
      {Kind::Integer, 0},
      {Kind::Real, 0, 0.1 + 0.2},
      {Kind::Text, 0, 0, utf8.constData(), utf8.size()},
      {Kind::Text, 0, 0, "", 0},
      {Kind::Text, 0, 0, broken.constData(), broken.size()},
      {Kind::Value, 0, 0, nullptr, 0, &blob},
  };
  for (const common::ColumnKind kind : {common::ColumnKind::Text, common::ColumnKind::Number, common::ColumnKind::Blob})
    for (const common::CellView& cell : cells) {
      std::string written;
      engine::AppendSnapshotCell(written, cell, kind);
      EXPECT_EQ(written, FieldBytes(common::CellValue(cell), kind))
          << static_cast<int>(cell.kind) << " in column kind " << static_cast<int>(kind);
    }
}

}  // namespace
