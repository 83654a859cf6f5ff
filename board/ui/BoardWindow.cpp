/*
 * Builds a fixed-size board dialog from the layout table of its BoardLayout and keeps it in step
 * with the database. The constructor makes the figure labels (held by name in figures_), twelve
 * clickable step areas with hidden red frames, two factory choosers with ten line widgets, and the
 * task controls, then fixes their stacking; paintEvent draws the board under them from the same
 * table. Form_Load must run once before use: it shows the company, starts the blink timer on
 * interactive boards and fills the task strip and factories. Each activation reads the board again
 * and turns labels on and off through showReading; clicks open the step dispatcher or the detail
 * list.
 */
#include "board/ui/BoardWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "board/BlinkingFrame.h"
#include "board/BoardReading.h"
#include "board/DetailList.h"
#include "board/TaskStrip.h"
#include "board/ui/BoardFrame.h"
#include "board/ui/BoardLayouts.h"
#include "board/ui/ucProductionLine.h"
#include "common/Numbers.h"
#include "common/ui/Controls.h"
#include "common/ui/Desk.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"

namespace board {

namespace {

const QColor kBoardColour(232, 224, 200);  // the table under the board
const QColor kAreaColour(246, 241, 226);   // a step area
// Used both for the outline of each step area and for the text of its tag.
const QColor kAreaLine(160, 140, 100);
const QColor kBandColour(48, 92, 150);  // a panel's caption band
const QColor kSlotLine(120, 120, 120);
const QColor kDevelopedColour(46, 139, 87);
const QColor kMaterialColour(150, 90, 40);
const QColor kProductColour(190, 40, 40);

// Every widget place and painted shape goes through this conversion, so a control lands exactly on
// what paintEvent draws for the same table entry.
QRect Px(const common::Twips& t) { return platform::TwipsRect(t.left, t.top, t.width, t.height); }

// The clickable slot labels and what each opens.
struct SlotKind {
  // Matched with startsWith against a label's object name; the prefix ends in '(' so only indexed
  // names such as "S短贷(2)" match.
  const char* prefix;
  MoneyArea area;
};
// The click handler takes the first kind whose prefix matches; a clickable name matching none
// opens nothing.
constexpr SlotKind kSlotKinds[] = {{"S短贷(", MoneyArea::ShortLoans},
                                   {"S高利贷(", MoneyArea::HighInterestLoans},
                                   {"S应收账款(", MoneyArea::Receivables},
                                   {"S应付账款(", MoneyArea::Payables},
                                   {"S长贷(", MoneyArea::LongLoans}};

// Takes the text after the first '(' and drops its last character: "S应收账款(3)" gives "3)", then
// "3", then 3.
int IndexOf(const QString& name) { return name.section(QLatin1Char('('), 1).chopped(1).toInt(); }

// The picture of a developed item or a stock: the cell it lies on, coloured, with the item's name,
// so the board reads at a glance which items are there.
QPixmap CellPicture(const QColor& colour, const QString& text, const QSize& size) {
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  // Inset by one pixel on each side so the antialiased rim stays inside the pixmap.
  p.drawRoundedRect(QRectF(picture.rect()).adjusted(1, 1, -1, -1), 4, 4);
  p.setPen(Qt::white);
  p.setFont(platform::HeiTi(8, true));
  p.drawText(picture.rect(), Qt::AlignCenter, text);
  return picture;
}

// The colour is chosen by name prefix: raw-material pictures brown, finished-stock pictures red,
// and every other name the developed green.
QPixmap PictureFor(const QString& name, const QString& text, const QSize& size) {
  if (name.startsWith(QStringLiteral("S原材料图像"))) return CellPicture(kMaterialColour, text, size);
  if (name.startsWith(QStringLiteral("S产成品图像"))) return CellPicture(kProductColour, text, size);
  return CellPicture(kDevelopedColour, text, size);  // research, markets and certificates done
}

// Labels start hidden; showReading decides when each is visible. A non-clickable label lets mouse
// events through to the widget beneath it, so a figure lying on a step area does not block that
// area's click.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& at, bool clickable) {
  QLabel* label = clickable ? new common::ClickLabel(parent) : new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(at);
  label->setAlignment(Qt::AlignCenter);
  if (!clickable) label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->hide();
  return label;
}

}  // namespace

