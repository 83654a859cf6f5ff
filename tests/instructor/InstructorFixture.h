#pragma once
// A fresh game database with an instructor's context on it: scripted messages, a program folder of
// its own, the rule objects loaded, and the automatic statements installed.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <ostream>

#include "common/ProgramContext.h"
#include "instructor/init/GameReset.h"
#include "platform/Messages.h"
#include "rules/RuleBook.h"
#include "statements/AutoStatements.h"
#include "tests/support/GameDb.h"

// Readable texts in test output.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace testsupport {

class InstructorTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    ctx.ProgramFolder = folder.path();
    common::InitMarketNames(ctx);
    rules::LoadCoachRules(ctx.db(), book);
    statements::InstallAutoStatementCalculator(ctx, book);
  }

  // A reset answered Yes, and No to the order file.
  void reset(int companies, int years, const char* mode, const char* level) {
    messages.answers = {true, false};
    ASSERT_TRUE(instructor::ResetGame(
        ctx, book,
        {QString::number(companies), QString::number(years), QString::fromUtf8(mode), QString::fromUtf8(level)}));
    messages.clear();
  }

  int count(const QString& table, const QString& where = QString()) {
    return db()
        .scalar(QStringLiteral("select count(*) from ") + table + (where.isEmpty() ? QString() : " where " + where))
        .toInt();
  }
  QString value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
  common::TextRows rows(const QString& sql, const QVariantList& params = {}) { return db().query(sql, params); }

  QTemporaryDir folder;
  rules::RuleBook book;
};

}  // namespace testsupport
