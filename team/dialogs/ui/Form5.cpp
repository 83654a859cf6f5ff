/*
 * Manages the production lines of one factory at a time. The factory list holds entries whose text
 * starts with the factory number, and v当前厂房 keeps that number between loads. LoadFactoryLines
 * reads the chosen factory's lines into lines_ and redraws one panel per line. The slot index is
 * the index into lines_ and into each control array. A clicked slot opens Form8 on that line, and
 * the lines are reloaded when it closes. 确认 first sends the user to any factory that still has a
 * pending line, and only when none remains finishes the management and closes.
 */
#include "team/dialogs/ui/Form5.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <optional>

#include "board/ui/ucProductionLine.h"
#include "common/Numbers.h"
#include "common/ui/CaptionBar.h"
#include "team/dialogs/Factories.h"
#include "team/dialogs/ui/DialogChrome.h"
#include "team/dialogs/ui/Form8.h"

namespace team {

namespace {
// Layout in pixels, not twips.
constexpr int kPanelWidth = 75, kPanelHeight = 159, kGap = 6, kMargin = 16;
constexpr int kPlatesTop = 84, kPanelsTop = 112;
const char* kNumerals[kManagedSlots] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
}  // namespace

Form5::Form5(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book) {
  // With ten slots the width is 2*16 + 10*75 + 9*6 = 836 pixels. The height below is 112 + 159 +
  // 110 = 381.
  const int width = 2 * kMargin + kManagedSlots * kPanelWidth + (kManagedSlots - 1) * kGap;
  setObjectName(QStringLiteral("Form5"));
  setWindowTitle(QStringLiteral("生产线管理"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(width, kPanelsTop + kPanelHeight + 110);
  setFont(common::SongTi(10.5));
  QLabel* title = common::Named(new QLabel(QStringLiteral("生产线管理"), this), QStringLiteral("Label1"));
  title->setFont(common::HeiTi(16, true));
  title->setStyleSheet(QStringLiteral("color: #ffffff; background: #2f5f8f; padding-left: 12px;"));
  title->setGeometry(0, 0, width, 40);
  Combo1 = common::Named(new QComboBox(this), QStringLiteral("Combo1"));
  Combo1->setGeometry(kMargin, 50, 220, 26);
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
  for (int i = 0; i < kManagedSlots; ++i) {
    // Each slot is 81 pixels right of the previous one, so slot 2 starts at 16 + 2*81 = 178.
    const int left = kMargin + i * (kPanelWidth + kGap);
    QLabel* plate = common::Named(new QLabel(QString::fromUtf8(kNumerals[i]), this), common::ArrayName("Label2", i));
    plate->setAlignment(Qt::AlignCenter);
    plate->setStyleSheet(QStringLiteral("background: #d9c9a3; border: 1px solid #a08a5a; font-weight: bold;"));
    // The number plate is inset 18 pixels on each side, which centres it 39 pixels wide over its
    // panel.
    plate->setGeometry(left + 18, kPlatesTop, kPanelWidth - 36, 22);
    Picture1[i] = common::Named(new common::ClickLabel(this), common::ArrayName("Picture1", i));
    Picture1[i]->setGeometry(left, kPanelsTop, kPanelWidth, kPanelHeight);
    Picture1[i]->setStyleSheet(QStringLiteral("background: #eef2f6; border: 1px solid #9aaabb;"));
    // Both the panel and the line widget inside it route to Slot_Click, so a click anywhere in the
    // slot acts on that line.
    connect(Picture1[i], &common::ClickLabel::clicked, this, [this, i] { Slot_Click(i); });
    ucProductionLine1[i] =
        common::Named(new board::ucProductionLine(Picture1[i]), common::ArrayName("ucProductionLine1", i));
    ucProductionLine1[i]->move(4, 4);
    connect(ucProductionLine1[i], &board::ucProductionLine::LineClick, this, [this, i] { Slot_Click(i); });
    Image3[i] = common::Named(new QLabel(Picture1[i]), common::ArrayName("Image3", i));
    // The product picture sits at y 107 and the handling mark at y 140, both below the line widget
    // that is moved to (4, 4).
    Image3[i]->setGeometry(4, 107, 65, 31);
    Image3[i]->setStyleSheet(QStringLiteral("border: 1px solid #8aa4c0; background: white;"));
    Image3[i]->setScaledContents(true);
    v生产线处理标记[i] = common::Named(new QLabel(Picture1[i]), common::ArrayName("v生产线处理标记", i));
    v生产线处理标记[i]->setGeometry(0, 140, kPanelWidth, 18);
    v生产线处理标记[i]->setAlignment(Qt::AlignCenter);
    v生产线处理标记[i]->setStyleSheet(QStringLiteral("color: #0000ff; border: none; background: transparent;"));
  }
  const int notesTop = kPanelsTop + kPanelHeight + 10;
  QLabel* must = common::Named(new QLabel(QStringLiteral("* 必须处理出现时，该生产线必须点击操作。"), this),
                               QStringLiteral("Label3"));
  must->setStyleSheet(QStringLiteral("color: #0000ff;"));
  must->setGeometry(kMargin, notesTop, 520, 22);
  QLabel* may = common::Named(new QLabel(QStringLiteral("* 生产线名称为红字时，可以点击操作，也可以不操作。"), this),
                              QStringLiteral("Label4"));
  may->setStyleSheet(QStringLiteral("color: #ff0000;"));
  may->setGeometry(kMargin, notesTop + 24, 520, 22);
  Command1 = common::Named(new QPushButton(QStringLiteral("确认"), this), QStringLiteral("Command1"));
  Command1->setGeometry(width - kMargin - 190, notesTop + 12, 90, 32);
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  Command2 = common::Named(new QPushButton(QStringLiteral("取消"), this), QStringLiteral("Command2"));
  Command2->setGeometry(width - kMargin - 90, notesTop + 12, 90, 32);
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  common::AddCaptionBar(this);
}

void Form5::Form_Load() {
  // A leading number of 0 means v当前厂房 names no factory, so factory 1 is used instead.
  if (common::LeadingNumber(v当前厂房) == 0) v当前厂房 = QStringLiteral("1");
  Combo1->clear();
  common::WithDbErrorShown(ctx_, [&] { Combo1->addItems(CompanyFactoryItems(ctx_)); });
  int chosen = 0;
  // chosen stays 0 when no entry matches, which selects the first factory. If several entries
  // match, the last one wins.
  for (int p = 0; p < Combo1->count(); ++p)
    if (common::LeadingNumber(Combo1->itemText(p)) == common::LeadingNumber(v当前厂房)) chosen = p;
  // With no factories there is nothing to select, and LoadFactoryLines only hides the panels and
  // empties lines_.
  if (Combo1->count() == 0) {
    LoadFactoryLines();
    return;
  }
  Combo1->setCurrentIndex(chosen);
  Combo1_Click();
}

void Form5::Combo1_Click() {
  // The factory number is the text before the first ':' (for example "2" from "2:…"). Text without
  // a ':' is taken whole.
  v当前厂房 = Combo1->currentText().section(QLatin1Char(':'), 0, 0);
  LoadFactoryLines();
}

void Form5::LoadFactoryLines() {
  // Hiding every panel first keeps slots beyond the lines read hidden. Only slots that get a line
  // are shown again.
  for (common::ClickLabel* panel : Picture1) panel->hide();
  lines_.clear();
  if (Combo1->count() == 0) return;
  // On a database failure lines_ stays empty, so every panel stays hidden. Because i indexes the
  // fixed arrays, ReadManagedLines must return at most kManagedSlots lines.
  common::WithDbErrorShown(ctx_, [&] { lines_ = ReadManagedLines(ctx_, v当前厂房); });
  for (int i = 0; i < lines_.size(); ++i) {
    const ManagedLine& line = lines_[i];
    // P1..P5 show their picture, "无" none; any other value leaves the picture as it was.
    static const QStringList kPictured{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"),
                                       QStringLiteral("P4"), QStringLiteral("P5"), QStringLiteral("无")};
    if (kPictured.contains(line.picture.product))
      Image3[i]->setPixmap(board::ProductLabelPicture(line.picture.product, Image3[i]->size()));
    v生产线处理标记[i]->setText(LineNeedsHandlingText(i));
    board::DrawLineSlot(ucProductionLine1[i], line.picture, QStringLiteral("待建"));
    ucProductionLine1[i]->能动(line.flag);
    Picture1[i]->show();
  }
}

QString Form5::LineNeedsHandlingText(int slot) const {
  // Slots past the lines read get no mark instead of reading outside lines_.
  return slot < lines_.size() && LineNeedsHandling(lines_[slot]) ? kMustHandle : QString();
}

void Form5::Slot_Click(int slot) {
  // Every highlight is cleared, even when the click is then ignored. Slots without a line, and
  // lines flagged "N", open nothing.
  for (board::ucProductionLine* line : ucProductionLine1) line->BorderStyle(0);
  if (slot >= lines_.size() || lines_[slot].flag == QStringLiteral("N")) return;
  ucProductionLine1[slot]->BorderStyle(1);
  Form8 chooser(ctx_, book_, this);
  // The chooser gets the factory number from the current entry and the 0-based slot as a string,
  // before its Form_Load reads them.
  chooser.v当前厂房 = Combo1->currentText().section(QLatin1Char(':'), 0, 0);
  chooser.v生产线编号 = QString::number(slot);
  chooser.Form_Load();
  // opener shows the chooser. Reloading afterwards makes any state change made in Form8 appear in
  // the slots.
  opener(&chooser);
  Form_Activate();
}

void Form5::Command1_Click() {
  QStringList factories;
  for (int p = 0; p < Combo1->count(); ++p) factories << Combo1->itemText(p);
  std::optional<int> pending;  // none when the database failed (its message is shown)
  // An unset result means the database failed and its message is already shown. Any value of 0 or
  // more is the index in Combo1 of a factory that still has a line to handle.
  common::WithDbErrorShown(ctx_, [&] { pending = FirstFactoryWithPendingLine(ctx_, factories); });
  if (!pending) return;
  if (*pending >= 0) {
    Combo1->setCurrentIndex(*pending);
    Combo1_Click();
    ctx_.messages->show(kLinesPending, platform::Icon::Information);
    return;
  }
  if (RunOperation(ctx_, {Command1}, [&] {
        // FinishLineManagement gives no answer, so the empty string marks the operation done. The
        // dialog is accepted unless the database failed.
        FinishLineManagement(ctx_, book_);
        return QString();
      }))
    accept();
}

}  // namespace team
