#pragma once
// Starting the real programs in tests: a started program that is killed when the test ends,
// whatever happens, and waiting for a condition with a time limit.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <stdexcept>

namespace testsupport {

struct Started {
  QProcess process;
  ~Started() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(5000);
    }
  }
};

// Polls done() every 50 ms until it holds (true) or ms have passed (false).
inline bool WaitUntil(const std::function<bool()>& done, int ms) {
  QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(50);
  }
  return true;
}

// A built program copied into a folder of its own, with a settings file naming the embedded game
// database in the folder's "data/", and a home and temporary folder of the test, so that neither the
// single-instance lock nor the data touch anything else. Its programs run offscreen and unattended
// (messages on the standard output).
struct ProgramFolder {
  ProgramFolder(const QString& built, const QString& name) {
    program = dir.filePath(name);
    if (!QFile::copy(built, program)) throw std::runtime_error("cannot copy the program");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile config(dir.filePath("config.ini"));
    if (!config.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write config.ini");
    config.write(("[DB]\nIP=.\n[PATH]\nDATA=" + dir.filePath("data") + "\n").toUtf8());
    config.close();
    QDir().mkpath(dir.filePath("tmp"));
    env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", dir.path());
    env.insert("TMPDIR", dir.filePath("tmp"));
    env.insert("MERIDEX_UNATTENDED", "1");
  }
  // Prepares a start of the program in this folder.
  void prepare(Started& s) const {
    s.process.setProcessEnvironment(env);
    s.process.setWorkingDirectory(dir.path());
  }
  // A file of the test's temporary folder named as the file at path.
  QString inTmp(const QString& path) const { return QDir(dir.filePath("tmp")).filePath(QFileInfo(path).fileName()); }

  QTemporaryDir dir;
  QString program;
  QProcessEnvironment env;
};

}  // namespace testsupport
