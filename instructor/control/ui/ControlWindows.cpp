/*
 * Helpers the control windows share: the answer box of a save, the guarded tick of a one-second
 * timer, and the pictures drawn in code for banners, panel backgrounds and function icons. The
 * only state kept between calls is FunctionIcon's fixed tables of colours and glyphs.
 */
#include "instructor/control/ui/ControlWindows.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include "common/ProgramContext.h"
#include "common/ui/Controls.h"
#include "platform/ui/Fonts.h"

namespace coach {

bool ShowAnswer(common::ProgramContext& ctx, const QString& refusal, const QString& success) {
  // An empty refusal means success. For example, ShowAnswer(ctx, "", "设置成功") shows 设置成功 and
  // returns true.
  ctx.messages->show(refusal.isEmpty() ? success : refusal, platform::Icon::Information);
  return refusal.isEmpty();
}

void TimerTick(common::ProgramContext& ctx, QTimer* timer, const std::function<void()>& tick) {
  try {
    tick();
  } catch (const common::LostConnection&) {
    // The message panel says the server is away, and that it is back; the timer goes on trying.
  } catch (const common::DbError& e) {
    // The running state is remembered, so a timer that was already stopped is not started again
    // once the box closes.
    const bool active = timer->isActive();
    timer->stop();
    ctx.messages->show(e.message(), platform::Icon::Critical);
    if (active) timer->start();
  }
}

QLabel* Banner(QWidget* parent, const QString& title, int width) {
  constexpr int kHeight = 68;
  QPixmap picture(width, kHeight);
  QPainter p(&picture);
  QLinearGradient fill(0, 0, width, kHeight);
  fill.setColorAt(0, QColor(0x1F, 0x4E, 0x8C));
  fill.setColorAt(1, QColor(0x4F, 0x8F, 0xD0));
  p.fillRect(picture.rect(), fill);
  p.setPen(QPen(QColor(255, 255, 255, 40), 2));
  // Faint diagonal lines every 18 pixels, starting halfway across, each rising one banner height
  // to the right.
  for (int x = width / 2; x < width + kHeight; x += 18) p.drawLine(x, kHeight, x + kHeight, 0);
  p.setPen(Qt::white);
  p.setFont(platform::HeiTi(24, true));
  p.drawText(QRect(24, 0, width - 48, kHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
  p.end();
  auto* banner = new QLabel(parent);
  banner->setObjectName(QStringLiteral("Image4"));
  banner->setPixmap(picture);
  banner->setGeometry(0, 0, width, kHeight);
  return banner;
}

void PaintPanelBackground(QPainter& p, const QRect& area) {
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(0, 0, 0, area.height());
  fill.setColorAt(0, QColor(0xF4, 0xF8, 0xFD));
  fill.setColorAt(1, QColor(0xD6, 0xE4, 0xF5));
  p.setBrush(fill);
  p.setPen(QColor(0x8F, 0xA8, 0xC8));
  // Shrunk by one pixel on the right and at the bottom so the outline is drawn inside area.
  p.drawRoundedRect(area.adjusted(0, 0, -1, -1), 6, 6);
}

QPixmap FunctionIcon(int index) {
  static const QColor colours[10] = {QColor(0x3A, 0x7B, 0xD5), QColor(0x2E, 0x9E, 0x6B), QColor(0xE0, 0x7A, 0x1F),
                                     QColor(0x8E, 0x44, 0xAD), QColor(0x16, 0xA0, 0x85), QColor(0x5D, 0x6D, 0x7E),
                                     QColor(0xC0, 0x39, 0x2B), QColor(0xD4, 0xA0, 0x17), QColor(0xB0, 0x3A, 0x8E),
                                     QColor(0x27, 0xAE, 0x60)};
  static const char* glyphs[10] = {"初", "企", "竞", "果", "析", "备", "密", "监", "拍", "年"};
  // The index modulo 10 keeps any non-negative index inside both tables. For example, 12 gives the
  // colour and glyph of icon 2.
  return common::IconTile(colours[index % 10], QString::fromUtf8(glyphs[index % 10]), 64);
}

}  // namespace coach
