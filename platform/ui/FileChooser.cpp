/*
 * Handles saving in one shared step: saveFile asks the subclass's askSaveName, treats a cancel or
 * an empty name as no choice, and appends the suffix. DialogFileChooser shows QFileDialog.
 * ScriptedFileChooser pops answers from its queue and records each start path. ScreenFileChooser
 * hands out one shared DialogFileChooser.
 */
#include "platform/ui/FileChooser.h"

#include <QFileDialog>

namespace platform {

// Example: ("report", ".csv") gives "report.csv", "REPORT.CSV" stays as it is, and an empty suffix
// returns the path unchanged.
QString WithSuffix(const QString& path, const QString& suffix) {
  if (suffix.isEmpty() || path.endsWith(suffix, Qt::CaseInsensitive)) return path;
  return path + suffix;
}

std::optional<QString> FileChooser::saveFile(QWidget* parent, const QString& caption, const QString& startPath,
                                             const QString& filter, const QString& suffix) {
  const std::optional<QString> name = askSaveName(parent, caption, startPath, filter, suffix);
  // An empty name counts as cancelled, so a bare suffix is never returned.
  if (!name || name->isEmpty()) return std::nullopt;
  return WithSuffix(*name, suffix);
}

std::optional<QString> DialogFileChooser::openFile(QWidget* parent, const QString& caption, const QString& startFolder,
                                                   const QString& filter) {
  const QString file = QFileDialog::getOpenFileName(parent, caption, startFolder, filter);
  if (file.isEmpty()) return std::nullopt;
  return file;
}

std::optional<QString> DialogFileChooser::askSaveName(QWidget* parent, const QString& caption, const QString& startPath,
                                                      const QString& filter, const QString& suffix) {
  QFileDialog dialog(parent, caption, startPath, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The dialog adds the suffix itself, so that it asks before replacing the file with the suffix.
  dialog.setDefaultSuffix(suffix.startsWith(QLatin1Char('.')) ? suffix.mid(1) : suffix);
  // Accepted with no selected file also counts as cancelled.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

FileChooser& ScreenFileChooser() {
  // A function-local static, created on the first call and shared by every caller.
  static DialogFileChooser dialogs;
  return dialogs;
}

std::optional<QString> ScriptedFileChooser::openFile(QWidget*, const QString&, const QString& startFolder,
                                                     const QString&) {
  return next(startFolder);
}

std::optional<QString> ScriptedFileChooser::askSaveName(QWidget*, const QString&, const QString& startPath,
                                                        const QString&, const QString&) {
  return next(startPath);
}

std::optional<QString> ScriptedFileChooser::next(const QString& startPath) {
  // Recorded before the queue is checked, so a dialog that finds the queue dry is still counted.
  startFolders << startPath;
  if (answers.empty()) return std::nullopt;
  const std::optional<QString> answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace platform
