/*
 * A dialog showing one company's registered name and staff chart, which saves a staff member only
 * for the company being played. The chart's five boxes, photos and names follow Posts() order,
 * with index 0 as the head. A click on a box or photo widens the window to reveal an editing panel
 * placed past the narrow width. Combo1_Click reloads the name and staff whenever the company
 * changes. btnSave_Click passes the panel and chosenPhoto_ to SaveRegistration and reloads the
 * chart on success. photos_ keeps each post's stored bytes so the panel can show them.
 */
#include "instructor/init/ui/Regcompany.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/ui/CharacterLimit.h"
#include "common/ui/Controls.h"
#include "instructor/init/CompanyRegistration.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"

namespace instructor {

using platform::PlaceTwips;
using platform::TwipsRect;

namespace {

// Positions are in twips: index 0 is centred on top and 1-4 form a row below. paintEvent draws its
// lines from the same numbers.
const int kBoxLefts[5] = {3900, 300, 2625, 4950, 7275};
const int kBoxTops[5] = {1200, 3600, 3600, 3600, 3600};
// A photo sits centred under its box: left = box left + (1800 - 900) / 2, which is 3900 + 450 =
// 4350 for the head.
constexpr int kBoxWidth = 1800, kBoxHeight = 540, kPhotoSize = 900;

// The post's box of the chart.
QPixmap postBox(const QString& post, bool head) {
  const QSize size = platform::TwipsSize(kBoxWidth, kBoxHeight);
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(0, 0, 0, size.height());
  const QColor base = head ? QColor(0xB0, 0x3A, 0x2E) : QColor(0x2F, 0x6D, 0xB5);
  fill.setColorAt(0, base.lighter(130));
  fill.setColorAt(1, base);
  p.setBrush(fill);
  p.setPen(QPen(base.darker(140), 1));
  // The 0.5 offset and the size minus 1 keep the 1-pixel border inside the pixmap.
  p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
  p.setFont(platform::SongTi(11, true));
  p.setPen(Qt::white);
  p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, post);
  return pixmap;
}

}  // namespace

