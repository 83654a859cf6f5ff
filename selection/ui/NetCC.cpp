/*
 * The release control window lays out two grids and two buttons in twips and drives everything
 * through control_. Form_Load reads the control's state and fills the sequence grid (Grid1) and
 * the ranking grid (Grid2). 开始放单 starts the selection and, once it has started, refills both grids
 * and shows the Netorder turn server modally in outD. The one-second Timer2 asks control_.tick():
 * a new release refills the grids, and the end stops the timer, accepts the server and closes this
 * window. User actions go through guard_.run and the seconds through guard_.tick. server_ points
 * at the shown turn server only while its modal wait lasts, so that the timer can end it.
 */
#include "selection/ui/NetCC.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "common/ProgramContext.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "selection/ui/GridLook.h"
#include "selection/ui/Netorder.h"

namespace selection {

using common::Twips;

namespace {
// Ten headings with a carriage return where a heading breaks into two lines; Shown turns it into
// the line feed the grid displays. Column 8 (剩余选单时间) is hidden later.
const QStringList kRankingHeaders{QStringLiteral("序号"),           QStringLiteral("用户"),
                                  QStringLiteral("产品\r广告费"),   QStringLiteral("市场\r广告费"),
                                  QStringLiteral("上年\r销售额"),   QStringLiteral("违约"),
                                  QStringLiteral("是否\r破产"),     QStringLiteral("剩余\r选单次数"),
                                  QStringLiteral("剩余\r选单时间"), QStringLiteral("市场")};
// A carriage return breaks a header into two lines; the grid shows a line feed.
QString Shown(QString header) { return header.replace(QLatin1Char('\r'), QLatin1Char('\n')); }
}  // namespace

// Timer2 is only created here; outD starts it when the turn server opens.
NetCC::NetCC(common::ProgramContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx), control_(ctx) {
  setObjectName(QStringLiteral("NetCC"));
  setWindowTitle(QStringLiteral("放单控制中心"));
  setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
  common::Label(this, QStringLiteral("Label1"), QStringLiteral("放单控制中心"), Twips{120, 60, 5000, 500})
      ->setFont(platform::HeiTi(18, true));
  common::Label(this, QStringLiteral("Label2"), QStringLiteral("所有市场顺序预览"), Twips{120, 650, 4000, 300});
  Grid1 = common::GridControl(this, QStringLiteral("Grid1"), Twips{120, 950, 4200, 5800});
  WrapCaptions(Grid1);
  common::Label(this, QStringLiteral("Label3"), QStringLiteral("特定市场放单顺序预览"), Twips{4500, 650, 4000, 300});
  Grid2 = common::GridControl(this, QStringLiteral("Grid2"), Twips{4500, 950, 7300, 5800});
  WrapCaptions(Grid2);
  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("开始放单"), Twips{4500, 6950, 1800, 500},
                            [this] { Command1_Click(); });
  Command3 = common::Button(this, QStringLiteral("Command3"), QStringLiteral("重开订货会"),
                            Twips{6600, 6950, 1800, 500}, [this] { Command3_Click(); });
  // 12000 by 7700 twips holds the grids and the buttons, whose bottom edge is at 6950 + 500 =
  // 7450.
  setFixedSize(platform::TwipsSize(12000, 7700));
  Timer2 = new QTimer(this);
  Timer2->setInterval(1000);
  connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
}

void NetCC::Form_Load() {
  // The load and the three refills form one guarded step, so a failure shows up as a single box.
  guard_.run(ctx_, [this] {
    control_.load();
    左侧顺序排列();
    InitRankingGrid();
    showRanking();
  });
}

// Rebuilds Grid1 from control_.lines(): a 500-twip heading row, then one 300-twip row per line.
// Three lines give four rows. Column 0 is 500 twips wide and the others 700.
void NetCC::左侧顺序排列() {
  const QStringList headers{QStringLiteral("序号"), QStringLiteral("市场"), QStringLiteral("产品"),
                            QStringLiteral("时间"), QStringLiteral("位置"), QStringLiteral("完毕\n标志")};
  const QVector<SequenceLine>& lines = control_.lines();
  Grid1->Clear();
  Grid1->setCols(6);
  Grid1->setRows(lines.size() + 1);
  Grid1->setFixedRows(1);
  Grid1->setRowHeightTwipsAll(300);
  Grid1->setRowHeightTwips(0, 500);
  for (int c = 0; c < 6; ++c) {
    Grid1->setTextMatrix(0, c, headers[c]);
    Grid1->setColWidthTwips(c, c == 0 ? 500 : 700);
  }
  for (int i = 0; i < lines.size(); ++i) {
    const SequenceLine& l = lines[i];
    const QStringList cells{
        QString::number(l.release.position), l.release.market, l.release.product, l.release.turnTime, l.place, l.done};
    for (int c = 0; c < 6; ++c) Grid1->setTextMatrix(i + 1, c, cells[c]);
    // The selected line is red and bold across columns 0 to 4; the 完毕 flag column stays plain.
    if (l.place == QStringLiteral("选中")) {
      Grid1->setCellForeColor(i + 1, 0, i + 1, 4, QColor(255, 0, 0));
      Grid1->setCellFontBold(i + 1, 0, i + 1, 4, true);
    }
  }
  // Rows() - 1 is 0 when there are no lines, so then only the heading is centred.
  Grid1->setCellAlignment(0, 0, Grid1->Rows() - 1, 5, Qt::AlignCenter);
}

