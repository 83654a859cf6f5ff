#pragma once
// The parts the factory buy and sale dialogs share: the factory picture at the left and the panel of
// price lines, and the order in which a refused or done deal restores the buttons.
#include <QString>
#include <QStringList>

class QDialog;
class QLabel;

namespace team {

struct FactoryDialogParts {
  QLabel* Image3 = nullptr;
  QLabel* lbl[4] = {};  // 0: the limit line (buy dialog only); 1..3 the price lines
};
// Adds the picture, the panel `Picture1` with its heading (named headingName) and the three price
// lines, and the red line lbl(0).
FactoryDialogParts AddFactoryDialogParts(QDialog* dialog, const QString& headingName);
// Writes the three price lines.
void ShowPriceLines(FactoryDialogParts& parts, const QStringList& lines);

}  // namespace team
