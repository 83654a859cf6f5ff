/*
 * Keeps a process-wide list of every live PreparedAhead so that StatementsPreparedAhead can
 * collect their texts for one backend. Each object holds two text slots, slot 1 for PostgreSQL and
 * slot 0 for every other backend, and each slot is filled at most once. A fixed text fills both
 * slots when the object is built; a built text is filled by its function on the first text() call
 * for that slot.
 */
#include "common/PreparedAhead.h"

#include <mutex>
#include <vector>

namespace common {
namespace {

std::mutex& RegistryLock() {
  static std::mutex lock;
  return lock;
}

std::vector<const PreparedAhead*>& Registry() {
  static std::vector<const PreparedAhead*> statements;
  return statements;
}

}  // namespace

struct PreparedAhead::Texts {
  QString (*build)(Backend) = nullptr;
  std::once_flag built[2];
  QString text[2];
};

PreparedAhead::PreparedAhead(const QString& sql) : texts_(std::make_unique<Texts>()) {
  texts_->text[0] = texts_->text[1] = sql;
  // Using up both once_flags with empty calls marks the slots as filled, so text() never calls the
  // null build of a fixed text.
  std::call_once(texts_->built[0], [] {});
  std::call_once(texts_->built[1], [] {});
  std::lock_guard<std::mutex> hold(RegistryLock());
  Registry().push_back(this);
}

PreparedAhead::PreparedAhead(QString (*build)(Backend)) : texts_(std::make_unique<Texts>()) {
  texts_->build = build;
  std::lock_guard<std::mutex> hold(RegistryLock());
  Registry().push_back(this);
}

PreparedAhead::~PreparedAhead() {
  std::lock_guard<std::mutex> hold(RegistryLock());
  std::erase(Registry(), this);
}

const QString& PreparedAhead::text(Backend backend) const {
  const int b = backend == Backend::Postgres ? 1 : 0;
  std::call_once(texts_->built[b], [&] { texts_->text[b] = texts_->build(backend); });
  return texts_->text[b];
}

QStringList StatementsPreparedAhead(Backend backend) {
  std::vector<const PreparedAhead*> statements;
  {
    std::lock_guard<std::mutex> hold(RegistryLock());
    // Copying the list under the lock lets text() run the builders without holding it.
    statements = Registry();
  }
  QStringList texts;
  for (const PreparedAhead* statement : statements) {
    const QString& text = statement->text(backend);
    // An empty text is skipped, and a text declared by several objects is listed once, in the
    // order first seen.
    if (!text.isEmpty() && !texts.contains(text)) texts << text;
  }
  return texts;
}

}  // namespace common