// Leaves Grid2 with only its heading row; showRanking must follow to add the lines. 序号 and 用户 are
// 500 twips wide, the rest 850.
void NetCC::InitRankingGrid() {
  Grid2->Clear();
  Grid2->setCols(10);
  Grid2->setRows(1);
  Grid2->setFixedRows(1);
  Grid2->setRowHeightTwipsAll(300);
  Grid2->setRowHeightTwips(0, 500);
  for (int c = 0; c < 10; ++c) {
    Grid2->setTextMatrix(0, c, Shown(kRankingHeaders[c]));
    Grid2->setColWidthTwips(c, c < 2 ? 500 : 850);
  }
  // The hidden column 8 holds the turn seconds, which are the same on every row.
  Grid2->setColumnHidden(8, true);
}

void NetCC::showRanking() {
  const QVector<RankingLine>& ranking = control_.ranking();
  Grid2->setRows(ranking.size() + 1);
  // The same setting goes into every row's column 8.
  const QString turn = QString::number(control_.settings().turnSeconds);
  for (int i = 0; i < ranking.size(); ++i) {
    const RankingLine& r = ranking[i];
    const QStringList cells{QString::number(r.rank),
                            r.company,
                            r.productAds,
                            r.marketAds,
                            r.lastSales,
                            r.defaulted,
                            r.bankrupt,
                            r.picks,
                            turn,
                            r.market};
    for (int c = 0; c < 10; ++c) Grid2->setTextMatrix(i + 1, c, cells[c]);
  }
  Grid2->setCellAlignment(0, 0, Grid2->Rows() - 1, 9, Qt::AlignCenter);
}

void NetCC::Command1_Click() {
  // The default stands for a start that never ran: when the guarded step fails, the function
  // returns before the result is read.
  ReleaseControl::StartResult result = ReleaseControl::StartResult::AlreadyFinished;
  if (!guard_.run(ctx_, [&] { result = control_.start(); })) return;
  // Nothing advertised closes the control window. Any other result except Started leaves the
  // window unchanged.
  if (result == ReleaseControl::StartResult::NothingAdvertised) {
    close();
    return;
  }
  if (result != ReleaseControl::StartResult::Started) return;
  左侧顺序排列();
  InitRankingGrid();
  showRanking();
  // Blocks until the turn server window closes.
  outD();
}

void NetCC::outD() {
  // The release timer must run before the modal opens, because it is what moves the releases and
  // ends the turn server.
  Timer2->start();
  Netorder window(ctx_, control_.year(), control_.settings().turnSeconds, this);
  window.Form_Load();
  // window lives on this stack frame, so server_ is set only for the duration of openModal and
  // cleared right after.
  server_ = &window;
  openModal(&window);
  server_ = nullptr;
  if (!control_.running()) return;  // the year's selection is over
  // The turn server was closed mid-meeting: nothing would end a turn or a release any more.
  Timer2->stop();
  control_.breakOff();
  ctx_.messages->show(kMeetingStopped, platform::Icon::Exclamation);
}

// Each second: on a new release the three grids are rebuilt. At the end the timer stops, accepting
// the turn server ends outD's modal wait, and this window closes. Other results change nothing on
// screen.
void NetCC::Timer2_Timer() {
  guard_.tick(ctx_, [this] {
    switch (control_.tick()) {
      case ReleaseControl::CheckResult::NextRelease:
        左侧顺序排列();
        InitRankingGrid();
        showRanking();
        break;
      case ReleaseControl::CheckResult::Finished:
        Timer2->stop();
        if (server_) server_->accept();
        close();
        break;
      default:
        break;
    }
  });
}

// Frees the year's orders for a new meeting; the grids are not redrawn here.
void NetCC::Command3_Click() {
  guard_.run(ctx_, [this] { control_.reopen(); });
}

}  // namespace selection