// Each build step adds children in turn, and stack() must run after all of them because it
// reorders every widget it raises. The blink timer is made here but only started by Form_Load on
// interactive boards.
BoardWindow::BoardWindow(common::ProgramContext& ctx, const rules::RuleBook& book, common::Desk& desk,
                         BoardLayout layout, const BoardContext& board, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book), desk_(desk), table_(LayoutTable(layout)), board_(board) {
  setObjectName(table_.formName);
  setWindowTitle(table_.caption);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  setFixedSize(platform::TwipsSize(table_.width, table_.height));
  setFont(platform::SongTi(9));
  buildPanels();
  buildStepAreas();
  buildFactoryControls();
  buildTaskControls();
  stack();
  Timer5 = new QTimer(this);
  Timer5->setInterval(1000);
  connect(Timer5, &QTimer::timeout, this, [this] { Timer5_Timer(); });
}

BoardWindow::~BoardWindow() = default;

// For each panel the pixel geometry is computed once; each named cell gets a label registered
// under its name in figures_, which is the only way showReading and the click handlers reach it.
void BoardWindow::buildPanels() {
  const QStringList clickable = table_.clickableLabels;
  for (const Panel& panel : table_.panels) {
    const PanelGeometry g = GeometryOf(panel);
    for (const auto& [name, cell] : g.cells) {
      // Cells without a label name stay painted boxes with no widget.
      if (name.isEmpty()) continue;
      QLabel* label = MakeLabel(this, name, cell, clickable.contains(name));
      label->setFont(platform::HeiTi(10, true));
      if (clickable.contains(name)) {
        label->setCursor(Qt::PointingHandCursor);
        connect(static_cast<common::ClickLabel*>(label), &common::ClickLabel::clicked, this, [this, name] {
          // Order-count labels open the order detail for their product index; the money slot
          // labels open the detail of their money area and slot.
          if (name.startsWith(QStringLiteral("S订单数量("))) return 订单细节(IndexOf(name));
          for (const SlotKind& kind : kSlotKinds)
            if (name.startsWith(QString::fromUtf8(kind.prefix))) return 显示细节(kind.area, IndexOf(name));
        });
      }
      figures_.insert(name, label);
    }
    // A picture lies on the header or row caption it stands for and carries the same text.
    const auto captionAt = [](const QVector<QPair<QString, QRect>>& captions, const QRect& cell) {
      for (const auto& [text, r] : captions)
        if (r == cell) return text;
      return QString();
    };
    for (const auto& [name, cell] : g.headerImages) {
      QLabel* picture = MakeLabel(this, name, cell, false);
      picture->setPixmap(PictureFor(name, captionAt(g.headers, cell), cell.size()));
      figures_.insert(name, picture);
    }
    for (const auto& [name, cell] : g.rowImages) {
      QLabel* picture = MakeLabel(this, name, cell, false);
      picture->setPixmap(PictureFor(name, captionAt(g.rowCaptions, cell), cell.size()));
      figures_.insert(name, picture);
    }
  }
  // The tax hint lies over the tax figure; its tool tip explains a missing tax.
  if (QLabel* tax = figures_.value(QStringLiteral("S税金"))) {
    QLabel* hint = MakeLabel(this, QStringLiteral("lblSjMsg"), tax->geometry(), true);
    hint->setToolTip(QStringLiteral("上年亏损无须扣税金"));
    figures_.insert(hint->objectName(), hint);
  }
  // Index 0 is the big factory and 1 the small one; the names built here are the ones showReading
  // uses for the price and the mark.
  for (int k = 0; k < 2; ++k) {
    const QString mark = k == 0 ? QStringLiteral("S大厂房") : QStringLiteral("S小厂房");
    QLabel* picture = MakeLabel(this, mark, Px(table_.factoryMarks[size_t(k)]), false);
    picture->setPixmap(common::IconTile(QColor(180, 40, 40), QStringLiteral("购"), picture->height() - 2));
    figures_.insert(mark, picture);
    QLabel* price = MakeLabel(this, mark + QStringLiteral("购置费"), Px(table_.factoryPrices[size_t(k)]), false);
    price->setFont(platform::HeiTi(10, true));
    figures_.insert(price->objectName(), price);
  }
  // One net-value label and one product picture per line slot; drawLine relies on these existing
  // for every slot index below kLineSlots.
  for (int i = 0; i < kLineSlots; ++i) {
    QLabel* net = MakeLabel(this, common::ArrayName("S净值", i), Px(table_.netValues[size_t(i)]), false);
    net->setFont(platform::HeiTi(10, true));
    figures_.insert(net->objectName(), net);
    QLabel* product = MakeLabel(this, common::ArrayName("S产品", i), Px(table_.products[size_t(i)]), false);
    // Shown at once because drawLine and resetSlots only set or clear its picture, never its
    // visibility.
    product->show();  // an empty picture shows nothing
    figures_.insert(product->objectName(), product);
  }
}

