/*
 * Builds the window shown after login, which summarises the context (version, current year,
 * company count and a description of the connection settings) and opens forms through the shared
 * desk. The two statement buttons pass the company picked in Combo1 as the argument, and the
 * initialisation button passes an empty one. The window deletes itself when closed.
 */
#include "apps/coachdesk/InterimMainWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "apps/coachdesk/Login.h"

namespace coach {

InterimMainWindow::InterimMainWindow(common::ProgramContext& ctx, common::Desk& desk, QWidget* parent)
    : QWidget(parent), ctx_(ctx), desk_(desk) {
  setObjectName(QStringLiteral("InterimMainWindow"));
  setWindowTitle(kMainWindowTitle);
  setAttribute(Qt::WA_DeleteOnClose);

  auto* layout = new QVBoxLayout(this);
  auto* summary = new QLabel(this);
  summary->setObjectName(QStringLiteral("LabelFunctions"));
  summary->setTextFormat(Qt::PlainText);
  summary->setWordWrap(true);
  // The two-string arg call fills %1 and %2 at once, the next call fills %3 with the count and the
  // last fills %4. Plain-text format keeps the connection description from being read as markup.
  summary->setText(QStringLiteral("教师端 %1　第%2年　%3家企业\n游戏数据库：%4\n\n"
                                  "目前已有的功能：登录、恢复数据、删除数据、系统初始化、自动报表、期初报表。\n"
                                  "教师主界面的其他功能尚未提供。")
                       .arg(ctx_.ProgramVersion, ctx_.CurrentYear)
                       .arg(ctx_.CompanyCount)
                       .arg(ctx_.ConnectionString.describe()));
  layout->addWidget(summary);

  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("企业"), this));
  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  // Starts at index 1, so the first entry of CompanyIds is never offered. With three ids, the
  // combo lists the second and third, and with zero or one id it stays empty.
  for (int i = 1; i < ctx_.CompanyIds.size(); ++i) Combo1->addItem(ctx_.CompanyIds[i]);
  row->addWidget(Combo1);
  CommandAuto = new QPushButton(QStringLiteral("ReportAuto 自动报表"), this);
  CommandAuto->setObjectName(QStringLiteral("CommandAuto"));
  CommandFirst = new QPushButton(QStringLiteral("ReportFirst 期初报表"), this);
  CommandFirst->setObjectName(QStringLiteral("CommandFirst"));
  for (QPushButton* button : {CommandAuto, CommandFirst}) {
    // Enabled only when the combo has entries. The combo is filled only here, so this never
    // changes afterwards.
    button->setEnabled(Combo1->count() > 0);
    row->addWidget(button);
  }
  layout->addLayout(row);
  CommandInit = new QPushButton(QStringLiteral("系统初始化"), this);
  CommandInit->setObjectName(QStringLiteral("CommandInit"));
  layout->addWidget(CommandInit);
  layout->addStretch();
  connect(CommandInit, &QPushButton::clicked, this, &InterimMainWindow::CommandInit_Click);
  connect(CommandAuto, &QPushButton::clicked, this, &InterimMainWindow::CommandAuto_Click);
  connect(CommandFirst, &QPushButton::clicked, this, &InterimMainWindow::CommandFirst_Click);
  resize(560, 220);
}

void InterimMainWindow::CommandAuto_Click() {
  // Checked again because the slot is public and may be called while the button is disabled.
  if (Combo1->count() > 0) desk_.open(QStringLiteral("ReportAuto"), Combo1->currentText(), this);
}

void InterimMainWindow::CommandInit_Click() { desk_.open(QStringLiteral("sysini0_主界面"), QString(), this); }

void InterimMainWindow::CommandFirst_Click() {
  if (Combo1->count() > 0) desk_.open(QStringLiteral("ReportFirst"), Combo1->currentText(), this);
}

}  // namespace coach
