/*
 * Lets the instructor pick a view item, then a company, and for the stored-statements item a year,
 * before the view opens through the desk. Combo1_Click refills the companies and the explanation
 * for the item and calls Combo2_Click, which shows the year picker only for stored statements that
 * have saved years. Command8_Click passes the three current texts and the board mode to ChooseView
 * and acts on what it returns.
 */
#include "views/ui/companyinfor.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "common/ui/CaptionBar.h"
#include "common/ui/Controls.h"
#include "platform/ui/Twips.h"
#include "statements/StoredStatements.h"
#include "views/ViewChooser.h"

namespace views {

companyinfor::companyinfor(common::ProgramContext& ctx, common::Desk& desk, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx), desk_(desk) {
  using common::Twips;
  setObjectName(QStringLiteral("companyinfor"));
  setWindowTitle(QStringLiteral("企业信息管理"));
  setFixedSize(platform::TwipsSize(6825, 4485));

  Label1 = common::Label(this, QStringLiteral("Label1"), QStringLiteral("项目："), Twips{360, 480, 0, 0});
  Combo1 = common::Combo(this, QStringLiteral("Combo1"), Twips{1080, 420, 3300, 360}, {}, [this] { Combo1_Click(); });
  Label3 = common::Label(this, QStringLiteral("Label3"), QStringLiteral("公司："), Twips{360, 1080, 0, 0});
  Combo2 = common::Combo(this, QStringLiteral("Combo2"), Twips{1080, 1020, 3300, 360}, {}, [this] { Combo2_Click(); });
  Label5 = common::Label(this, QStringLiteral("Label5"), QStringLiteral("年度："), Twips{360, 1680, 0, 0});
  Combo3 = common::Combo(this, QStringLiteral("Combo3"), Twips{1080, 1620, 3300, 360});
  Label5->hide();
  Combo3->hide();
  Label4 = common::Label(this, QStringLiteral("Label4"), QStringLiteral("解释："), Twips{360, 2280, 0, 0});
  S解释列表框内容 = common::Label(this, QStringLiteral("S解释列表框内容"), QString(), Twips{1080, 2280, 5400, 1500});
  S解释列表框内容->setWordWrap(true);
  S解释列表框内容->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Command8 = common::Button(this, QStringLiteral("Command8"), QStringLiteral("展示"), Twips{4800, 420, 1560, 450},
                            [this] { Command8_Click(); });
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("取消"), Twips{4800, 1020, 1560, 450},
                            [this] { Command2_Click(); });
  common::AddCaptionBar(this);
  Form_Load();
}

void companyinfor::Form_Load() {
  for (const ViewItem& item : ViewItems()) Combo1->addItem(item.name);
  // No item is chosen at first, so the company list stays empty until the user picks one.
  Combo1->setCurrentIndex(-1);
}

void companyinfor::Combo1_Click() {
  Combo2->clear();
  Label5->hide();
  Combo3->hide();
  // Clearing here means a hidden year list never keeps years from an earlier company or item.
  Combo3->clear();
  const ViewItem* item = FindViewItem(Combo1->currentText());
  if (!item) return;
  Combo2->addItems(CompaniesForItem(*item, ctx_.CompanyCount));
  Combo2->setCurrentIndex(0);
  Combo2_Click();  // choosing the first company fills its years at once
  S解释列表框内容->setText(item->description);
}

void companyinfor::Combo2_Click() {
  // Other items need no year; for them the year list stays as Combo1_Click left it, hidden and
  // empty.
  if (Combo1->currentText() != kStoredStatementsItem) return;
  Label5->hide();
  Combo3->hide();
  Combo3->clear();
  QVector<int> years;
  common::WithDbErrorShown(ctx_, [&] { years = statements::StoredStatementYears(ctx_.db(), Combo2->currentText()); });
  // A company with no stored years leaves the year picker hidden.
  if (years.isEmpty()) return;
  for (int year : years) Combo3->addItem(QString::number(year));
  Combo3->setCurrentIndex(0);
  Label5->show();
  Combo3->show();
}

void companyinfor::Command8_Click() {
  const ViewOpening opening =
      ChooseView(Combo1->currentText(), Combo2->currentText(), Combo3->currentText(), ctx_.BoardMode);
  // A message and a form may both come back; the message is shown first, then the form opens.
  if (!opening.message.isEmpty()) ctx_.messages->show(opening.message, platform::Icon::Information);
  if (!opening.form.isEmpty()) desk_.open(opening.form, opening.argument, this);
}

void companyinfor::Command2_Click() { reject(); }

}  // namespace views
