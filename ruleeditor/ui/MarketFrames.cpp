/*
 * Builds the market-development and certification frames and moves their forms into and out of the
 * controls. Both keep the last shown form in shown_. show() skips a row whose present flag is
 * false, leaving its controls as they were. read() starts from shown_ and overwrites every row
 * from the controls, so fields with no control come back as shown.
 */
#include "ruleeditor/ui/MarketFrames.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "common/ui/Controls.h"
#include "platform/ui/Twips.h"
#include "ruleeditor/ui/FrameControls.h"

namespace ruleeditor {

namespace {
const char* const kMarkets[5] = {"本地", "区域", "国内", "亚洲", "国际"};

// Caption places the note 30 twips low at its natural size. It is then placed again exactly at
// top, with a fixed width and height, so the text wraps inside that area.
QLabel* Note(QWidget* parent, const QString& text, int left, int top, int width, int height) {
  QLabel* note = Caption(parent, text, left, top);
  note->setWordWrap(true);
  platform::PlaceTwips(note, left, top, width, height);
  return note;
}
}  // namespace

// Five markets, 480 twips apart from 900. The boxes are named U + market + 费用 and U + market + 时间,
// for example U本地费用.
MarketRulesFrame::MarketRulesFrame(QWidget* window)
    : frame(RuleFrame(window, QStringLiteral("F市场规则"), QStringLiteral("市场规则"))) {
  Caption(frame, QStringLiteral("市场"), 500, 450);
  Caption(frame, QStringLiteral("启用"), 1400, 450);
  Caption(frame, QStringLiteral("开发费"), 2700, 450);
  Caption(frame, QStringLiteral("时间"), 4800, 450);
  for (int k = 0; k < 5; ++k) {
    const int y = 900 + k * 480;
    const QString market = QString::fromUtf8(kMarkets[k]);
    Caption(frame, market, 500, y);
    chk市场启用[k] = common::CheckBox(frame, FieldName("chk市场启用", k), QString(), {1500, y, 300, 330});
    fees[k] =
        UnitBox(frame, QStringLiteral("U") + market + QStringLiteral("费用"), 2300, y, 800, QStringLiteral("）W/年"));
    years[k] =
        UnitBox(frame, QStringLiteral("U") + market + QStringLiteral("时间"), 4400, y, 700, QStringLiteral("）年"));
  }
  Note(frame, QStringLiteral("开发费用按开发时间在年末平均支付，不允许加速投资。市场开发完成后，领取相应的市场准入证"),
       6600, 900, 3300, 1600);
}

void MarketRulesFrame::show(const MarketForm& form) {
  shown_ = form;
  for (int k = 0; k < 5; ++k) {
    if (!form.rows[k].present) continue;
    chk市场启用[k]->setChecked(form.rows[k].enabled);
    fees[k]->setText(form.rows[k].fee);
    years[k]->setText(form.rows[k].years);
  }
}

// A market absent from the table still takes the controls' values here.
MarketForm MarketRulesFrame::read() const {
  MarketForm form = shown_;
  for (int k = 0; k < 5; ++k) {
    form.rows[k].enabled = chk市场启用[k]->isChecked();
    form.rows[k].fee = fees[k]->text();
    form.rows[k].years = years[k]->text();
  }
  return form;
}

CertificationFrame::CertificationFrame(QWidget* window)
    : frame(RuleFrame(window, QStringLiteral("F认证规则"), QStringLiteral("认证规则"))) {
  Caption(frame, QStringLiteral("认证"), 500, 450);
  Caption(frame, QStringLiteral("ISO9000"), 1900, 450);
  Caption(frame, QStringLiteral("ISO14000"), 4100, 450);
  Caption(frame, QStringLiteral("时间"), 500, 900);
  Caption(frame, QStringLiteral("费用"), 500, 1400);
  U9K时间 = UnitBox(frame, QStringLiteral("U9K时间"), 1500, 900, 700, QStringLiteral("）年"));
  U14k时间 = UnitBox(frame, QStringLiteral("U14k时间"), 3800, 900, 700, QStringLiteral("）年"));
  U9K费用 = UnitBox(frame, QStringLiteral("U9K费用"), 1500, 1400, 700, QStringLiteral("）W/年"));
  U14k费用 = UnitBox(frame, QStringLiteral("U14k费用"), 3800, 1400, 700, QStringLiteral("）W/年"));
  Note(frame, QStringLiteral("平均支付，认证完成后\n可以领取相应的 ISO \n资格证。可中断投资。"), 6400, 900, 3000, 1200);
}

// rows[0] is ISO9000 and rows[1] is ISO14000; each pairs a 时间 box with a 费用 box.
void CertificationFrame::show(const CertificationForm& form) {
  shown_ = form;
  QLineEdit* boxes[2][2] = {{U9K时间, U9K费用}, {U14k时间, U14k费用}};
  for (int k = 0; k < 2; ++k) {
    if (!form.rows[k].present) continue;
    boxes[k][0]->setText(form.rows[k].years);
    boxes[k][1]->setText(form.rows[k].fee);
  }
}

CertificationForm CertificationFrame::read() const {
  CertificationForm form = shown_;
  form.rows[0].years = U9K时间->text();
  form.rows[0].fee = U9K费用->text();
  form.rows[1].years = U14k时间->text();
  form.rows[1].fee = U14k费用->text();
  return form;
}

}  // namespace ruleeditor
