/*
 * Shows the penalty items and their minutes from LoadPenaltyIntervals in Gridrj and lets the
 * minutes be edited. On save it hands the rows back to SavePenaltyIntervals.
 */
#include "instructor/control/ui/frmTimeSet.h"

#include <QPushButton>

#include "common/ui/Controls.h"
#include "instructor/control/DeadlineCountdown.h"
#include "instructor/control/ui/ControlWindows.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"

namespace coach {

using common::Twips;

frmTimeSet::frmTimeSet(common::ProgramContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("frmTimeSet"));
  setWindowTitle(QStringLiteral("扣分时间设置"));
  setFixedSize(platform::TwipsSize(4680, 5190));
  Gridrj = common::GridControl(this, QStringLiteral("Gridrj"), Twips{180, 240, 4320, 3900});
  btnSave = common::Button(this, QStringLiteral("btnSave"), QStringLiteral("保存"), Twips{3300, 4380, 1200, 450},
                           [this] { btnSave_Click(); });
  Form_Load();
}

void frmTimeSet::Form_Load() {
  Gridrj->Clear();
  Gridrj->setCols(3);
  // The grid starts with only the header row, so if loading fails it still shows the headers and
  // btnSave sends an empty list.
  Gridrj->setRows(1);
  Gridrj->setFixedRows(1);
  Gridrj->setFixedCols(1);
  const QStringList headers{QStringLiteral("序号"), QStringLiteral("扣分项目"), QStringLiteral("时间(分)")};
  const int widths[3] = {600, 1800, 1200};
  for (int c = 0; c < 3; ++c) {
    Gridrj->setTextMatrix(0, c, headers[c]);
    Gridrj->setColWidthTwips(c, widths[c]);
  }
  Gridrj->setRowHeightTwips(0, 500);
  common::WithDbErrorShown(ctx_, [this] {
    const QVector<instructor::PenaltyIntervalRow> rows = instructor::LoadPenaltyIntervals(ctx_.db());
    // There is one row per item under the header: 4 items give 5 rows, numbered 1 to 4.
    Gridrj->setRows(rows.size() + 1);
    for (int i = 0; i < rows.size(); ++i) {
      Gridrj->setTextMatrix(i + 1, 0, QString::number(i + 1));
      Gridrj->setTextMatrix(i + 1, 1, rows[i].item);
      Gridrj->setTextMatrix(i + 1, 2, rows[i].minutes);
      Gridrj->setRowHeightTwips(i + 1, 400);
      Gridrj->setCellEditable(i + 1, 2, true);  // only the minutes are typed
    }
  });
  Gridrj->setCellAlignment(0, 0, Gridrj->Rows() - 1, 2, Qt::AlignCenter);
}

void frmTimeSet::btnSave_Click() {
  QVector<instructor::PenaltyIntervalRow> rows;
  for (int r = 1; r < Gridrj->Rows(); ++r)
    rows.push_back({Gridrj->TextMatrix(r, 1), Gridrj->TextMatrix(r, 2).trimmed()});
  common::WithDbErrorShown(ctx_, [&] {
    // The dialog closes only when ShowAnswer reports success; otherwise the edited minutes stay
    // for correction.
    if (ShowAnswer(ctx_, instructor::SavePenaltyIntervals(ctx_.db(), rows), QStringLiteral("数据保存成功！"))) accept();
  });
}

}  // namespace coach
