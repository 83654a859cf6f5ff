/*
 * Tests Schema::parse on its text format: a table line, then indented column lines and index,
 * unique and cover lines. Index names join a prefix for each kind (ix, ux, cx), the table name and
 * the column names with underscores. A bad line makes the parse return no tables at all and an
 * error that names the line number.
 */
#include <gtest/gtest.h>

#include "common/Schema.h"

using namespace common;

namespace {

TEST(Schema, IndexLinesNameTheirColumnsAndKeys) {
  QString error;
  const Schema schema = Schema::parse(QStringLiteral("table 市场订单\n"
                                                     "  订单号 text\n"
                                                     "  年度 text\n"
                                                     "  选择公司 text\n"
                                                     "  index 年度 选择公司\n"
                                                     "  unique 订单号\n"
                                                     "  cover 选择公司\n"),
                                      &error);
  ASSERT_EQ(error, "");
  const Table* orders = schema.table(QStringLiteral("市场订单"));
  ASSERT_NE(orders, nullptr);
  EXPECT_EQ(orders->columnNames(), QStringList({"订单号", "年度", "选择公司"}));
  // One index is made per index line, in the order the lines are written.
  ASSERT_EQ(orders->indexes.size(), 3);
  EXPECT_EQ(orders->indexes[0].name, "ix_市场订单_年度_选择公司");
  EXPECT_EQ(orders->indexes[0].columns, QStringList({"年度", "选择公司"}));
  EXPECT_FALSE(orders->indexes[0].unique);
  EXPECT_EQ(orders->indexes[1].name, "ux_市场订单_订单号");
  EXPECT_TRUE(orders->indexes[1].unique);
  // A covering index: its columns first, then every other one in the defined order.
  EXPECT_EQ(orders->indexes[2].name, "cx_市场订单_选择公司");
  EXPECT_EQ(orders->indexes[2].columns, QStringList({"选择公司", "订单号", "年度"}));
  EXPECT_FALSE(orders->indexes[2].unique);
}

TEST(Schema, BadIndexLinesAreRefusedWithTheirLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"table t\n  a text\n  index\n", "schema line 3: expected 'index|unique|cover COLUMN...'"},
      {"table t\n  a text\n  index b\n", "schema line 3: index on a column not defined above: b"},
      {"table t\n  index a\n  a text\n", "schema line 2: index on a column not defined above: a"},
      {"table t\n  a text\n  index a\n  index a\n", "schema line 4: index defined twice: ix_t_a"},
      // Longer than the 63 bytes a server keeps of a name.
      {"table 一二三四五六七八九十\n  十一十二十三十四十五十六 text\n  index 十一十二十三十四十五十六\n",
       "schema line 3: index name too long: ix_一二三四五六七八九十_十一十二十三十四十五十六"},
  };
  for (const auto& c : cases) {
    QString error;
    const Schema schema = Schema::parse(QString::fromUtf8(c.text), &error);
    EXPECT_EQ(error, QString::fromUtf8(c.error)) << c.text;
    // Any error throws away the whole schema, not just the table with the bad line.
    EXPECT_TRUE(schema.tables().isEmpty()) << c.text;
  }
}

}  // namespace