Regcompany::Regcompany(common::ProgramContext& ctx, platform::FileChooser& files, QWidget* parent)
    : QDialog(parent), ctx_(ctx), files_(files) {
  setObjectName(QStringLiteral("Regcompany"));
  setWindowTitle(QStringLiteral("公司信息"));
  // Only the height is fixed, so Combo1_Click and Image1_Click can switch the width between narrow
  // and wide.
  resize(platform::TwipsSize(kNarrowTwips, 6600));
  setFixedHeight(platform::TwipsToPixels(6600));

  auto* heading = new QLabel(QStringLiteral("公司注册向导"), this);
  heading->setFont(platform::SongTi(15, true));
  heading->setStyleSheet(QStringLiteral("color: #1f4e79;"));
  PlaceTwips(heading, 300, 150);
  auto* label = new QLabel(QStringLiteral("公司编号"), this);
  PlaceTwips(label, 300, 675);
  Combo1 = common::Named(new QComboBox(this), QStringLiteral("Combo1"));
  PlaceTwips(Combo1, 1200, 630, 1200, 330);
  label = new QLabel(QStringLiteral("公司名称"), this);
  PlaceTwips(label, 2700, 675);
  v公司名称 = common::Named(new QLineEdit(this), QStringLiteral("v公司名称"));
  common::LimitCharacters(v公司名称, 20);
  PlaceTwips(v公司名称, 3600, 630, 4200, 330);

  const QStringList& posts = Posts();
  for (int i = 0; i < 5; ++i) {
    Image1[i] = common::Named(new QLabel(this), common::ArrayName("Image1", i));
    // Posts() must hold at least five entries, and only box 0 is drawn as the head.
    Image1[i]->setPixmap(postBox(posts[i], i == 0));
    Image1[i]->setGeometry(TwipsRect(kBoxLefts[i], kBoxTops[i], kBoxWidth, kBoxHeight));
    Image1[i]->setCursor(Qt::PointingHandCursor);
    // The filter turns a left click on a box or photo into Image1_Click.
    Image1[i]->installEventFilter(this);
    const int photoLeft = kBoxLefts[i] + (kBoxWidth - kPhotoSize) / 2;
    v照片集[i] = common::Named(new QLabel(this), common::ArrayName("v照片集", i));
    v照片集[i]->setGeometry(TwipsRect(photoLeft, kBoxTops[i] + kBoxHeight + 90, kPhotoSize, kPhotoSize));
    v照片集[i]->setAlignment(Qt::AlignCenter);
    v照片集[i]->setStyleSheet(QStringLiteral("QLabel { background-color: #f4f4f4; border: 1px solid #c8c8c8; }"));
    v照片集[i]->setCursor(Qt::PointingHandCursor);
    v照片集[i]->installEventFilter(this);
    v姓名集[i] = common::Named(new QLabel(this), common::ArrayName("v姓名集", i));
    v姓名集[i]->setAlignment(Qt::AlignCenter);
    v姓名集[i]->setGeometry(TwipsRect(kBoxLefts[i], kBoxTops[i] + kBoxHeight + kPhotoSize + 120, kBoxWidth, 300));
  }

  // The editing panel, beyond the narrow window's right edge.
  const int x = 9750;
  label = new QLabel(QStringLiteral("姓名"), this);
  PlaceTwips(label, x, 1245);
  v姓名 = common::Named(new QLineEdit(this), QStringLiteral("v姓名"));
  common::LimitCharacters(v姓名, 10);
  PlaceTwips(v姓名, x + 600, 1200, 2100, 330);
  label = new QLabel(QStringLiteral("职务"), this);
  PlaceTwips(label, x, 1740);
  v职务 = common::Named(new QLineEdit(this), QStringLiteral("v职务"));
  common::LimitCharacters(v职务, 10);
  // The post is shown but cannot be typed; Image1_Click fills it from Posts(), and the save sends
  // it as the post.
  v职务->setEnabled(false);
  PlaceTwips(v职务, x + 600, 1695, 2100, 330);
  label = new QLabel(QStringLiteral("描述"), this);
  PlaceTwips(label, x, 2235);
  v描述 = common::Named(new QPlainTextEdit(this), QStringLiteral("v描述"));
  PlaceTwips(v描述, x + 600, 2190, 2100, 750);
  common::LimitCharacters(v描述, 10);  // the box takes at most 10 characters
  label = new QLabel(QStringLiteral("照片"), this);
  PlaceTwips(label, x, 3090);
  v照片 = common::Named(new QLabel(this), QStringLiteral("v照片"));
  v照片->setAlignment(Qt::AlignCenter);
  v照片->setStyleSheet(QStringLiteral("QLabel { background-color: #f4f4f4; border: 1px solid #c8c8c8; }"));
  v照片->setGeometry(TwipsRect(x + 600, 3090, 1350, 1350));
  cmdOpen = common::Button(this, QStringLiteral("cmdOpen"), QStringLiteral("选择照片"), {x + 600, 4560, 1350, 390},
                           [this] { cmdOpen_Click(); });
  btnSave = common::Button(this, QStringLiteral("btnSave"), QStringLiteral("保  存    "), {x + 600, 5400, 1350, 450},
                           [this] { btnSave_Click(); });

  // activated fires only on a user choice, not on Form_Load's setCurrentIndex. That is why
  // Form_Load calls Combo1_Click itself.
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });

  // Runs last, so every control it fills already exists.
  Form_Load();
}

void Regcompany::Form_Load() {
  Combo1->clear();
  for (int i = 1; i <= ctx_.CompanyCount; ++i) Combo1->addItem(QStringLiteral("U%1").arg(i));
  // If ViewCompany is not among U1..Un, findText gives -1 and nothing is selected. Combo1_Click
  // then sees empty text and reads nothing.
  Combo1->setCurrentIndex(Combo1->findText(ctx_.ViewCompany));
  Combo1_Click();
}

void Regcompany::初始化() {
  v公司名称->clear();
  for (int i = 0; i < 5; ++i) {
    v姓名集[i]->clear();
    v照片集[i]->clear();
    // photos_ is cleared as well, so a post without a staff row shows no photo left over from the
    // previous company.
    photos_[i].clear();
  }
}

