#pragma once
// The file dialogs as a seam: windows ask a FileChooser which file to open or to write; on screen it
// is the file dialog, in tests a scripted one that answers from a queue and records where each
// dialog would start.
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

class QWidget;

namespace platform {

// The path with the suffix (".csv") added unless its name already ends with it (in any case).
QString WithSuffix(const QString& path, const QString& suffix);

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // The chosen file, or nullopt when none was chosen (the dialog cancelled).
  virtual std::optional<QString> openFile(QWidget* parent, const QString& caption, const QString& startFolder,
                                          const QString& filter) = 0;
  // The file to write, or nullopt when the dialog was cancelled. The dialog starts at startPath (a
  // folder, or a proposed file in it); a name typed without the suffix gets it.
  std::optional<QString> saveFile(QWidget* parent, const QString& caption, const QString& startPath,
                                  const QString& filter, const QString& suffix);

 protected:
  // The name as the dialog gives it, nullopt when cancelled.
  virtual std::optional<QString> askSaveName(QWidget* parent, const QString& caption, const QString& startPath,
                                             const QString& filter, const QString& suffix) = 0;
};

class DialogFileChooser : public FileChooser {
 public:
  std::optional<QString> openFile(QWidget* parent, const QString& caption, const QString& startFolder,
                                  const QString& filter) override;

 protected:
  std::optional<QString> askSaveName(QWidget* parent, const QString& caption, const QString& startPath,
                                     const QString& filter, const QString& suffix) override;
};

// The dialogs on screen, for windows that are given no chooser of their own.
FileChooser& ScreenFileChooser();

class ScriptedFileChooser : public FileChooser {
 public:
  std::optional<QString> openFile(QWidget* parent, const QString& caption, const QString& startFolder,
                                  const QString& filter) override;

  std::deque<std::optional<QString>> answers;  // nullopt (cancel) when it runs dry
  QStringList startFolders;                    // one per dialog opened (a save dialog's start path)

 protected:
  std::optional<QString> askSaveName(QWidget* parent, const QString& caption, const QString& startPath,
                                     const QString& filter, const QString& suffix) override;

 private:
  std::optional<QString> next(const QString& startPath);
};

}  // namespace platform