// Area i, its frame i and the index passed to S激活框_Click all agree, and Timer5_Timer relies on
// frames_ following the same order as the indices BlinkAt reports.
void BoardWindow::buildStepAreas() {
  for (int i = 0; i < 12; ++i) {
    const StepAreaPlace& place = table_.areas[size_t(i)];
    auto* area = new common::ClickLabel(this);
    area->setObjectName(common::ArrayName("S激活框", i));
    area->setGeometry(Px(place.area));
    area->setProperty("tag", place.tag);
    connect(area, &common::ClickLabel::clicked, this, [this, i] { S激活框_Click(i); });
    areas_.append(area);
    // An oval frame wins over square when both flags are set.
    const auto shape = place.oval     ? BoardFrame::Shape::Oval
                       : place.square ? BoardFrame::Shape::Square
                                      : BoardFrame::Shape::Rounded;
    auto* frame = new BoardFrame(this, shape, place.borderWidth);
    frame->setObjectName(common::ArrayName("S红框", i));
    frame->setGeometry(Px(place.frame));
    frame->hide();
    frames_.append(frame);
  }
  // Hidden until the blink timer reports the mark as shown.
  Image50 = MakeLabel(this, QStringLiteral("Image50"), Px(table_.mark), false);
  Image50->setPixmap(common::IconTile(QColor(200, 30, 30), QStringLiteral("报"), Image50->height()));
  // The cover gets its geometry and visibility in Form_Load: it spans the whole window and is
  // shown only on boards that are not interactive.
  Image2 = new QLabel(this);
  Image2->setObjectName(QStringLiteral("Image2"));
  if (table_.layout == BoardLayout::Zv) Image2->setFrameShape(QFrame::Box);
  Image2->hide();
}

// QComboBox::activated fires only on a user's choice, not on setCurrentIndex, which is why
// ShowFactories calls cbo厂房_Click itself after refilling.
void BoardWindow::buildFactoryControls() {
  for (int k = 0; k < 2; ++k) {
    cbo厂房[k] = common::Combo(this, common::ArrayName("cbo厂房", k), table_.choosers[size_t(k)]);
    connect(cbo厂房[k], QOverload<int>::of(&QComboBox::activated), this, [this, k] { cbo厂房_Click(k); });
    cbo厂房[k]->hide();
  }
  for (int i = 0; i < kLineSlots; ++i) {
    // Only moved, not resized: the widget keeps its own size. Each starts as an empty "待建" slot,
    // and every line's click acts as a click on step area 0.
    auto* line = new ucProductionLine(this);
    line->setObjectName(common::ArrayName("ucProductionLine1", i));
    line->move(Px(table_.lines[size_t(i)]).topLeft());
    connect(line, &ucProductionLine::LineClick, this, [this] { LineClick(); });
    line->类型(QStringLiteral("待建"));
    lines_.append(line);
  }
}

