/*
 * Builds the trade window from a TradeKind, which supplies the captions, labels and messages.
 * kind_ is held by reference, so that TradeKind must outlive the dialog. The constructor calls
 * Form_Load, which fills both lists and both grids at once. Switching tabs rebuilds only the grid
 * of the tab now shown. Command1_Click files an offer from the sell tab and answers a refusal by
 * focusing the field it names. Command3_Click accepts the offer in Grid1's current row by its
 * hidden key.
 */
#include "team/dialogs/ui/TradeDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "team/dialogs/ui/MoneyDialogParts.h"

namespace team {

using common::Twips;

namespace {
// The background of the even data rows, so that adjacent offers can be told apart.
const QColor kStripe(224, 224, 224);
}

TradeDialog::TradeDialog(engine::Engine& e, const TradeKind& kind, const QString& formName, QWidget* parent)
    : QDialog(parent), e_(e), kind_(kind) {
  setObjectName(formName);
  setWindowTitle(kind.caption);
  // Without minimise and maximise buttons, and at a fixed size, the twip layout below cannot be
  // resized out of shape.
  setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
  setFixedSize(platform::TwipsSize(9600, 7800));
  Label1 = DialogTitle(this, kind.caption, Twips{360, 180, 8880, 480});
  Label1->setObjectName(QStringLiteral("Label1"));
  SSTab1 = common::Named(new QTabWidget(this), QStringLiteral("SSTab1"));
  SSTab1->setGeometry(platform::TwipsRect(360, 780, 8880, 6780));

  auto* sell = new QWidget;
  common::Label(sell, QStringLiteral("Label2"), kind.itemLabel, Twips{240, 270, 1000, 330});
  Combo1 = common::Combo(sell, QStringLiteral("Combo1"), Twips{1260, 240, 1500, 330});
  common::Label(sell, QStringLiteral("Label3"), QStringLiteral("卖出数量"), Twips{3000, 270, 1000, 330});
  Text1 = common::TextBox(sell, QStringLiteral("Text1"), Twips{4020, 240, 1200, 360});
  common::Label(sell, QStringLiteral("Label4"), QStringLiteral("卖出总额"), Twips{5520, 270, 1000, 330});
  Text2 = common::TextBox(sell, QStringLiteral("Text2"), Twips{6540, 240, 1200, 360});
  common::Label(sell, QStringLiteral("Label5"), QStringLiteral("对方公司"), Twips{240, 810, 1000, 330});
  Combo2 = common::Combo(sell, QStringLiteral("Combo2"), Twips{1260, 780, 1500, 330});
  Command1 = common::Button(sell, QStringLiteral("Command1"), QStringLiteral("确认"), Twips{5160, 750, 1200, 420},
                            [this] { Command1_Click(); });
  Command2 = common::Button(sell, QStringLiteral("Command2"), QStringLiteral("取消"), Twips{6540, 750, 1200, 420},
                            [this] { Command2_Click(); });
  Grid3 = common::GridControl(sell, QStringLiteral("Grid3"), Twips{120, 1440, 8580, 4860});
  SSTab1->addTab(sell, kind.sellTab);

  auto* buy = new QWidget;
  Grid1 = common::GridControl(buy, QStringLiteral("Grid1"), Twips{120, 240, 8580, 5280});
  Command3 = common::Button(buy, QStringLiteral("Command3"), QStringLiteral("同意购买"), Twips{5160, 5700, 1200, 420},
                            [this] { Command3_Click(); });
  Command4 = common::Button(buy, QStringLiteral("Command4"), QStringLiteral("取消"), Twips{6540, 5700, 1200, 420},
                            [this] { Command4_Click(); });
  SSTab1->addTab(buy, kind.buyTab);
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
  // The window is filled on construction, unlike the factory windows, which wait for the opener.
  Form_Load();
}

void TradeDialog::Form_Load() {
  TradeForm form;
  // If loading fails, form stays default-constructed, and the lists and grids below are still
  // rebuilt from that form.
  common::WithDbErrorShown(e_.ctx, [&] { form = LoadTrade(e_, kind_); });
  Combo1->clear();
  Combo1->addItems(form.items);
  Combo2->clear();
  Combo2->addItems(form.addressees);
  fillGrid(Grid3, form.own, false);
  fillGrid(Grid1, form.toMe, true);
}

void TradeDialog::fillGrid(platform::Grid* grid, const QVector<TradeOffer>& offers, bool withKey) {
  grid->Clear();
  // The extra column holds the offer key. There is one row more than the offers and the header: 3
  // offers give 5 rows, with the header at 0, the offers at 1 to 3 and an empty row at 4. No
  // offers give a header and one empty row.
  grid->setCols(withKey ? 7 : 6);
  grid->setRows(offers.size() + 2);
  grid->setFixedRows(1);
  grid->setFixedCols(1);
  grid->setRowHeightTwipsAll(360);
  const QStringList headers{QString(),
                            QStringLiteral("交易标的"),
                            QStringLiteral("对方公司"),
                            QStringLiteral("数量"),
                            QStringLiteral("总额"),
                            QStringLiteral("执行签字"),
                            QStringLiteral("id")};
  // The id column has width 0; on the buy grid it is also hidden, yet its text is still set.
  const int widths[7] = {500, 1200, 2200, 1200, 1200, 2200, 0};
  for (int c = 0; c < grid->Cols(); ++c) {
    grid->setTextMatrix(0, c, headers[c]);
    grid->setColWidthTwips(c, widths[c]);
  }
  // Command3_Click reads the key of the chosen offer from this hidden column 6.
  if (withKey) grid->setColumnHidden(6, true);
  for (int n = 1; n <= offers.size(); ++n) {
    const TradeOffer& o = offers[n - 1];
    const QStringList cells{QString::number(n), o.item, o.company, o.quantity, o.total, o.signature, o.key};
    for (int c = 0; c < grid->Cols(); ++c) grid->setTextMatrix(n, c, cells[c]);
    // Only rows 2, 4 and so on are striped, from column 1 to the last, so the numbering column
    // keeps its own look.
    if (n % 2 == 0) grid->setCellBackColor(n, 1, n, grid->Cols() - 1, kStripe);
  }
  // The current row is the last offer (the empty row when there is none).
  grid->setCurrentCell(offers.isEmpty() ? 1 : offers.size(), 1);
}

void TradeDialog::FillTradesAsInitiator() {
  common::WithDbErrorShown(e_.ctx, [this] { fillGrid(Grid3, OwnOffers(e_, kind_), false); });
}

void TradeDialog::FillTradesAsCounterparty() {
  common::WithDbErrorShown(e_.ctx, [this] { fillGrid(Grid1, OffersToMe(e_, kind_), true); });
}

void TradeDialog::SSTab1_Click() {
  // Index 0 is the sell tab, added first in the constructor.
  if (SSTab1->currentIndex() == 0)
    FillTradesAsInitiator();
  else
    FillTradesAsCounterparty();
}

void TradeDialog::Command1_Click() {
  TradeAnswer answer;
  {
    // The block scope limits the busy state of Command1 to the filing itself, so it ends before
    // any message box opens.
    BusyWhile busy{Command1};
    // When Reached answers false, nothing further is shown, focused or refreshed here.
    if (!Reached(e_.ctx, [&] {
          answer = FileOffer(e_, kind_, Combo1->currentText(), Text1->text(), Text2->text(), Combo2->currentText());
        }))
      return;
  }
  // A non-empty refusal means nothing was filed. Focus moves to the field the answer names, if
  // any, and the entered values are kept for correction.
  if (!answer.refusal.isEmpty()) {
    e_.messages().show(answer.refusal, platform::Icon::Information);
    if (answer.focus == TradeField::Quantity) Text1->setFocus();
    if (answer.focus == TradeField::Total) Text2->setFocus();
    if (answer.focus == TradeField::Addressee) Combo2->setFocus();
    // Only this particular refusal rebuilds the own-offers grid.
    if (answer.refusal == kind_.ownStockShort) FillTradesAsInitiator();
    return;
  }
  // After a successful filing, quantity and total are cleared, while the item and the addressee
  // stay chosen for the next offer.
  Text1->clear();
  Text2->clear();
  e_.messages().show(kind_.filed, platform::Icon::Information);
  FillTradesAsInitiator();
}

void TradeDialog::Command3_Click() {
  const int row = Grid1->currentRow();
  // This refuses the header row and any row with no item, which includes the trailing empty row
  // that fillGrid adds.
  if (Grid1->TextMatrix(row, 1).isEmpty() || row < 1) {
    e_.messages().show(QStringLiteral("没有可选择的交易"), platform::Icon::Information);
    return;
  }
  QString answer;
  {
    BusyWhile busy{Command3};
    // The offer is named by its key from column 6, not by the row, so the row number itself is not
    // passed on.
    if (!Reached(e_.ctx, [&] { answer = AcceptOffer(e_, kind_, Grid1->TextMatrix(row, 6)); })) return;
  }
  // An empty answer means the acceptance went through; any other text is shown as it stands.
  e_.messages().show(answer.isEmpty() ? kind_.accepted : answer, platform::Icon::Information);
  // The list as it is now (signed, gone or refused offers included).
  FillTradesAsCounterparty();
}

}  // namespace team
