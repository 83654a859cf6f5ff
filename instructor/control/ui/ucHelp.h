#pragma once
// ucHelp, the help panel of the main window (its instance there is ucHelp1): one link "反馈建议"
// that opens frmQuestion with the three texts the main window hands over.
#include <QWidget>

#include "common/ProgramContext.h"
#include "common/ui/Controls.h"

namespace coach {

class ucHelp : public QWidget {
 public:
  explicit ucHelp(common::ProgramContext& ctx, QWidget* parent = nullptr);

  void Image2_MouseUp();

  QString s软件版本, s版本号, s学校名称;
  common::ClickLabel* Image2;
  common::ModalOpener showModal = common::DefaultModalOpener();  // opens frmQuestion

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  common::ProgramContext& ctx_;
};

}  // namespace coach
