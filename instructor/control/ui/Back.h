#pragma once
// Back ("数据备份"): a backup of the whole game whenever the instructor asks, into the backup folder
// under an optional description and the default name, into the home folder when "文件保存到本地" is
// ticked, or to a path chosen with 更改路径.
#include <QDateTime>
#include <QDialog>
#include <functional>
#include <optional>

#include "common/ProgramContext.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace common {
class ClickLabel;
}

namespace coach {

class Back : public QDialog {
 public:
  explicit Back(common::ProgramContext& ctx, QWidget* parent = nullptr);

  void Form_Load(const QDateTime& opened = QDateTime::currentDateTime());
  void Check1_Click();
  void Text1_Change() { Check1_Click(); }
  void Label4_Click();
  void Command1_Click();
  void Command2_Click() { reject(); }

  // The save dialog of 更改路径 (start path in, chosen path out; nullopt when cancelled).
  std::function<std::optional<QString>(QWidget*, const QString&)> chooseSavePath;
  QString localFolder;  // the instructor's own folder of "文件保存到本地"

  QLineEdit* Text1;
  QPlainTextEdit* Text2;
  common::ClickLabel* Label4;
  QCheckBox* Check1;
  QPushButton* Command1;
  QPushButton* Command2;

 private:
  common::ProgramContext& ctx_;
  QString defaultName_;
};

}  // namespace coach
