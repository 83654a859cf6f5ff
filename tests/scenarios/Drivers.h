#pragma once
// The driver processes of the process scenarios: started with their output merged, waited for
// within the test's time, and checked to have ended well.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

namespace scenariotest {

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

// Waits for all within the seconds given (whatever still runs then is stopped), prints what each
// said, and expects each to have ended with 0 without meeting a locked database.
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

}  // namespace scenariotest