void Regcompany::showPhoto(QLabel* label, const QByteArray& bytes) {
  QPixmap picture;
  // Empty or unreadable bytes clear the label rather than keep the previous picture.
  if (bytes.isEmpty() || !picture.loadFromData(bytes)) {
    label->clear();
    return;
  }
  // The picture is scaled to the label less 2 pixels so the 1-pixel border stays visible, keeping
  // the aspect ratio.
  label->setPixmap(picture.scaled(label->size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Regcompany::显示员工信息() {
  const QString company = Combo1->currentText();
  if (company.isEmpty()) return;
  common::WithDbErrorShown(ctx_, [&] {
    for (const StaffMember& m : ReadStaff(ctx_.db(), company)) {
      // Rows whose post is not in Posts() are skipped. A second row for the same post overwrites
      // the first.
      const int i = int(Posts().indexOf(m.post));
      if (i < 0) continue;
      v姓名集[i]->setText(m.name);
      photos_[i] = m.photo;
      showPhoto(v照片集[i], m.photo);  // a photo that is no picture shows nothing
    }
  });
}

void Regcompany::Combo1_Click() {
  common::OneBoxPerAction oneBox;  // the name, then the staff
  const QString company = Combo1->currentText();
  // Saving is offered only for the company being played; viewing any other company hides the
  // button.
  btnSave->setVisible(!company.isEmpty() && company == ctx_.CurrentCompany);
  初始化();
  if (!company.isEmpty())
    common::WithDbErrorShown(ctx_, [&] { v公司名称->setText(RegisteredName(ctx_.db(), company)); });
  显示员工信息();
  // Every company change closes the editing panel by going back to the narrow width.
  resize(platform::TwipsToPixels(kNarrowTwips), height());
}

void Regcompany::Image1_Click(int Index) {
  // The wide width reveals the panel, and the move puts the window's left edge at 1545 twips.
  resize(platform::TwipsToPixels(kWideTwips), height());
  move(platform::TwipsToPixels(1545), y());
  v姓名->setText(v姓名集[Index]->text());
  v职务->setText(Posts()[Index]);
  showPhoto(v照片, photos_[Index]);
}

void Regcompany::cmdOpen_Click() {
  const std::optional<QString> path = files_.openFile(this, QString(), QString(), QStringLiteral("*.jpg (*.jpg)"));
  // A cancelled dialog or a file that will not open leaves chosenPhoto_ as it was.
  if (!path) return;
  QFile file(*path);
  if (!file.open(QIODevice::ReadOnly)) return;
  // chosenPhoto_ stays set until a save succeeds, so a refused save keeps the photo for the next
  // try.
  chosenPhoto_ = file.readAll();
  showPhoto(v照片, *chosenPhoto_);
}

void Regcompany::btnSave_Click() {
  // The button and the wait cursor are restored after a save that returns, is refused, or throws
  // common::DbError.
  btnSave->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    if (SaveRegistration(ctx_, Combo1->currentText(), v公司名称->text(), v职务->text(), v姓名->text(),
                         v描述->toPlainText(), chosenPhoto_)) {
      初始化();
      // After a save the name box shows ctx_.CompanyDisplayName; RegisteredName is not read again.
      v公司名称->setText(ctx_.CompanyDisplayName);
      显示员工信息();
      v姓名->clear();
      v照片->clear();
      chosenPhoto_.reset();
    }
  } catch (const common::DbError& e) {
    ctx_.messages->show(e.message(), platform::Icon::Critical);
  }
  QApplication::restoreOverrideCursor();
  btnSave->setEnabled(true);
}

bool Regcompany::eventFilter(QObject* watched, QEvent* event) {
  // Only left-button releases count. Other events, and events on other widgets, go to QDialog's
  // filter.
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    for (int i = 0; i < 5; ++i)
      if (watched == Image1[i] || watched == v照片集[i]) {
        Image1_Click(i);
        // Returning true consumes the release.
        return true;
      }
  }
  return QDialog::eventFilter(watched, event);
}

void Regcompany::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // The lines joining the general manager with the four heads.
  QPainter p(this);
  p.setPen(QPen(QColor(0x60, 0x70, 0x80), 2));
  const int busY = platform::TwipsToPixels(3330);
  // The head's line starts at 1200 + 540 + 900 + 420 = 3060 twips, the bottom of its name label.
  // It drops to the bus at 3330, which is 270 twips above the lower boxes at 3600.
  const int top = platform::TwipsToPixels(kBoxTops[0] + kBoxHeight + kPhotoSize + 420);
  const int centre = platform::TwipsToPixels(kBoxLefts[0] + kBoxWidth / 2);
  p.drawLine(centre, top, centre, busY);
  // The bus runs from box 1's centre, 300 + 900 = 1200, to box 4's centre, 7275 + 900 = 8175
  // twips.
  p.drawLine(platform::TwipsToPixels(kBoxLefts[1] + kBoxWidth / 2), busY,
             platform::TwipsToPixels(kBoxLefts[4] + kBoxWidth / 2), busY);
  // Each lower head gets a drop from the bus to the top of its box.
  for (int i = 1; i < 5; ++i) {
    const int x = platform::TwipsToPixels(kBoxLefts[i] + kBoxWidth / 2);
    p.drawLine(x, busY, x, platform::TwipsToPixels(kBoxTops[i]));
  }
}

}  // namespace instructor