// With a task panel the grid, button, company and date labels become children of Picture1 and
// their table places are read relative to it; Zv places them on the window itself. Label4 exists
// only with a task panel and is parented to the window.
void BoardWindow::buildTaskControls() {
  QWidget* host = this;
  if (table_.taskPanel) {
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(Px(table_.picture1));
    Picture1->setAutoFillBackground(true);
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(white);
    Picture1->hide();
    host = Picture1;
    Label4 = common::Label(this, QStringLiteral("Label4"), QString(), table_.label4);
    Label4->setFont(platform::HeiTi(26, true));
    Label4->setStyleSheet(QStringLiteral("color: red"));
    Label4->setAlignment(Qt::AlignCenter);
  }
  taskGrid1 = common::GridControl(host, QStringLiteral("taskGrid1"), table_.taskGrid);
  Command1 = common::Button(host, QStringLiteral("Command1"), QStringLiteral("推进业务"), table_.command1,
                            [this] { Command1_Click(); });
  Command1->setFont(platform::HeiTi(11, true));
  S公司 = common::Label(host, QStringLiteral("S公司"), QString(), table_.company);
  // Kx shows the company in 24 points, the others in 16; Zv uses a lighter red.
  S公司->setFont(platform::HeiTi(table_.layout == BoardLayout::Kx ? 24 : 16, true));
  S公司->setStyleSheet(table_.layout == BoardLayout::Zv ? QStringLiteral("color: #FF8080")
                                                        : QStringLiteral("color: red"));
  S公司->setAlignment(Qt::AlignCenter);
  auto* yearQuarter =
      common::Label(host, QStringLiteral("Label3"), QStringLiteral("第    年    季度"), table_.yearQuarter);
  yearQuarter->setFont(platform::HeiTi(11));
  v任务板年度 = common::Label(host, QStringLiteral("v任务板年度"), QString(), table_.year);
  v任务板季度 = common::Label(host, QStringLiteral("v任务板季度"), QString(), table_.quarter);
  // The year and the quarter stand in the gaps of "第    年    季度".
  const QFontMetrics metrics(yearQuarter->font());
  const int gap = metrics.horizontalAdvance(QStringLiteral("    "));
  const int yearLeft = yearQuarter->x() + metrics.horizontalAdvance(QStringLiteral("第"));
  const int quarterLeft = yearLeft + gap + metrics.horizontalAdvance(QStringLiteral("年"));
  for (auto [label, left] : {std::pair{v任务板年度, yearLeft}, std::pair{v任务板季度, quarterLeft}}) {
    label->setFont(platform::HeiTi(11, true));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(left, yearQuarter->y(), gap, yearQuarter->height());
    // Raised so the values sit above the caption label they overlap.
    label->raise();
  }
  taskGrid1->setFont(platform::SongTi(9));
  taskGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The panel grid has 225-twip rows; Zv's single-row strip takes the grid's height less 30 twips
  // so that row fills it.
  taskGrid1->setRowHeightTwipsAll(table_.taskPanel ? 225 : table_.taskGrid.height - 30);
  // Frame1 and Grid1 exist only when the table gives the detail list a width; the detail handlers
  // return early when it is absent. The "X" label closes it.
  if (table_.frame1.width > 0) {
    Frame1 = new QGroupBox(QStringLiteral("细节"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(Px(table_.frame1));
    Frame1->setAutoFillBackground(true);
    Grid1 = common::GridControl(Frame1, QStringLiteral("Grid1"), {75, 285, 4815, 2085});
    auto* close =
        common::Picture(Frame1, QStringLiteral("Label2"), {4680, 30, 270, 210}, QPixmap(), [this] { Label2_Click(); });
    close->setText(QStringLiteral("X"));
    close->setAlignment(Qt::AlignCenter);
    Frame1->hide();
  }
}

// Bottom to top: the figures, the step areas under the cover, the cover, the areas above it, the
// clickable slot labels, the frames; the choosers, lines, task panel and detail list on top.
void BoardWindow::stack() {
  // Each raise puts a widget above everything raised before it, so later calls end higher; widgets
  // never raised, such as the non-clickable figures, stay at the bottom.
  for (int i = 0; i < 12; ++i)
    if (table_.areas[size_t(i)].belowCover) areas_[i]->raise();
  Image2->raise();
  for (int i = 0; i < 12; ++i)
    if (!table_.areas[size_t(i)].belowCover) areas_[i]->raise();
  for (const QString& name : table_.clickableLabels)
    if (QLabel* label = figures_.value(name)) label->raise();
  for (BoardFrame* frame : frames_) frame->raise();
  Image50->raise();
  for (QComboBox* chooser : cbo厂房) chooser->raise();
  for (ucProductionLine* line : lines_) line->raise();
  if (Label4) Label4->raise();
  // Without a task panel the task widgets are window children and must be raised one by one.
  if (Picture1)
    Picture1->raise();
  else {
    for (QWidget* w : std::initializer_list<QWidget*>{taskGrid1, Command1, S公司, v任务板年度, v任务板季度}) w->raise();
  }
  if (Frame1) Frame1->raise();
}

bool BoardWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    // Quietly: a message box here would activate the window again when it closes, one box after
    // the other for as long as the database fails; the opening and the clicks say it.
    try {
      showReading();
    } catch (const common::DbError&) {
    }
  }
  // The event is always passed on, so normal activation handling still runs after the reading.
  return QDialog::event(e);
}

