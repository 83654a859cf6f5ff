#include "platform/ui/FileChooser.h"

#include <QFileDialog>

namespace platform {

std::optional<QString> DialogFileChooser::openFile(QWidget* parent, const QString& caption, const QString& startFolder,
                                                   const QString& filter) {
  const QString file = QFileDialog::getOpenFileName(parent, caption, startFolder, filter);
  if (file.isEmpty()) return std::nullopt;
  return file;
}

std::optional<QString> ScriptedFileChooser::openFile(QWidget*, const QString&, const QString& startFolder,
                                                     const QString&) {
  startFolders << startFolder;
  if (answers.empty()) return std::nullopt;
  const bool cancelled = !answers.front().has_value();
  const QString file = answers.front().value_or(QString());
  answers.pop_front();
  if (cancelled) return std::nullopt;
  return file;
}

}  // namespace platform
