/*
 * Checks HashPassword and CheckPassword. Hashes are salted, so the same text hashes differently
 * each time, yet each hash accepts only its own text. An empty stored value means no password has
 * been set yet, and only empty input matches it.
 */
#include <gtest/gtest.h>

#include "common/Password.h"

using namespace common;

TEST(Password, HashIsSaltedAndChecks) {
  const QString typed = QStringLiteral("a'b\"密码");
  const QString h1 = HashPassword(typed);
  const QString h2 = HashPassword(typed);
  EXPECT_NE(h1, h2);                 // salted
  EXPECT_FALSE(h1.contains(typed));  // never stored in the clear
  EXPECT_TRUE(CheckPassword(h1, typed));
  EXPECT_FALSE(CheckPassword(h1, QStringLiteral("a'b")));
  EXPECT_FALSE(CheckPassword(h1, QString()));
}

TEST(Password, EmptyStoredValueMeansNoPasswordYet) {
  EXPECT_EQ(HashPassword(QString()), QString());
  EXPECT_TRUE(CheckPassword(QString(), QString()));
  EXPECT_FALSE(CheckPassword(QString(), QStringLiteral("x")));
}