// The company text goes to both S公司 and, on panel layouts, Label4. The blink timer, the task
// controls and the cover all follow board_.interactive(): an interactive board shows the task
// controls and hides the cover, a non-interactive one the reverse. ShowFactories runs last and
// through cbo厂房_Click draws the lines of the chosen factories.
void BoardWindow::Form_Load() {
  common::OneBoxPerAction oneBox;  // the task strip, the factories and their lines
  S公司->setText(board_.company);
  if (Label4) Label4->setText(board_.company);
  const bool interactive = board_.interactive();
  if (interactive) Timer5->start();
  if (Picture1)
    Picture1->setVisible(interactive);
  else {
    taskGrid1->setVisible(interactive);
    Command1->setVisible(interactive);
  }
  Image2->setVisible(!interactive);
  ShowTaskStrip();
  Image2->setGeometry(rect());
  ShowFactories();
}

// Same reading as on activation, but a database error is shown to the user here.
void BoardWindow::Form_Activate() {
  common::WithDbErrorShown(ctx_, [&] { showReading(); });
}

// The reading takes the factories currently chosen, so the lines it returns match what the
// choosers show.
void BoardWindow::showReading() {
  showReading(ReadBoard(ctx_, book_, board_, table_.layout, cbo厂房[0]->currentText(), cbo厂房[1]->currentText()));
}

QLabel* BoardWindow::figure(const QString& name) const { return figures_.value(name); }

// A name with no label in this layout is ignored.
void BoardWindow::setFigure(const QString& name, const QString& text, bool shown) {
  if (QLabel* label = figure(name)) {
    label->setText(text);
    label->setVisible(shown);
  }
}

void BoardWindow::setPicture(const QString& name, bool shown) {
  if (QLabel* label = figure(name)) label->setVisible(shown);
}

// Each figure's text and visibility come from the reading; amounts that are zero or flagged as not
// shown hide their label, while pictures only change visibility. Order counts are filled only on
// Xq, the panel figures and adDone_ only when the reading has a panel, and equity only when the
// layout has an S权益 label.
void BoardWindow::showReading(const BoardReading& r) {
  const auto number = [](double v) { return common::FormatNumber(v); };
  for (int k = 0; k < 2; ++k) {
    // A missing price hides both the price figure and the factory mark.
    const std::optional<QString>& price = k == 0 ? r.bigFactoryPrice : r.smallFactoryPrice;
    const QString mark = k == 0 ? QStringLiteral("S大厂房") : QStringLiteral("S小厂房");
    setFigure(mark + QStringLiteral("购置费"), price.value_or(QString()), price.has_value());
    setPicture(mark, price.has_value());
  }
  for (const LineSlot& line : r.lines) drawLine(line);
  for (int i = 0; i < 5; ++i) {
    setFigure(common::ArrayName("S原材料数量", i), number(r.rawStock.counts[size_t(i)]), r.rawStock.shown(i));
    setPicture(common::ArrayName("S原材料图像", i), r.rawStock.shown(i));
    setFigure(common::ArrayName("S产成品数量", i), number(r.productStock.counts[size_t(i)]), r.productStock.shown(i));
    setPicture(common::ArrayName("S产成品图像", i), r.productStock.shown(i));
  }
  setFigure(QStringLiteral("S现金"), r.cash, true);
  const std::pair<MoneyArea, const char*> money[] = {{MoneyArea::Receivables, "S应收账款"},
                                                     {MoneyArea::Payables, "S应付账款"},
                                                     {MoneyArea::ShortLoans, "S短贷"},
                                                     {MoneyArea::HighInterestLoans, "S高利贷"},
                                                     {MoneyArea::LongLoans, "S长贷"}};
  for (const auto& [area, name] : money) {
    const MoneySlots& slotSums = r.moneyIn(area);
    for (int i = 0; i < slotSums.sums.size(); ++i)
      setFigure(common::ArrayName(name, i), number(slotSums.sums[i]), slotSums.shown(i));
  }
  for (int c = 0; c < kExpenseCategories; ++c)
    setFigure(QString::fromUtf8(kExpenseLabels[size_t(c)]), number(r.expenses.categories[size_t(c)]),
              r.expenses.shown(c));
  setPicture(QStringLiteral("lblSjMsg"), r.expenses.taxHintShown());
  for (int i = 0; i < 5; ++i) {
    const double rnd = r.expenses.productRnd[size_t(i)];
    // An amount of 0 hides the label.
    setFigure(common::ArrayName("S产品研发数量", i), number(rnd), rnd != 0);
    setPicture(common::ArrayName("S产品研发图像", i), r.development.products[size_t(i)]);
    setFigure(common::ArrayName("S市场开拓数量", i), number(r.expenses.markets[size_t(i)]), r.marketInvestmentShown(i));
    setPicture(common::ArrayName("S市场开拓图像", i), r.development.markets[size_t(i)]);
  }
  for (int i = 0; i < 2; ++i) {
    setFigure(common::ArrayName("S认证数量", i), number(r.expenses.iso[size_t(i)]), r.isoInvestmentShown(i));
    setPicture(i == 0 ? QStringLiteral("认证ISO9000") : QStringLiteral("认证ISO14000"), r.certified(i));
  }
  const std::pair<const char*, double> onOrder[] = {
      {"R1数量1期", r.snapshot.R1数量1期}, {"R2数量1期", r.snapshot.R2数量1期}, {"R3数量1期", r.snapshot.R3数量1期},
      {"R3数量2期", r.snapshot.R3数量2期}, {"R4数量1期", r.snapshot.R4数量1期}, {"R4数量2期", r.snapshot.R4数量2期},
      {"R5数量1期", r.snapshot.R5数量1期}, {"R5数量2期", r.snapshot.R5数量2期}};
  for (const auto& [name, quantity] : onOrder) setFigure(QString::fromUtf8(name), number(quantity), quantity != 0);
  if (table_.layout == BoardLayout::Xq)
    for (int i = 0; i < 5; ++i)
      setFigure(common::ArrayName("S订单数量", i), number(r.openOrders.quantities[size_t(i)]), r.openOrders.shown(i));
  if (r.panel) {
    setFigure(QStringLiteral("S现金1"), r.panel->cash, true);
    for (const PanelFigure& f : r.panel->figures) setFigure(f.label, f.text, f.shown);
    // Without a panel in the reading adDone_ keeps its previous value, which the blink timer goes
    // on using.
    adDone_ = r.adDone;
  }
  // With no equity in the reading the label is hidden and keeps its old text.
  if (figure(QStringLiteral("S权益"))) {
    if (r.equity)
      setFigure(QStringLiteral("S权益"), *r.equity, true);
    else
      setPicture(QStringLiteral("S权益"), false);
  }
}

