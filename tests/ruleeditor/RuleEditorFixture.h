#pragma once
// A fresh game database with the instructor's context and rule objects, and the whole rule book
// (every rule table, the line graph and every company's lines) as rows to compare.
#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>
#include <ostream>

#include "common/Schema.h"
#include "rules/RuleBook.h"
#include "tests/support/GameDb.h"

// Readable texts in test output.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace testsupport {

class RuleEditorTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    rules::LoadCoachRules(ctx.db(), book);
  }

  // Every row of every rule table, the line graph and the lines, without auto-numbers, sorted.
  common::TextRows ruleBook() {
    common::TextRows all;
    for (const common::Table& t : common::Schema::game().tables()) {
      if (!t.name.startsWith(QStringLiteral("规则库_")) && t.name != QStringLiteral("生产线样本") &&
          t.name != QStringLiteral("生产线规则") && t.name != QStringLiteral("生产线记录"))
        continue;
      QStringList columns;
      for (const common::Column& c : t.columns)
        if (c.kind != common::ColumnKind::Id) columns << c.name;
      for (common::TextRow row :
           db().query(QStringLiteral("select %1 from %2 order by %1").arg(columns.join(','), t.name))) {
        row.prepend(t.name);
        all << row;
      }
    }
    return all;
  }
  int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
  QString value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
  int operationRecords() { return count(QStringLiteral("select count(*) from 记录操作 where 公司 = 'S1'")); }
  // A company's line slot holding a line (not the empty "910").
  void putLineInUse() { db().insertRow(QStringLiteral("生产线记录"), {"U1", 1, "111", 5, "N", 1, "1"}); }
  void grab(QWidget& window, const QString& name) {
    EXPECT_TRUE(window.grab().save(QDir(ArtifactFolder()).filePath(name + QStringLiteral(".png"))));
  }

  rules::RuleBook book;
};

}  // namespace testsupport
