/*
 * Builds the backup dialog and keeps the path box Text2 in step with the description, the 文件保存到本地
 * tick and the default name. Form_Load must run before the path is first shown, because it fills
 * defaultName_ from the opening time, the program version and the company count. Each change of
 * the description or of the tick rebuilds the path through BackupPath, 更改路径 puts in a path picked
 * in a save dialog, and 确定 passes whatever Text2 holds to MakeBackup.
 */
#include "instructor/control/ui/Back.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/ui/Controls.h"
#include "instructor/control/ManualBackup.h"
#include "platform/ui/Twips.h"

namespace coach {

using common::Twips;
using platform::Icon;

Back::Back(common::ProgramContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("Back"));
  setWindowTitle(QStringLiteral("数据备份"));
  setFixedSize(platform::TwipsSize(6300, 3300));
  localFolder = QDir::homePath();
  // The default chooser is a plain save dialog held in a replaceable member. An empty answer from
  // the dialog counts as cancelled.
  chooseSavePath = [](QWidget* parent, const QString& start) -> std::optional<QString> {
    const QString chosen = QFileDialog::getSaveFileName(parent, QStringLiteral("数据备份"), start);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
  };
  common::Label(this, QStringLiteral("Label1"), QStringLiteral("描述"), Twips{240, 330, 700, 300});
  Text1 = common::TextBox(this, QStringLiteral("Text1"), Twips{960, 270, 5040, 360});
  connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
  connect(Text1, &QLineEdit::returnPressed, this, [this] { Command1_Click(); });
  common::Label(this, QStringLiteral("Label2"), QStringLiteral("位置"), Twips{240, 810, 700, 300});
  Text2 = common::Named(new QPlainTextEdit(this), QStringLiteral("Text2"));
  Text2->setReadOnly(true);
  Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  platform::PlaceTwips(Text2, 960, 750, 5040, 1000);
  Label4 = common::Picture(this, QStringLiteral("Label4"), Twips{960, 1830, 1000, 300}, QPixmap(),
                           [this] { Label4_Click(); });
  Label4->setText(QStringLiteral("更改路径"));
  Label4->setStyleSheet(QStringLiteral("font-weight: bold; color: #1F4E8C; text-decoration: underline"));
  Label4->setCursor(Qt::PointingHandCursor);
  Check1 = common::CheckBox(this, QStringLiteral("Check1"), QStringLiteral("文件保存到本地"),
                            Twips{3600, 1830, 2400, 300}, [this] { Check1_Click(); });
  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("确定"), Twips{2700, 2550, 1500, 450},
                            [this] { Command1_Click(); });
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("取消"), Twips{4500, 2550, 1500, 450},
                            [this] { Command2_Click(); });
  Command1->setAutoDefault(false);
  Command2->setAutoDefault(false);
}

void Back::Form_Load(const QDateTime& opened) {
  defaultName_ = instructor::DefaultBackupName(ctx_.ProgramVersion, opened, ctx_.CompanyCount);
  // Reuses the tick handler's path building, so the box shows a full path from the start.
  Check1_Click();
}

void Back::Check1_Click() {
  // When ticked the path uses localFolder (the home folder unless reset), otherwise the shared
  // backup folder. A path picked with 更改路径 is replaced here, because every later edit of the
  // description or the tick comes through this method.
  const QString folder = Check1->isChecked() ? localFolder : ctx_.BackupFolder;
  Text2->setPlainText(instructor::BackupPath(folder, Text1->text(), defaultName_));
}

void Back::Label4_Click() {
  // The local choice fixes the folder, so the chooser is refused rather than opened.
  if (Check1->isChecked()) {
    ctx_.messages->show(QStringLiteral("当选择文件保存到本地时，备份路径不可以更改"), Icon::Information);
    return;
  }
  const QString proposal = instructor::BackupPath(ctx_.BackupFolder, Text1->text(), defaultName_);
  const std::optional<QString> chosen = chooseSavePath(this, proposal);
  // Cancelling, or picking exactly the proposed path, leaves the box unchanged.
  if (chosen && *chosen != proposal) Text2->setPlainText(*chosen);
}

void Back::Command1_Click() {
  // Disabled for the duration of MakeBackup and enabled again on every outcome, since a returned
  // error text and a thrown DbError end in the same place.
  Command1->setEnabled(false);
  QString error;
  try {
    // An empty answer means success. Any other text is the reason for the failure, shown after the
    // prefix, and the dialog stays open for another try.
    error = instructor::MakeBackup(ctx_.db(), Text2->toPlainText());
  } catch (const common::DbError& e) {
    error = e.message();
  }
  Command1->setEnabled(true);
  if (!error.isEmpty()) {
    ctx_.messages->show(QStringLiteral("数据备分成功失败！") + error, Icon::Information);
    return;
  }
  ctx_.messages->show(QStringLiteral("本次数据备份成功！"), Icon::Information);
  // The dialog closes only after a successful backup.
  accept();
}

}  // namespace coach