// One line into its slot, in the order the widget expects its properties.
void BoardWindow::drawLine(const LineSlot& line) {
  // "无" clears the product picture and a two-character name starting with 'P' draws one; any other
  // name leaves the previous picture in place. line.slot must be below kLineSlots.
  QLabel* product = figure(common::ArrayName("S产品", line.slot));
  if (line.product == QStringLiteral("无"))
    product->clear();
  else if (line.product.size() == 2 && line.product[0] == QLatin1Char('P'))
    product->setPixmap(ProductLabelPicture(line.product, product->size()));
  setFigure(common::ArrayName("S净值", line.slot), line.netValue, line.netValueShown());
  DrawLineSlot(lines_[line.slot], line, QStringLiteral("待建"));
}

// Empties every slot from `from` to the last: from 0 all ten, from kSmallFactoryFirstSlot only the
// small factory's slots.
void BoardWindow::resetSlots(int from) {
  for (int i = from; i < kLineSlots; ++i) {
    figure(common::ArrayName("S产品", i))->clear();
    setFigure(common::ArrayName("S净值", i), QString(), false);
    lines_[i]->类型(QStringLiteral("待建"));
    lines_[i]->BackColor(kEmptySlotColor);
  }
}

// Draws the lines of the factory named by chooser k.
void BoardWindow::showLines(int k) {
  common::WithDbErrorShown(ctx_, [&] {
    for (const LineSlot& line : ReadFactoryLines(ctx_.db(), board_, cbo厂房[k]->currentText())) drawLine(line);
  });
}

