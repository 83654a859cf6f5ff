#pragma once
// The driver programs of a process scenario: started together, waited for with one deadline (what
// still runs then is stopped), their output echoed, and their ends checked: a normal exit with
// code 0 and no "database is locked" on the way.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

namespace testsupport {

struct Driver {
  QString name;
  std::unique_ptr<QProcess> process;
  QString output;
};

inline void StartDriver(std::vector<Driver>& drivers, const QString& name, const QString& program,
                        const QStringList& arguments) {
  Driver d{name, std::make_unique<QProcess>(), QString()};
  d.process->setProcessChannelMode(QProcess::MergedChannels);
  d.process->start(program, arguments);
  if (!d.process->waitForStarted(10000))
    ADD_FAILURE() << name.toStdString() << " did not start: " << d.process->errorString().toStdString();
  drivers.push_back(std::move(d));
}

// The instructor's driver "S1" and a team driver for each of U1..U`companies` on the game `spec`
// (DriverDatabase.h), every wait of theirs bounded by `seconds`, each team's backups in
// backupFolder(company); with `mode` ("selection") they end after the first year's order selection.
template <class BackupFolder>
void StartClassDrivers(std::vector<Driver>& drivers, const QString& spec, int companies, int seconds,
                       BackupFolder backupFolder, const QString& mode = QString()) {
  const QStringList tail = mode.isEmpty() ? QStringList() : QStringList{mode};
  StartDriver(drivers, QStringLiteral("S1"), QStringLiteral(SCENARIO_COACH_DRIVER),
              QStringList{spec, QString::number(companies), QString::number(seconds)} + tail);
  for (int n = 1; n <= companies; ++n) {
    const QString company = QStringLiteral("U%1").arg(n);
    StartDriver(drivers, company, QStringLiteral(SCENARIO_TEAM_DRIVER),
                QStringList{spec, company, backupFolder(company), QString::number(seconds)} + tail);
  }
}

inline void FinishDrivers(std::vector<Driver>& drivers, int seconds) {
  QDeadlineTimer deadline(seconds * 1000);
  for (Driver& d : drivers) {
    if (!d.process->waitForFinished(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)))) {
      ADD_FAILURE() << d.name.toStdString() << " did not finish in time";
      d.process->kill();
      d.process->waitForFinished(5000);
    }
    d.output = QString::fromUtf8(d.process->readAll());
    std::cout << d.output.toStdString();
  }
  for (const Driver& d : drivers) {
    SCOPED_TRACE(d.name.toStdString() + " said: " + d.output.toStdString());
    EXPECT_EQ(d.process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(d.process->exitCode(), 0);
    EXPECT_FALSE(d.output.contains(QStringLiteral("database is locked"), Qt::CaseInsensitive));
  }
}

}  // namespace testsupport
