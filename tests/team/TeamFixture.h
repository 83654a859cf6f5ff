#pragma once
// A team program's context on a fresh game database with two companies (U1, U2) at the start of
// year 1, and a program folder whose config.ini names that database, so the login can reach it.
#include <QDir>
#include <QFileInfo>

#include "common/ProgramContext.h"
#include "tests/engine/EngineFixture.h"

// Readable texts in test output.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace teamtest {

class TeamTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    AddCompany(QStringLiteral("U2"), 50);
    PointAtGame(ctx);
  }

  // Dresses a context as a team program whose settings name this test's game database (with the
  // statements calculator installed, as teamdesk installs it at start-up).
  void PointAtGame(common::ProgramContext& c) {
    statements::InstallAutoStatementCalculator(c, rules);
    const common::DbSettings& s = game().settings();
    c.ProgramFolder = game().tempPath(QStringLiteral("program"));
    QDir().mkpath(c.ProgramFolder);
    c.BackupFolder = game().tempPath(QStringLiteral("zi数据备份")) + QLatin1Char('/');
    if (s.backend == common::Backend::Sqlite) {
      c.DataFolder = QFileInfo(s.sqliteFile).absolutePath();
      c.DatabaseName = QFileInfo(s.sqliteFile).completeBaseName();
      server = QStringLiteral(".");
    } else {
      c.DatabaseName = s.database;
      c.DatabasePassword = s.password;
      server = s.host + QLatin1Char(':') + QString::number(s.port);
    }
  }

  QString Field(const QString& column, const QString& code = QStringLiteral("U1")) {
    return db().scalar(QStringLiteral("select %1 from 公司信息 where 公司 = ?").arg(column), {code});
  }

  QString server;
};

}  // namespace teamtest
