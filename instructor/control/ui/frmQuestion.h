#pragma once
// frmQuestion ("反馈建议"): the instructor types a suggestion and sends it to the feedback database.
#include <QDialog>

#include "common/ProgramContext.h"

class QPlainTextEdit;
class QPushButton;

namespace coach {

class frmQuestion : public QDialog {
 public:
  explicit frmQuestion(common::ProgramContext& ctx, QWidget* parent = nullptr);

  void Command1_Click();

  QString s软件版本, s版本号, s学校名称;
  QPlainTextEdit* Text1;
  QPushButton* Command1;

 private:
  common::ProgramContext& ctx_;
};

}  // namespace coach