// The big chooser is handled before the small one, so when the big list is empty and resetSlots(0)
// clears all ten slots, the small factory's lines are drawn again afterwards.
void BoardWindow::ShowFactories() {
  common::WithDbErrorShown(ctx_, [&] {
    const FactoryChoices choices = ReadFactories(ctx_.db(), board_);
    for (int k = 0; k < 2; ++k) {
      const int remembered = cbo厂房[k]->currentIndex();
      cbo厂房[k]->hide();
      cbo厂房[k]->clear();
      const QStringList& items = k == 0 ? choices.bigOrMiddle : choices.small;
      if (items.isEmpty()) {
        resetSlots(k == 0 ? 0 : kSmallFactoryFirstSlot);
        continue;
      }
      cbo厂房[k]->addItems(items);
      cbo厂房[k]->show();
      // A position beyond the refilled list (a factory sold at its end) falls back to the last one.
      cbo厂房[k]->setCurrentIndex(remembered < 0 ? 0 : std::min(remembered, int(items.size()) - 1));
      // Called directly because setCurrentIndex does not emit activated.
      cbo厂房_Click(k);
    }
  });
}

// Panel layouts list the tasks as numbered rows of a two-column grid; Zv lays them out in a single
// row, one 950-twip column per task. No fixed rows or columns, so the grid has no header.
void BoardWindow::ShowTaskStrip() {
  common::WithDbErrorShown(ctx_, [&] {
    const TaskStrip strip = ReadTaskStrip(ctx_.db(), board_);
    taskGrid1->clear();
    taskGrid1->setFixedRows(0);
    taskGrid1->setFixedCols(0);
    if (table_.taskPanel) {
      taskGrid1->setCols(2);
      taskGrid1->setRows(int(strip.tasks.size()));
      taskGrid1->setColWidthTwips(0, 400);
      taskGrid1->setColWidthTwips(1, 1000);
      for (int i = 0; i < strip.tasks.size(); ++i) {
        taskGrid1->setTextMatrix(i, 0, QString::number(i + 1));
        taskGrid1->setTextMatrix(i, 1, strip.tasks[i]);
      }
    } else {
      taskGrid1->setRows(1);
      taskGrid1->setCols(int(strip.tasks.size()));
      for (int i = 0; i < strip.tasks.size(); ++i) {
        taskGrid1->setColWidthTwips(i, 950);
        taskGrid1->setTextMatrix(0, i, strip.tasks[i]);
      }
    }
    v任务板年度->setText(strip.year);
    v任务板季度->setText(strip.quarter);
  });
}

// The counter grows by one each second and is never reset; BlinkAt turns it, the layout, the step
// and adDone_ into the set of frames to show, and every frame not in that set is hidden.
void BoardWindow::Timer5_Timer() {
  ++blinkCounter_;
  const BlinkState state = BlinkAt(table_.layout, board_.step, blinkCounter_, adDone_);
  for (int i = 0; i < frames_.size(); ++i) frames_[i]->setVisible(state.frames.contains(i));
  Image50->setVisible(state.markShown);
}

// The button is disabled and the wait cursor shown while the step changes. With no advance
// callback, or when it reports false, the board is not read again; the cursor and button are
// restored either way.
void BoardWindow::Command1_Click() {
  common::OneBoxPerAction oneBox;  // the step change, then the board and the task strip read again
  Command1->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ran = advance && advance(board_);
  if (ran) {
    Form_Activate();
    ShowTaskStrip();
  }
  QApplication::restoreOverrideCursor();
  Command1->setEnabled(true);
}

void BoardWindow::Label2_Click() { Frame1->hide(); }

// Clicks on a non-interactive board are ignored. The dispatcher gets the form name and area index,
// e.g. "godeskZv:3" for area 3 on Zv.
void BoardWindow::S激活框_Click(int area) {
  if (!board_.interactive()) return;
  // The program's step dispatcher opens the dialog of the current step; the area matters on Zv.
  desk_.open(QStringLiteral("BoardDispatch"), table_.formName + QLatin1Char(':') + QString::number(area), this);
}

void BoardWindow::LineClick() { S激活框_Click(0); }

void BoardWindow::cbo厂房_Click(int k) { showLines(k); }

// Does nothing on layouts without a detail list.
void BoardWindow::显示细节(MoneyArea area, int slot) {
  if (!Frame1) return;
  common::WithDbErrorShown(ctx_, [&] { fillDetail(ReadMoneyDetail(ctx_.db(), board_, area, slot)); });
}

// The product index counts from 0: index 0 asks for "P1", index 4 for "P5".
void BoardWindow::订单细节(int product) {
  if (!Frame1) return;
  common::WithDbErrorShown(ctx_, [&] {
    fillDetail(ReadOrderDetail(ctx_.db(), board_, QStringLiteral("P") + QString::number(product + 1)));
  });
}

