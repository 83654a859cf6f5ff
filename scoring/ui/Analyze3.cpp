/*
 * Shows a company's DuPont tree for a chosen year. The constructor lays out the title band, the
 * year list, the drawn tree and one value label per box. Form_Load fills the years, and each year
 * change reloads the figures into the labels by name.
 */
#include "scoring/ui/Analyze3.h"

#include <QComboBox>
#include <QLabel>

#include "common/ui/Controls.h"
#include "platform/ui/Twips.h"
#include "scoring/AnalysisChoice.h"
#include "scoring/DuPont.h"
#include "scoring/ui/DuPontTree.h"

namespace scoring {

Analyze3::Analyze3(common::ProgramContext& ctx, const QString& company, QWidget* parent)
    : QDialog(parent), SelectedCompany(company), ctx_(ctx) {
  setObjectName(QStringLiteral("Analyze3"));
  setWindowTitle(QStringLiteral("杜邦分析法"));
  setFixedSize(platform::TwipsSize(13755, 9840));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  auto* band = new QWidget(this);
  band->setGeometry(platform::TwipsRect(0, 0, 13755, 1000));
  band->setStyleSheet(QStringLiteral("background: rgb(40, 70, 120)"));
  Label1 = common::Label(this, QStringLiteral("Label1"), QStringLiteral("A公司杜邦分析法"), {0, 150, 13755, 700});
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setFont(common::HeiTi(22, true));
  Label1->setStyleSheet(QStringLiteral("color: white"));
  common::Label(this, QStringLiteral("Label2"), QStringLiteral("年度："), {510, 1215, 600, 300});
  Combo1 = common::Combo(this, QStringLiteral("Combo1"), {1110, 1170, 1605, 330});

  auto* tree = new DuPontTree(this);
  tree->setGeometry(rect());
  // Both are sent to the back, band last, so the band lies under the tree and the value labels
  // stay on top of both.
  tree->lower();
  band->lower();
  for (const DuPontBox& box : DuPontBoxes()) {
    const QRect at = box.labelTwips();
    QLabel* label = common::Label(this, box.label, QString(), {at.left(), at.top(), at.width(), at.height()});
    label->setAlignment(Qt::AlignCenter);
    label->setFont(common::SongTi(box.small ? 10.5 : 12, true));
    label->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128); background: transparent"));
    // Labels are found later by the box's label name, the key that DuPontFigures results are
    // matched against.
    values.insert(box.label, label);
  }
  // Form_Load runs before the signal is connected, so adding years does not fire Combo1_Click;
  // Form_Load calls it once itself.
  Form_Load();
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
}

void Analyze3::Form_Load() {
  Label1->setText(AnalysisTitle(kDuPont, SelectedCompany, 0));
  common::WithDbErrorShown(ctx_, [this] {
    for (int year : AnalysisYears(ctx_, kDuPont, SelectedCompany)) Combo1->addItem(YearItem(year));
  });
  // With no years the labels stay empty; otherwise the last listed year is chosen.
  if (Combo1->count() == 0) return;
  Combo1->setCurrentIndex(Combo1->count() - 1);
  Combo1_Click();
}

void Analyze3::Combo1_Click() {
  SelectedYear = YearOfItem(Combo1->currentText());
  common::WithDbErrorShown(ctx_, [this] {
    const auto figures = DuPontFigures(ctx_.db(), SelectedCompany, SelectedYear);
    // Figures with no matching label are ignored, and labels without a figure keep their earlier
    // text.
    for (auto it = figures.begin(); it != figures.end(); ++it)
      if (QLabel* label = values.value(it.key())) label->setText(it.value());
  });
}

}  // namespace scoring
