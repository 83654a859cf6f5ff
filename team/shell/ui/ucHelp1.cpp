/*
 * A small translucent panel whose two value labels are filled from a Countdown on each
 * showCountdown call; it keeps no state beyond the labels' texts. Clicks leave as signals: the 帮助
 * button emits helpClicked, and a mouse release on the item label emits orderMeetingClicked only
 * while that label reads 网上竞单.
 */
#include "team/shell/ui/ucHelp1.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "common/ui/Controls.h"
#include "platform/ui/Twips.h"
#include "team/shell/Countdown.h"

namespace team {

namespace {
const QString kOrderMeeting = QStringLiteral("网上竞单");
}

ucHelp1::ucHelp1(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ucHelp11"));
  setFixedSize(platform::TwipsSize(3270, 1470));
  setAttribute(Qt::WA_StyledBackground, true);
  // WA_StyledBackground is what makes Qt paint a style sheet's background and border on a plain
  // QWidget subclass; the selector is Qt's form of the namespaced class name.
  setStyleSheet(QStringLiteral("team--ucHelp1 { background: rgba(255, 255, 255, 220); border: 1px solid #7a8ca5; }"));
  Label1 = common::Label(this, QStringLiteral("Label1"), QStringLiteral("距　离："), {120, 150});
  Label2 = common::Label(this, QStringLiteral("Label2"), QString(), {1020, 150, 2160, 330});
  Label2->setFont(common::SongTi(11, true));
  Label2->setStyleSheet(QStringLiteral("color: blue;"));
  Label7 = common::Label(this, QStringLiteral("Label7"), QStringLiteral("倒计时："), {120, 600});
  Label5 = common::Label(this, QStringLiteral("Label5"), QString(), {1020, 570, 2160, 360});
  Label5->setFont(common::SongTi(14, true));
  Label5->setStyleSheet(QStringLiteral("color: red;"));
  VistaButton1 = common::Button(this, QStringLiteral("VistaButton1"), QStringLiteral("帮助"), {2220, 1020, 900, 330},
                                [this] { emit helpClicked(); });
  // QLabel has no click signal, so the item label's mouse events are watched through eventFilter.
  Label2->installEventFilter(this);
}

void ucHelp1::showCountdown(const Countdown& countdown) {
  Label2->setText(countdown.item());
  Label5->setText(countdown.remaining());
  Label2->setCursor(countdown.item() == kOrderMeeting ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool ucHelp1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label2 && event->type() == QEvent::MouseButtonRelease && Label2->text() == kOrderMeeting)
    emit orderMeetingClicked();
  return QWidget::eventFilter(watched, event);
}

}  // namespace team