// Row 0 holds the headers and is fixed, rows 1 to n the items, plus one empty row: three items
// give five rows.
void BoardWindow::fillDetail(const DetailList& list) {
  Grid1->clear();
  Grid1->setCols(int(list.headers.size()));
  Grid1->setRows(int(list.rows.size()) + 2);  // headers, the items and one empty row
  Grid1->setFixedRows(1);
  Grid1->setFixedCols(0);
  for (int c = 0; c < list.headers.size(); ++c) Grid1->setTextMatrix(0, c, list.headers[c]);
  for (int r = 0; r < list.rows.size(); ++r)
    for (int c = 0; c < list.rows[r].size(); ++c) Grid1->setTextMatrix(r + 1, c, list.rows[r][c]);
  Frame1->setTitle(list.caption);
  Frame1->show();
}

// The board itself: the table, the step areas, the factory groups and the panels of figures.
void BoardWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), kBoardColour);
  p.setFont(platform::HeiTi(9));
  // Factory boxes and panels are painted after the areas, so a tag that would fall under one of
  // them is skipped rather than drawn and covered.
  QVector<QRect> drawnOver{Px(table_.bigFactoryBox), Px(table_.smallFactoryBox)};
  for (const Panel& panel : table_.panels) drawnOver << Px(panel.place);
  for (const StepAreaPlace& place : table_.areas) {
    const QRect r = Px(place.area);
    p.setPen(QPen(kAreaLine, 1));
    p.setBrush(kAreaColour);
    if (place.oval)
      p.drawEllipse(r);
    else
      p.drawRoundedRect(r, place.square ? 0 : 8, place.square ? 0 : 8);
    // An oval tag spans the full width a fifth of the way down; other tags start 6 px in and 3 px
    // down, as wide as their text. E.g. an oval area at (100, 50, 200, 80) gets its tag at y 66,
    // 200 px wide.
    const QRect tag = place.oval ? QRect(r.left(), r.top() + r.height() / 5, r.width(), 16)
                                 : QRect(r.left() + 6, r.top() + 3, p.fontMetrics().horizontalAdvance(place.tag), 16);
    if (std::any_of(drawnOver.begin(), drawnOver.end(), [&](const QRect& o) { return o.intersects(tag); })) continue;
    p.setPen(kAreaLine);
    p.drawText(tag, place.oval ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter, place.tag);
  }
  const std::pair<common::Twips, QString> groups[] = {{table_.bigFactoryBox, QStringLiteral("大/中厂房")},
                                                      {table_.smallFactoryBox, QStringLiteral("小厂房")}};
  for (const auto& [box, caption] : groups) {
    const QRect r = Px(box);
    p.setPen(QPen(QColor(90, 70, 40), 2, Qt::DashLine));
    p.setBrush(QColor(222, 210, 180));
    p.drawRoundedRect(r, 6, 6);
    p.setFont(platform::HeiTi(9, true));
    // The group caption sits at the box's bottom left, 4 px in from each side.
    p.drawText(r.adjusted(4, 0, -4, -2), Qt::AlignLeft | Qt::AlignBottom, caption);
  }
  for (const Panel& panel : table_.panels) {
    const PanelGeometry g = GeometryOf(panel);
    const QRect r = Px(panel.place);
    p.setPen(QPen(kBandColour, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 5, 5);
    // The caption band is drawn only when the panel's geometry gives it an area.
    if (!g.band.isEmpty()) {
      p.setBrush(kBandColour);
      p.drawRoundedRect(g.band, 5, 5);
      p.setPen(Qt::white);
      p.setFont(platform::HeiTi(9, true));
      p.drawText(g.band, Qt::AlignCenter, panel.caption);
    }
    p.setPen(QColor(40, 40, 40));
    p.setFont(platform::HeiTi(9));
    for (const auto& list : {g.headers, g.rowCaptions, g.cellCaptions})
      for (const auto& [text, cell] : list) p.drawText(cell, Qt::AlignCenter, text);
    // The money slots: a recessed box for each figure.
    p.setPen(QPen(kSlotLine, 1));
    p.setBrush(QColor(252, 250, 240));
    // Inset by one pixel so each box stays inside its cell, where the figure label lies over it.
    for (const auto& cell : g.cells) p.drawRect(cell.second.adjusted(1, 1, -1, -1));
  }
}

}  // namespace board
