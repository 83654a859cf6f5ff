#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/TextCut.h"
#include "common/ui/CharacterLimit.h"

using namespace common;

namespace {

// Limits count what a person sees: an emoji (two UTF-16 units, or several joined) is one character
// and is kept whole or left out, never halved.
TEST(TextCut, CutsWholeCharacters) {
  const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");                               // one emoji, two units
  const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9");  // joined emoji
  const QString nineteen = QString(19, QChar(u'公'));
  struct Case {
    QString text;
    int limit;
    QString kept;
    int count;
  };
  const Case cases[] = {
      {"", 20, "", 0},
      {"abc", 2, "ab", 3},
      {nineteen + smile, 20, nineteen + smile, 20},
      {nineteen + "x" + smile, 20, nineteen + "x", 21},
      {smile + smile, 1, smile, 2},
      {family + "a", 1, family, 2},
      {"abc", 0, "", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LeftCharacters(c.text, c.limit), c.kept) << c.text.toStdString();
    EXPECT_EQ(CharacterCount(c.text), c.count) << c.text.toStdString();
  }
  EXPECT_FALSE(LeftCharacters("", 3).isNull());
}

// The registration's boxes: typing or pasting past the limit keeps whole characters only.
TEST(TextCut, BoxesKeepWholeCharacters) {
  const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
  const QString nineteen = QString(19, QChar(u'公'));
  QLineEdit name;
  LimitCharacters(&name, 20);
  name.insert(nineteen + smile + smile);
  EXPECT_EQ(name.text(), nineteen + smile);
  name.setText(nineteen + "x" + smile);
  EXPECT_EQ(name.text(), nineteen + "x");
  QPlainTextEdit description;
  LimitCharacters(&description, 10);
  description.setPlainText(QString(9, QChar(u'a')) + smile + smile);
  EXPECT_EQ(description.toPlainText(), QString(9, QChar(u'a')) + smile);
}

}  // namespace
