/*
 * Paints the help panel with its heading and a 反馈建议 link. A click on the link opens frmQuestion
 * with the three strings the owner has set.
 */
#include "instructor/control/ui/ucHelp.h"

#include <QPainter>
#include <QStyle>

#include "instructor/control/ui/ControlWindows.h"
#include "instructor/control/ui/frmQuestion.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"

namespace coach {

ucHelp::ucHelp(common::ProgramContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("ucHelp"));
  setFixedSize(platform::TwipsSize(3270, 1470));
  // Image2 carries no picture; it only takes clicks over the same twips rectangle where paintEvent
  // draws the link text.
  Image2 = common::Picture(this, QStringLiteral("Image2"), common::Twips{840, 840, 2295, 435}, QPixmap(),
                           [this] { Image2_MouseUp(); });
  Image2->setCursor(Qt::PointingHandCursor);
}

void ucHelp::Image2_MouseUp() {
  // The dialog lives on this stack frame, so showModal must finish with it before returning. The
  // three strings are copied at click time.
  frmQuestion window(ctx_, this);
  window.s软件版本 = s软件版本;
  window.s版本号 = s版本号;
  window.s学校名称 = s学校名称;
  showModal(&window);
}

void ucHelp::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintPanelBackground(p, rect());
  p.setFont(platform::HeiTi(12, true));
  p.setPen(QColor(0x1F, 0x4E, 0x8C));
  p.drawText(platform::TwipsRect(120, 150, 3030, 450), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("帮助与支持"));
  const QRect link = platform::TwipsRect(840, 840, 2295, 435);
  const QPixmap info = style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24);
  // The 24-pixel icon sits 30 pixels left of the link, centred on the link's middle line.
  p.drawPixmap(link.left() - 30, link.center().y() - 12, info);
  QFont font = platform::SongTi(12);
  font.setUnderline(true);
  p.setFont(font);
  p.setPen(QColor(0x00, 0x4E, 0xC0));
  p.drawText(link, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("反馈建议"));
}

}  // namespace coach
