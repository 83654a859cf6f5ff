/*
 * Builds the generator dialog's fields from the defaults of GeneratorSettings, reads them back
 * through settings(), and starts a generation from the button. settings() is the only path from
 * the fields to the generator: TextLostFocus uses it to refill the read-only 全年 share, and
 * Command1_Click uses it to check the settings, ask about orders already won, and run
 * GenerateOrders with a progress callback. The running_ flag and the disabled button keep a second
 * run from starting while that callback lets events through.
 */
#include "orders/ui/OrderMake.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "common/ui/Controls.h"
#include "orders/ui/GroupFrame.h"
#include "platform/ui/Twips.h"

namespace orders {

namespace {

using common::Twips;

// A share field with its label in front and "%" behind.
QLineEdit* ShareField(QWidget* frame, const char* array, int index, const QString& label, const QString& value,
                      int left, int top, int labelWidth = 900) {
  // The label sits 40 twips below the field's top so their texts line up, and the "%" sits 60
  // twips past the field's right edge; with left 150 and labelWidth 900 the field spans 1050..1650
  // and the "%" starts at 1710.
  common::Label(frame, common::ArrayName("Label2", index), label, Twips{left, top + 40, labelWidth, 300});
  QLineEdit* field =
      common::TextBox(frame, common::ArrayName(array, index), Twips{left + labelWidth, top, 600, 330}, value);
  common::Label(frame, common::ArrayName("Label3", index), QStringLiteral("%"),
                Twips{left + labelWidth + 660, top + 40, 200, 300});
  return field;
}

}  // namespace

OrderMake::OrderMake(common::ProgramContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("OrderMake"));
  setWindowTitle(QStringLiteral("订单生成器"));
  setFixedSize(platform::TwipsSize(9900, 6700));
  const GeneratorSettings defaults;

  QGroupBox* delivery =
      GroupFrame(this, QStringLiteral("Frame1"), QStringLiteral("交货时间分布控制"), {200, 150, 4600, 2200});
  // Four shares go in the left column at 150 and three in the right at 2400, with rows picked by i
  // % 4: 1-2季度 (i = 4) lands at top 350 and 全年 (i = 6) at 350 + 2 * 420 = 1190.
  const char* deliveryLabels[7] = {"1季度", "2季度", "3季度", "4季度", "1-2季度", "1-3季度", "全年"};
  for (int i = 0; i < 7; ++i) {
    // defaults.delivery supplies only the six editable shares; 全年 starts at 100 and is otherwise
    // recomputed from the other six.
    const QString value = i < 6 ? defaults.delivery[size_t(i)] : QStringLiteral("100");
    Text1[i] = ShareField(delivery, "Text1", i, QString::fromUtf8(deliveryLabels[i]), value, i < 4 ? 150 : 2400,
                          350 + (i % 4) * 420);
    // Only the six editable shares get the two-digit limit and the recompute on editingFinished,
    // since 全年 is read-only and derived.
    if (i < 6) {
      Text1[i]->setMaxLength(2);
      connect(Text1[i], &QLineEdit::editingFinished, this, [this] { TextLostFocus(); });
    }
  }
  Text1[6]->setReadOnly(true);

  QGroupBox* terms =
      GroupFrame(this, QStringLiteral("Frame2"), QStringLiteral("账期分布控制"), {5000, 150, 4650, 2200});
  // Three terms per column, so 3账期 starts the right column at top 350.
  for (int i = 0; i < 5; ++i)
    Text2[i] = ShareField(terms, "Text2", i, QStringLiteral("%1账期").arg(i), defaults.terms[size_t(i)],
                          i < 3 ? 150 : 2400, 350 + (i % 3) * 420);

  QGroupBox* iso = GroupFrame(this, QStringLiteral("Frame3"), QStringLiteral("ISO分布控制（占当年总体百分比）"),
                              {200, 2450, 9450, 2150});
  common::Label(iso, QStringLiteral("Label4"), QStringLiteral("质量认证"), Twips{150, 730, 900, 300});
  common::Label(iso, QStringLiteral("Label5"), QStringLiteral("环境认证"), Twips{150, 1170, 900, 300});
  // Nine year columns 900 twips apart from 1100, so year 9 starts at 8300.
  for (int y = 0; y < 9; ++y) {
    const int left = 1100 + y * 900;
    common::Label(iso, common::ArrayName("Label7", y), QStringLiteral("%1年").arg(y + 1),
                  Twips{left + 150, 350, 600, 300});
    Text3[y] =
        common::TextBox(iso, common::ArrayName("Text3", y), Twips{left, 690, 560, 330}, defaults.iso9000[size_t(y)]);
    Text4[y] =
        common::TextBox(iso, common::ArrayName("Text4", y), Twips{left, 1130, 560, 330}, defaults.iso14000[size_t(y)]);
    common::Label(iso, common::ArrayName("Label8", y), QStringLiteral("%"), Twips{left + 600, 730, 200, 300});
    common::Label(iso, common::ArrayName("Label9", y), QStringLiteral("%"), Twips{left + 600, 1170, 200, 300});
  }
  Check1 = common::CheckBox(iso, QStringLiteral("Check1"), QStringLiteral("要求满足大于平均单价"),
                            Twips{1100, 1640, 3000, 330});
  Check1->setChecked(defaults.aboveMeanOnly);

