/*
 * Hashes passwords with libsodium's crypto_pwhash_str, whose output string carries the algorithm,
 * its limits and the salt, so CheckPassword needs only that stored string to verify a typed
 * password.
 */
#include "common/Password.h"

#include <sodium.h>

#include <stdexcept>

namespace common {
namespace {

void initSodium() {
  // sodium_init runs once per process, guarded by the static; a negative result makes every later
  // call throw.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium cannot start");
}

}  // namespace

QString HashPassword(const QString& password) {
  if (password.isEmpty()) return {};
  initSodium();
  const QByteArray bytes = password.toUtf8();
  char hash[crypto_pwhash_STRBYTES];
  // Interactive limits: fast enough for a login, slow enough against guessing.
  if (crypto_pwhash_str(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("out of memory while hashing a password");
  return QString::fromLatin1(hash);
}

bool CheckPassword(const QString& stored, const QString& typed) {
  // An empty stored value matches only an empty typed password.
  if (stored.isEmpty()) return typed.isEmpty();
  initSodium();
  const QByteArray hash = stored.toLatin1();
  const QByteArray bytes = typed.toUtf8();
  return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), static_cast<unsigned long long>(bytes.size())) ==
         0;
}

}  // namespace common
