/*
 * Builds the production-centre set-up: a list of template factories and ten slot frames, each
 * holding a numeral, a picture, a production-line widget and a net-value box. showLines reads the
 * chosen factory's lines, records that factory in factory_, and shows one slot per line, up to
 * ten. The factory link and each line click open a modal window through showModal and then reread,
 * so changes made there show at once. Saving writes all ten net-value boxes for factory_.
 */
#include "instructor/init/ui/sysini2_A_Production.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "board/ui/ucProductionLine.h"
#include "common/Database.h"
#include "common/Numbers.h"
#include "common/ui/Controls.h"
#include "instructor/init/ui/LinePicture.h"
#include "instructor/init/ui/sysini2_B_Line.h"
#include "instructor/init/ui/sysini2_C_Factory.h"
#include "platform/ui/Twips.h"

namespace instructor {

using common::ArrayName;
using common::ClickLabel;
using common::Heading;
using common::HeiTi;
using common::ModalOpener;
using common::Named;
using common::SongTi;

using platform::PlaceTwips;

namespace {
// The numerals one to ten, shown at the top of slots 0 to 9.
const char* const kGroupNumbers[10] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
}  // namespace

sysini2_生产A::sysini2_生产A(common::ProgramContext& ctx, const rules::RuleBook& book, ModalOpener opener,
                             QWidget* parent)
    : QDialog(parent), showModal(std::move(opener)), ctx_(ctx), book_(book) {
  setObjectName(QStringLiteral("sysini2_生产A"));
  setWindowTitle(QStringLiteral("生产中心设定"));
  setFixedSize(platform::TwipsSize(13800, 6300));
  Heading(this, QStringLiteral("生产线管理"), 300, 150);

  auto* factoryCaption = new QLabel(QStringLiteral("厂房："), this);
  factoryCaption->setFont(SongTi(10.5, true));
  PlaceTwips(factoryCaption, 300, 855);
  Combo1 = Named(new QComboBox(this), QStringLiteral("Combo1"));
  PlaceTwips(Combo1, 1050, 810, 2400, 330);
  Label5 = Named(new ClickLabel(QStringLiteral("设置厂房"), this), QStringLiteral("Label5"));
  Label5->setFont(SongTi(10.5, true));
  Label5->setStyleSheet(QStringLiteral("color: #0b57a4; text-decoration: underline;"));
  Label5->setCursor(Qt::PointingHandCursor);
  PlaceTwips(Label5, 3750, 855);

  auto* lineCaption = new QLabel(QStringLiteral("设定生产线"), this);
  lineCaption->setFont(SongTi(10.5, true));
  PlaceTwips(lineCaption, 300, 2700);
  auto* valueCaption = new QLabel(QStringLiteral("设定净值"), this);
  valueCaption->setFont(SongTi(10.5, true));
  PlaceTwips(valueCaption, 300, 4395);
  for (int k = 0; k < 10; ++k) {
    Picture1[k] = Named(new QFrame(this), ArrayName("Picture1", k));
    Picture1[k]->setFrameStyle(QFrame::Box | QFrame::Plain);
    Picture1[k]->setAutoFillBackground(true);
    {
      QPalette pal = Picture1[k]->palette();
      pal.setColor(QPalette::Window, QColor(0xF3, 0xF6, 0xFA));
      // WindowText colours the plain box frame. Child labels inherit it as well, which is why the
      // numeral sets its own black colour.
      pal.setColor(QPalette::WindowText, QColor(0xB7, 0xC6, 0xD8));
      Picture1[k]->setPalette(pal);
    }
    // Slots stand 1200 twips apart, starting at 1500: slot 9 starts at 12300 and ends at 13440,
    // inside the 13800-twip window.
    Picture1[k]->setGeometry(platform::TwipsRect(1500 + k * 1200, 1350, 1140, 3630));
    auto* number = new QLabel(QString::fromUtf8(kGroupNumbers[k]), Picture1[k]);
    number->setStyleSheet(QStringLiteral("color: black;"));
    number->setFont(HeiTi(10.5, true));
    number->setAlignment(Qt::AlignCenter);
    number->setGeometry(platform::TwipsRect(0, 45, 1140, 300));
    Image3[k] = Named(new QLabel(Picture1[k]), ArrayName("Image3", k));
    Image3[k]->setGeometry(platform::TwipsRect(330, 390, 480, 480));
    ucProductionLine1[k] = Named(new board::ucProductionLine(Picture1[k]), ArrayName("ucProductionLine1", k));
    ucProductionLine1[k]->move(platform::TwipsPoint(82, 960));
    Text2[k] = Named(new QLineEdit(Picture1[k]), ArrayName("Text2", k));
    Text2[k]->setAlignment(Qt::AlignCenter);
    Text2[k]->setGeometry(platform::TwipsRect(82, 3000, 975, 360));
    connect(ucProductionLine1[k], &board::ucProductionLine::LineClick, this,
            [this, k] { ucProductionLine1_LineClick(k); });
  }

  btnClearAll = common::Button(this, QStringLiteral("btnClearAll"), QStringLiteral("生产线清空"),
                               {1500, 5430, 1400, 420}, [this] { btnClearAll_Click(); });
  Command3 = common::Button(this, QStringLiteral("Command3"), QStringLiteral("确认"), {10950, 5430, 1100, 420},
                            [this] { Command3_Click(); });
  Command4 = common::Button(this, QStringLiteral("Command4"), QStringLiteral("取消"), {12200, 5430, 1100, 420},
                            [this] { Command4_Click(); });
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
  connect(Label5, &ClickLabel::clicked, this, [this] { Label5_Click(); });

  // Load: the widgets raise LineClick; the factory list selects its first factory.
  for (auto* widget : ucProductionLine1) widget->Enabled(true);
  Command3->setEnabled(true);
  btnClearAll->setEnabled(true);
  // loaded_ records whether the first factory list and its lines were read.
  loaded_ = common::WithDbErrorShown(ctx_, [this] { FillTemplateFactoryList(); });
}

void sysini2_生产A::FillTemplateFactoryList() {
  QStringList items;
  for (const TemplateFactory& f : TemplateFactories(ctx_.db(), false)) items << f.item();
  // A remembered item beyond the refilled list (a factory was deleted) selects the last one.
  const int chosen = items.isEmpty() ? -1 : std::clamp(Combo1->currentIndex(), 0, int(items.size()) - 1);
  // The factory key is the text before the first colon. showLines reads before changing anything,
  // so a failed read throws with the list, factory_ and the slots all unchanged.
  showLines(chosen < 0 ? QString() : items[chosen].section(QLatin1Char(':'), 0, 0));  // before the list changes
  Combo1->clear();
  Combo1->addItems(items);
  Combo1->setCurrentIndex(chosen);
}

void sysini2_生产A::Combo1_Click() {
  const bool shown =
      common::WithDbErrorShown(ctx_, [this] { showLines(Combo1->currentText().section(QLatin1Char(':'), 0, 0)); });
  // Not read: the list goes back to the factory the slots show.
  if (!shown) Combo1->setCurrentIndex(Combo1->findText(factory_ + QLatin1Char(':'), Qt::MatchStartsWith));
}

void sysini2_生产A::ShowTemplateLines() { showLines(factory_); }

void sysini2_生产A::showLines(const QString& factory) {
  // With no factory there is no read, and every slot stays hidden. The read comes before factory_
  // is assigned, so a failure leaves the shown factory as it was.
  const QVector<LinePicture> lines = factory.isEmpty() ? QVector<LinePicture>() : TemplateLines(ctx_.db(), factory);
  factory_ = factory;
  // Every slot is reset and hidden first, so no line of a previously shown factory remains.
  for (int k = 0; k < 10; ++k) {
    ucProductionLine1[k]->类型(QStringLiteral("待建"));
    ucProductionLine1[k]->BackColor(board::kEmptySlotColor);
    Image3[k]->clear();
    Text2[k]->clear();
    Picture1[k]->hide();
  }
  // Lines beyond the tenth are not shown.
  for (int r = 0; r < lines.size() && r < 10; ++r) {
    Text2[r]->setText(lines[r].netValue);
    ShowLinePicture(ucProductionLine1[r], Image3[r], lines[r], QStringLiteral("待建"));
    Picture1[r]->show();
  }
}

void sysini2_生产A::Command3_Click() {
  QStringList values;
  // All ten boxes are sent in slot order, including hidden slots with their cleared text.
  for (QLineEdit* box : Text2) values << box->text();
  common::WithDbErrorShown(ctx_, [&] {
    // The window closes only when the save reports success.
    if (SaveTemplateNetValues(ctx_, factory_, values)) close();
  });
}

void sysini2_生产A::btnClearAll_Click() {
  common::WithDbErrorShown(ctx_, [this] {
    // When nothing was cleared and no factory is shown, focus moves to the factory list.
    if (ClearTemplateLines(ctx_, factory_))
      ShowTemplateLines();
    else if (factory_.isEmpty())
      Combo1->setFocus();
  });
}

void sysini2_生产A::Label5_Click() {
  {
    sysini2_生产C page(ctx_, book_, this);
    if (!page.loaded()) return;  // said; nothing changed
    showModal(&page);
  }
  // The refill keeps the selected index where it still exists, so new or deleted factories show
  // without losing the place.
  common::WithDbErrorShown(ctx_, [this] { FillTemplateFactoryList(); });
}

void sysini2_生产A::ucProductionLine1_LineClick(int k) {
  // The clicked slot gets border style 1 and every other slot gets 0.
  for (int i = 0; i < 10; ++i) ucProductionLine1[i]->BorderStyle(i == k ? 1 : 0);
  {
    sysini2_生产B editor(ctx_, book_, QString::number(k + 1), factory_, this);
    if (!editor.loaded()) return;  // said; nothing changed
    showModal(&editor);
  }
  // Rereads the slots so the edited line shows.
  common::WithDbErrorShown(ctx_, [this] { ShowTemplateLines(); });
}

void sysini2_生产A::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Quietly: the opening has just read these slots, and said it if it could not; a failed read
  // here leaves them as read.
  try {
    ShowTemplateLines();
  } catch (const common::DbError&) {
  }
}

}  // namespace instructor
