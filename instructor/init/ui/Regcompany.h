#pragma once
// Regcompany, the company registration window ("公司注册向导", title bar "公司信息"), in both
// programs: a company's display name and the five posts of its organisation chart with each
// person's name, description and photo. It opens narrow (the chart only); a click on a post widens
// it to show the editing panel. The save button shows only while the chosen company is the
// program's current company, so the instructor's program only shows a company's organisation.
// Kept apart from the other windows of this folder: it depends on common and platform only.
#include <QByteArray>
#include <QDialog>
#include <optional>

#include "common/ProgramContext.h"
#include "common/ui/Controls.h"
#include "platform/ui/FileChooser.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace instructor {

class Regcompany : public QDialog {
 public:
  Regcompany(common::ProgramContext& ctx, platform::FileChooser& files, QWidget* parent = nullptr);

  void Form_Load();
  void 初始化();
  void 显示员工信息();
  void Combo1_Click();
  void Image1_Click(int Index);  // also the click on v照片集(Index)
  void cmdOpen_Click();
  void btnSave_Click();

  static constexpr int kNarrowTwips = 9600;
  static constexpr int kWideTwips = 12735;

  QComboBox* Combo1;
  QLineEdit* v公司名称;
  QLabel* Image1[5];
  QLabel* v照片集[5];
  QLabel* v姓名集[5];
  QLineEdit* v姓名;
  QLineEdit* v职务;
  QPlainTextEdit* v描述;
  QPushButton* cmdOpen;
  QLabel* v照片;
  QPushButton* btnSave;

  // The photo chosen for the post being edited (none until cmdOpen chose one).
  const std::optional<QByteArray>& chosenPhoto() const { return chosenPhoto_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showPhoto(QLabel* label, const QByteArray& bytes);

  common::ProgramContext& ctx_;
  platform::FileChooser& files_;
  std::optional<QByteArray> chosenPhoto_;
  QByteArray photos_[5];
};

}  // namespace instructor
