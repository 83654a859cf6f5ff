#include "platform/SingleInstance.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace platform {
namespace {

const QByteArray kRaise = QByteArrayLiteral("raise\n");

QString stem(const QString& key) { return QStringLiteral("%1-%2").arg(key).arg(::getuid()); }

}  // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), key_(key) {}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
  if (lock_) lock_->unlock();
}

QString SingleInstance::lockPath(const QString& key) {
  return QDir(QDir::tempPath()).filePath(stem(key) + QStringLiteral(".lock"));
}

QString SingleInstance::serverPath(const QString& key) {
  return QDir(QDir::tempPath()).filePath(stem(key) + QStringLiteral(".socket"));
}

bool SingleInstance::acquire() {
  if (lock_ && lock_->isLocked()) return true;
  auto lock = std::make_unique<QLockFile>(lockPath(key_));
  lock->setStaleLockTime(0);  // stale only when its process is gone
  if (!lock->tryLock(0)) return false;
  lock_ = std::move(lock);

  // The lock is ours, so a socket file left behind belongs to a dead instance.
  QLocalServer::removeServer(serverPath(key_));
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->readAll().contains(kRaise.trimmed())) emit raiseRequested();
        socket->disconnectFromServer();
      });
    }
  });
  // Without the socket the program still runs alone; later starts then only fail to raise it.
  server_->listen(serverPath(key_));
  return true;
}

bool SingleInstance::askRunningToRaise(int timeoutMs) const {
  QLocalSocket socket;
  socket.connectToServer(serverPath(key_));
  if (!socket.waitForConnected(timeoutMs)) return false;
  const bool written = socket.write(kRaise) == kRaise.size();
  socket.flush();
  // The running instance answers by closing the connection once it has read the request.
  if (socket.state() == QLocalSocket::ConnectedState) socket.waitForDisconnected(timeoutMs);
  return written;
}

}  // namespace platform
