/*
 * Shows one row per company from LoadCorrections. The stored equity, cash and capital are fixed at
 * the left, and five columns can be changed: an increase and a password that are typed, and three
 * 是 marks toggled by double-click. loaded_ keeps the values as read. On 确定, edited() copies it and
 * lays the grid's values over the copy, and ApplyCorrections gets both, so it can tell what
 * changed. A successful apply reloads the grid, which empties the typed cells.
 */
#include "instructor/control/ui/Form19.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "common/ui/Controls.h"
#include "instructor/control/ui/ControlWindows.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"

namespace coach {

using common::Twips;

namespace {

// The mark text. A cell counts as set only when its text equals it exactly.
const QString kYes = QStringLiteral("是");
// Column order of the grid. The first four columns are fixed.
enum Column { kCompany, kEquity, kCash, kCapital, kIncrease, kPassword, kBankrupt, kDisqualified, kAdvertised };

// The new password is typed masked and shown masked.
class PasswordDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The editor masks typing as well, so a password is never shown in plain text.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setEchoMode(QLineEdit::Password);
    return editor;
  }
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Each character is drawn as a ● so that only its length shows. Row 0 keeps its heading.
    if (index.row() > 0) option->text = QString(index.data().toString().size(), QChar(0x25CF));  // the heading stays
  }
};

}  // namespace

Form19::Form19(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book) {
  setObjectName(QStringLiteral("Form19"));
  setWindowTitle(QStringLiteral("公司权益"));
  setFixedSize(platform::TwipsSize(10200, 7200));
  Label8 = common::Heading(this, QStringLiteral("公司权益及密码"), 240, 180);
  Label8->setObjectName(QStringLiteral("Label8"));
  Grid1 = common::GridControl(this, QStringLiteral("Grid1"), Twips{240, 840, 9720, 5100});
  Grid1->setItemDelegateForColumn(kPassword, new PasswordDelegate(Grid1));
  connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
    // The double-clicked cell is made current, because Grid1_DblClick reads its position from the
    // current cell.
    Grid1->setCurrentCell(row, col);
    Grid1_DblClick();
  });
  Label1 = common::Label(this, QStringLiteral("Label1"), QStringLiteral("* 公司权益增加的同时，现金也增加。"),
                         Twips{240, 6060, 5000, 300});
  Label1->setStyleSheet(QStringLiteral("color: red"));
  Command3 = common::Button(this, QStringLiteral("Command3"), QStringLiteral("确定"), Twips{6900, 6450, 1400, 450},
                            [this] { Command3_Click(); });
  Command4 = common::Button(this, QStringLiteral("Command4"), QStringLiteral("取消"), Twips{8520, 6450, 1400, 450},
                            [this] { Command4_Click(); });
  Form_Load();
}

void Form19::数据展示() {
  // After a failed load, loaded_ keeps its previous content and the grid is rebuilt from that.
  common::WithDbErrorShown(ctx_, [this] { loaded_ = instructor::LoadCorrections(ctx_, book_); });
  Grid1->Clear();
  Grid1->setCols(9);
  Grid1->setRows(loaded_.rows.size() + 1);
  Grid1->setFixedRows(1);
  Grid1->setFixedCols(4);
  const QStringList headers{QStringLiteral("公司名称"), QStringLiteral("当前权益"),     QStringLiteral("现金"),
                            QStringLiteral("股本"),     QStringLiteral("增加权益"),     QStringLiteral("修改密码"),
                            QStringLiteral("是否破产"), QStringLiteral("是否取消比赛"), QStringLiteral("广告投放")};
  for (int c = 0; c < 9; ++c) {
    Grid1->setTextMatrix(0, c, headers[c]);
    // The last two columns (是否取消比赛, 广告投放) are 1200 twips wide and the others 1000.
    Grid1->setColWidthTwips(c, c >= kDisqualified ? 1200 : 1000);
  }
  Grid1->setRowHeightTwipsAll(400);
  for (int i = 0; i < loaded_.rows.size(); ++i) {
    const instructor::CorrectionRow& row = loaded_.rows[i];
    const int r = i + 1;
    const QStringList cells{row.company,
                            row.equity,
                            row.cash,
                            row.capital,
                            QString(),
                            QString(),
                            row.bankrupt ? kYes : QString(),
                            row.disqualified ? kYes : QString(),
                            row.advertised ? kYes : QString()};
    for (int c = 0; c < 9; ++c) Grid1->setTextMatrix(r, c, cells[c]);
    // Amounts and passwords are typed; the marks change by double-click only.
    Grid1->setCellEditable(r, kIncrease, true);
    Grid1->setCellEditable(r, kPassword, true);
    for (int c = kBankrupt; c <= kAdvertised; ++c) Grid1->setCellForeColor(r, c, QColor(255, 0, 0));
  }
  Grid1->setCellAlignment(0, 0, Grid1->Rows() - 1, 8, Qt::AlignCenter);
}

void Form19::Grid1_DblClick() {
  const int r = Grid1->currentRow(), c = Grid1->currentColumn();
  // Only the three mark columns of data rows toggle. For example, a double-click on 当前权益 does
  // nothing.
  if (r < 1 || c < kBankrupt || c > kAdvertised) return;
  Grid1->setTextMatrix(r, c, Grid1->TextMatrix(r, c).isEmpty() ? kYes : QString());
}

instructor::CorrectionsForm Form19::edited() const {
  // Starts from the loaded rows so that fields not shown in the grid keep their loaded values. Row
  // i maps to grid row i+1.
  instructor::CorrectionsForm form = loaded_;
  for (int i = 0; i < form.rows.size(); ++i) {
    instructor::CorrectionRow& row = form.rows[i];
    const int r = i + 1;
    row.increase = Grid1->TextMatrix(r, kIncrease).trimmed();
    // Not trimmed, unlike the increase, so spaces count as part of a password.
    row.password = Grid1->TextMatrix(r, kPassword);  // as typed
    row.bankrupt = Grid1->TextMatrix(r, kBankrupt) == kYes;
    row.disqualified = Grid1->TextMatrix(r, kDisqualified) == kYes;
    row.advertised = Grid1->TextMatrix(r, kAdvertised) == kYes;
  }
  return form;
}

void Form19::Command3_Click() {
  common::WithDbErrorShown(ctx_, [this] {
    // A non-empty refusal is shown and the grid keeps the edits. Only a success reloads the grid.
    if (ShowAnswer(ctx_, instructor::ApplyCorrections(ctx_, book_, loaded_, edited()), QStringLiteral("设置成功")))
      数据展示();
  });
}

}  // namespace coach