  common::Label(this, QStringLiteral("Label10"), QStringLiteral("量差"), Twips{300, 4800, 600, 300});
  // Only the spreads that can split every forecast row for this class (a narrow one cannot in a big
  // class). When none of them can, all are offered and the run's refusal names the row.
  QStringList spreads;
  common::WithDbErrorShown(ctx_, [&] {
    spreads = WorkableQuantitySpreads(GeneratorForecast(ctx_.db()), ctx_.CompanyCount, OfferedQuantitySpreads());
  });
  // This fallback also covers a failed database read, which leaves spreads empty.
  if (spreads.isEmpty()) spreads = OfferedQuantitySpreads();
  Combo1 = common::Combo(this, QStringLiteral("Combo1"), Twips{900, 4750, 1100, 360}, spreads);
  common::Label(this, QStringLiteral("Label11"), QStringLiteral("价差"), Twips{2400, 4800, 600, 300});
  Combo2 = common::Combo(this, QStringLiteral("Combo2"), Twips{3000, 4750, 1100, 360}, {"0.1", "0.2", "0.3"});
  for (QComboBox* combo : {Combo1, Combo2}) combo->setEditable(true);
  // When the filter dropped the default spread, the first remaining one is shown instead.
  Combo1->setCurrentText(spreads.contains(defaults.quantitySpread) ? defaults.quantitySpread : spreads.first());
  Combo2->setCurrentText(defaults.priceSpread);

  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("自动生单 "), Twips{7400, 4700, 2200, 480},
                            [this] { Command1_Click(); });
  Label1 = common::Label(this, QStringLiteral("Label1"), QString(), Twips{300, 5550, 9300, 330});
  ProgressBar1 = common::Named(new QProgressBar(this), QStringLiteral("ProgressBar1"));
  platform::PlaceTwips(ProgressBar1, 300, 6000, 9300, 330);
  // A range of 0..1 at value 0 shows an empty bar until the first progress call sets the real
  // count.
  ProgressBar1->setRange(0, 1);
  ProgressBar1->setValue(0);
}

// The texts are copied as typed, without validation; CheckGeneratorSettings judges them before a
// run, and 全年 is not part of the settings.
GeneratorSettings OrderMake::settings() const {
  GeneratorSettings s;
  for (size_t i = 0; i < 6; ++i) s.delivery[i] = Text1[i]->text();
  for (size_t i = 0; i < 5; ++i) s.terms[i] = Text2[i]->text();
  for (size_t y = 0; y < 9; ++y) {
    s.iso9000[y] = Text3[y]->text();
    s.iso14000[y] = Text4[y]->text();
  }
  s.aboveMeanOnly = Check1->isChecked();
  s.quantitySpread = Combo1->currentText();
  s.priceSpread = Combo2->currentText();
  return s;
}

// Runs when a share's editing finishes and again before a run, so the shown remainder matches the
// fields the run reads.
void OrderMake::TextLostFocus() { Text1[6]->setText(WholeYearShare(settings())); }

void OrderMake::Command1_Click() {
  if (running_) return;  // the progress lets events through; a second click waits for this run
  TextLostFocus();
  const GeneratorSettings s = settings();
  // A refusal stops the run before the database is touched.
  if (const QString refusal = CheckGeneratorSettings(s); !refusal.isEmpty()) {
    ctx_.messages->show(refusal, platform::Icon::Information);
    return;
  }
  // The orders companies have won go too: asked before anything is read under a lock, and the run
  // replaces nothing if they are others by then.
  WonOrders won;
  // counted stays false when CountWonOrders fails inside WithDbErrorShown, so the error is shown
  // and the run ends there.
  bool counted = false;
  common::WithDbErrorShown(ctx_, [&] {
    won = CountWonOrders(ctx_.db());
    counted = true;
  });
  if (!counted) return;
  // The question defaults to No; declining cancels the whole run.
  if (!won.isEmpty() && !ctx_.messages->askDefaultNo(WonOrdersQuestion(won))) return;
  running_ = true;
  Command1->setEnabled(false);
  // The range is reset on every call, so each phase can report its own count; user input stays
  // queued while the label and bar repaint.
  const auto progress = [this](int index, int count, const QString& status) {
    Label1->setText(status);
    ProgressBar1->setRange(0, count);
    ProgressBar1->setValue(index);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  QString result;
  // result stays empty when the generation fails, so the message at the end is skipped and only
  // the database error is shown.
  common::WithDbErrorShown(ctx_, [&] {
    const std::unique_ptr<UniformSource> source = makeSource();
    result = GenerateOrders(ctx_.db(), ctx_.CompanyCount, s, *source, progress, won);
  });
  Command1->setEnabled(true);
  running_ = false;
  if (!result.isEmpty()) ctx_.messages->show(result, platform::Icon::Information);
}

}  // namespace orders
