#pragma once
// The "open a file" dialog as a seam: windows ask a FileChooser; on screen it is the file dialog,
// in tests a scripted one that answers from a queue and records where each dialog would start.
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

class QWidget;

namespace platform {

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // The chosen file, or nullopt when none was chosen (the dialog cancelled).
  virtual std::optional<QString> openFile(QWidget* parent, const QString& caption, const QString& startFolder,
                                          const QString& filter) = 0;
};

class DialogFileChooser : public FileChooser {
 public:
  std::optional<QString> openFile(QWidget* parent, const QString& caption, const QString& startFolder,
                                  const QString& filter) override;
};

class ScriptedFileChooser : public FileChooser {
 public:
  std::optional<QString> openFile(QWidget* parent, const QString& caption, const QString& startFolder,
                                  const QString& filter) override;

  std::deque<std::optional<QString>> answers;  // nullopt (cancel) when it runs dry
  QStringList startFolders;                    // one per dialog opened
};

}  // namespace platform
