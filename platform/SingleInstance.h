#pragma once
// One running instance of a program per user: a lock file says that an instance runs, and a local
// socket of that instance lets a later start ask it to come to the front before the later one ends.
// Bringing the window to the front is the windows' part (platform/ui/WindowRaise.h).
// Both lie in the temporary folder (QDir::tempPath(), so TMPDIR moves them) under names of the
// program's key and the user's id.
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace platform {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(const QString& key, QObject* parent = nullptr);
  ~SingleInstance() override;

  // Takes the lock. True: no other instance runs; from now on the requests of later starts arrive
  // as raiseRequested(). False: another instance holds the lock (a lock left by a crashed instance
  // is taken over).
  bool acquire();

  // From a later start: asks the running instance to come to the front. False when it could not be
  // reached within the time-out.
  bool askRunningToRaise(int timeoutMs = 2000) const;

  // The paths both sides use.
  static QString lockPath(const QString& key);
  static QString serverPath(const QString& key);

 signals:
  void raiseRequested();

 private:
  QString key_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
};

}  // namespace platform
