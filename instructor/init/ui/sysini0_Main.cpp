/*
 * Builds the initialisation window as four same-sized page frames stacked in one place, with a
 * dark rail of icons on the left whose clicks make one page visible. The venue page loads stored
 * settings in Form_Load, describes the chosen rule level beside its list, and passes all four list
 * texts to ResetGame. The set-up page opens the rule window and the centre windows, each centre
 * window only if its own load succeeded. On the feature page, Grid4 and CurrentFeatureArea stay in
 * step: a tab click redraws the grid for one area, and a double click toggles the switch of the
 * current row in that same area. The other tabs open order windows through the desk.
 */
#include "instructor/init/ui/sysini0_Main.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "common/Database.h"
#include "common/ui/Controls.h"
#include "instructor/init/BusinessChain.h"
#include "instructor/init/FeatureSwitches.h"
#include "instructor/init/ui/sysini1_Finance.h"
#include "instructor/init/ui/sysini2_A_Production.h"
#include "instructor/init/ui/sysini3_Logistics.h"
#include "instructor/init/ui/sysini4_Marketing.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"

namespace instructor {

using common::ArrayName;
using common::CaptionedIcon;
using common::ClickLabel;
using common::Heading;
using common::Named;
using common::SongTi;

using platform::PlaceTwips;

namespace {

// The mark a switched-on feature shows in the 可用 column; an empty cell means off, and the
// double-click toggle reads the cell back that way.
const QString kStar = QStringLiteral("★");

// The picture of a tab: a raised card with rounded upper corners.
QPixmap tabPicture(const QSize& size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // Offsetting by half a pixel puts the one-pixel pen on pixel centres, so the edges stay sharp;
  // the corners below round off over 6 pixels.
  const QRectF r(0.5, 0.5, size.width() - 1, size.height());
  // The path runs from the bottom-left up, over the top and down to the bottom-right, and is left
  // open: the pen draws no bottom edge while the fill closes the shape, so the tab joins what lies
  // beneath it.
  path.moveTo(r.bottomLeft());
  path.lineTo(r.left(), r.top() + 6);
  path.quadTo(r.topLeft(), QPointF(r.left() + 6, r.top()));
  path.lineTo(r.right() - 6, r.top());
  path.quadTo(r.topRight(), QPointF(r.right(), r.top() + 6));
  path.lineTo(r.bottomRight());
  QLinearGradient fill(0, 0, 0, size.height());
  fill.setColorAt(0, QColor(0xF4, 0xF8, 0xFC));
  fill.setColorAt(1, QColor(0xC9, 0xDB, 0xEE));
  p.setBrush(fill);
  p.setPen(QColor(0x7A, 0x9C, 0xC0));
  p.drawPath(path);
  return pixmap;
}

// Every venue list sits in the same column, 1650 twips from the left and 1350 wide; only the top
// differs, in 600-twip steps from 960 to 2760.
QComboBox* venueList(QWidget* page, const char* name, const QStringList& items, int top) {
  auto* combo = Named(new QComboBox(page), QString::fromUtf8(name));
  combo->addItems(items);
  PlaceTwips(combo, 1650, top, 1350, 330);
  return combo;
}

QLabel* caption(QWidget* page, const QString& text, int left, int top) {
  auto* label = new QLabel(text, page);
  label->setFont(SongTi(10.5));
  PlaceTwips(label, left, top);
  return label;
}

}  // namespace

sysini0_主界面::sysini0_主界面(common::ProgramContext& ctx, rules::RuleBook& book, common::Desk& desk, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book), desk_(desk) {
  setObjectName(QStringLiteral("sysini0_主界面"));
  setWindowTitle(QStringLiteral("系统初始化"));
  setFixedSize(platform::TwipsSize(10200, 6450));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xEE, 0xF3, 0xF9));
  setPalette(pal);

  // The page icons down the left edge.
  auto* rail = new QFrame(this);
  rail->setStyleSheet(QStringLiteral("background-color: #2f5d8a;"));
  rail->setGeometry(platform::TwipsRect(0, 0, 1500, 6450));
  const char* pageGlyphs[4] = {"赛", "规", "功", "订"};
  const char* pageCaptions[4] = {"赛场规模", "规则参数", "功能限制", "市场订单"};
  const QColor pageColours[4] = {QColor(0xE0, 0x8A, 0x1E), QColor(0x3C, 0x9D, 0x5A), QColor(0x8E, 0x5B, 0xC2),
                                 QColor(0xD0, 0x4A, 0x4A)};
  for (int i = 0; i < 4; ++i) {
    Image1[i] = Named(new ClickLabel(this), ArrayName("Image1", i));
    QPixmap icon =
        CaptionedIcon(pageColours[i], QString::fromUtf8(pageGlyphs[i]), QString::fromUtf8(pageCaptions[i]), 44);
    {
      // White captions on the dark rail.
      QPainter p(&icon);
      // SourceIn keeps each pixel's alpha and replaces its colour, so the caption drawn below
      // pixel row 46 turns white while its transparent surroundings stay transparent.
      p.setCompositionMode(QPainter::CompositionMode_SourceIn);
      p.fillRect(QRect(0, 46, icon.width(), icon.height() - 46), Qt::white);
    }
    Image1[i]->setPixmap(icon);
    Image1[i]->setAlignment(Qt::AlignCenter);
    Image1[i]->setCursor(Qt::PointingHandCursor);
    // Icons step down by 1500 twips: the fourth starts at 4800 and ends at 6000, inside the
    // 6450-twip window.
    Image1[i]->setGeometry(platform::TwipsRect(75, 300 + i * 1500, 1350, 1200));
    connect(Image1[i], &ClickLabel::clicked, this, [this, i] { Image1_Click(i); });
  }

  // All four pages share one rectangle, so which page shows depends on visibility alone, set by
  // Image1_Click.
  for (int i = 0; i < 4; ++i) {
    Picture1[i] = Named(new QFrame(this), ArrayName("Picture1", i));
    Picture1[i]->setGeometry(platform::TwipsRect(1650, 150, 8400, 6150));
  }

  // Page 0: the venue.
  QWidget* venue = Picture1[0];
  Heading(venue, QStringLiteral("赛场规模"), 300, 150);
  QStringList counts, years;
  // Company counts run from 6 to 24 and years from 1 to 9; Form_Load selects the stored text among
  // these.
  for (int n = 6; n <= 24; ++n) counts << QString::number(n);
  for (int y = 1; y <= 9; ++y) years << QString::number(y);
  caption(venue, QStringLiteral("企业数量："), 300, 1005);
  Combo1 = venueList(venue, "Combo1", counts, 960);
  caption(venue, QStringLiteral("个"), 3075, 1005);
  caption(venue, QStringLiteral("经营时间："), 300, 1605);
  Combo2 = venueList(venue, "Combo2", years, 1560);
  caption(venue, QStringLiteral("年"), 3075, 1605);
  caption(venue, QStringLiteral("教学模式："), 300, 2205);
  Combo3 = venueList(venue, "Combo3", {QStringLiteral("教学"), QStringLiteral("创业")}, 2160);
  caption(venue, QStringLiteral("教学规则："), 300, 2805);
  Combo4 = venueList(venue, "Combo4", kRuleLevels, 2760);
  lblMem = Named(new QLabel(venue), QStringLiteral("lblMem"));
  lblMem->setFont(SongTi(10));
  lblMem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblMem->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  lblMem->setStyleSheet(QStringLiteral("QLabel { background-color: #fffdf0; }"));
  lblMem->setWordWrap(true);
  lblMem->setGeometry(platform::TwipsRect(3450, 840, 4650, 3500));
  Label14 = Named(new QLabel(QStringLiteral("注意：修订赛区规则后，必须执行后继始化步骤。"), venue),
                  QStringLiteral("Label14"));
  Label14->setFont(SongTi(10.5, true));
  Label14->setStyleSheet(QStringLiteral("color: #b00000;"));
  PlaceTwips(Label14, 300, 4650);
  Command1 = common::Button(venue, QStringLiteral("Command1"), QStringLiteral("确定"), {6900, 5400, 1200, 420},
                            [this] { Command1_Click(); });
  // Connected after the list is filled, so adding items does not run Combo4_Click during
  // construction; Form_Load calls it itself.
  connect(Combo4, &QComboBox::currentIndexChanged, this, [this] { Combo4_Click(); });

  // Page 1: the set-up windows.
  QWidget* setup = Picture1[1];
  Heading(setup, QStringLiteral("规则参数"), 300, 150);
  const char* setupGlyphs[5] = {"规", "营", "财", "物", "生"};
  const char* setupCaptions[5] = {"规则设定", "营销中心", "财务中心", "物流中心", "生产中心"};
  const QColor setupColours[5] = {QColor(0x3C, 0x9D, 0x5A), QColor(0xD0, 0x4A, 0x4A), QColor(0x2F, 0x7D, 0xC8),
                                  QColor(0xE0, 0x8A, 0x1E), QColor(0x6D, 0x6D, 0x6D)};
  for (int i = 0; i < 5; ++i) {
    Image2[i] = Named(new ClickLabel(setup), ArrayName("Image2", i));
    Image2[i]->setPixmap(
        CaptionedIcon(setupColours[i], QString::fromUtf8(setupGlyphs[i]), QString::fromUtf8(setupCaptions[i]), 56));
    Image2[i]->setAlignment(Qt::AlignCenter);
    Image2[i]->setCursor(Qt::PointingHandCursor);
    Image2[i]->setGeometry(platform::TwipsRect(150 + i * 1440, 1050, 1350, 1350));
    connect(Image2[i], &ClickLabel::clicked, this, [this, i] { Image2_Click(i); });
  }
  auto* setupHint =
      new QLabel(QStringLiteral("赛场规模设定后，在此设定规则与期初企业状态（以U1为模板复制到所有企业）。"), setup);
  setupHint->setFont(SongTi(10));
  setupHint->setWordWrap(true);
  setupHint->setGeometry(platform::TwipsRect(300, 2850, 6900, 700));
  btnRj = common::Button(setup, QStringLiteral("btnRj"), QStringLiteral("人机设置"), {300, 5400, 1400, 420},
                         [this] { desk_.open(QStringLiteral("人机设置"), QString(), this); });

  // Pages 2 and 3: tabs with their pictures.
  Heading(Picture1[2], QStringLiteral("功能限制"), 300, 150);
  Heading(Picture1[3], QStringLiteral("订单管理"), 300, 150);
  const char* tabCaptions[6] = {"教学引导", "业务扩展", "订单生成", "订单管理", "市场预测", "财务报表"};
  // Each tab's position on its page: tabs 0, 1 and 5 take slots 0, 1 and 2 of page 2, and tabs 2,
  // 3 and 4 take slots 0, 1 and 2 of page 3.
  const int tabSlot[6] = {0, 1, 0, 1, 2, 2};
  for (int i = 0; i < 6; ++i) {
    QWidget* page = (i >= 2 && i <= 4) ? Picture1[3] : Picture1[2];
    const QRect place = platform::TwipsRect(300 + tabSlot[i] * 1500, 750, 1440, 450);
    // ST选项 draws the card; S选项, created after it at the same rectangle, lies on top with the
    // caption. Both pass their clicks to S选项_Click.
    ST选项[i] = Named(new ClickLabel(page), ArrayName("ST选项", i));
    ST选项[i]->setPixmap(tabPicture(place.size()));
    ST选项[i]->setGeometry(place);
    S选项[i] = Named(new ClickLabel(QString::fromUtf8(tabCaptions[i]), page), ArrayName("S选项", i));
    S选项[i]->setAlignment(Qt::AlignCenter);
    S选项[i]->setGeometry(place);
    S选项[i]->setCursor(Qt::PointingHandCursor);
    connect(S选项[i], &ClickLabel::clicked, this, [this, i] { S选项_Click(i); });
    connect(ST选项[i], &ClickLabel::clicked, this, [this, i] { S选项_Click(i); });
  }
  auto* line = new QFrame(Picture1[2]);
  line->setFrameShape(QFrame::HLine);
  line->setGeometry(platform::TwipsRect(300, 1200, 6900, 30));
  Grid4 = Named(new platform::Grid(Picture1[2]), QStringLiteral("Grid4"));
  Grid4->move(platform::TwipsPoint(300, 1350));
  connect(Grid4, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    // Moving the current cell to column 1 of the clicked row makes currentRow() the clicked row
    // for 双击改变可用性, whichever column took the double click.
    Grid4->setCurrentCell(row, 1);
    Grid4_DblClick();
  });
  auto* orderHint = new QLabel(QStringLiteral("点击上方标签打开订单生成、订单管理或市场预测窗口。"), Picture1[3]);
  orderHint->setFont(SongTi(10));
  PlaceTwips(orderHint, 300, 1500);

  // Loading here means loaded() is known as soon as construction ends.
  Form_Load();
}

void sysini0_主界面::Form_Load() {
  // loaded_ takes the result of WithDbErrorShown. A failure anywhere in the lambda skips the rest
  // of it, so a failed guide-area read also leaves the venue lists unset.
  loaded_ = common::WithDbErrorShown(ctx_, [this] {
    ShowFeatureArea(kGuideArea);
    CurrentFeatureArea = kGuideArea;
    const VenueSettings venue = LoadVenueSettings(ctx_.db());
    const std::pair<QComboBox*, QString> lists[4] = {
        {Combo1, venue.companyCount}, {Combo2, venue.years}, {Combo3, venue.mode}, {Combo4, venue.ruleLevel}};
    // findText gives -1 for a stored value that is not in the list, and setCurrentIndex(-1) then
    // leaves that list with no selection.
    for (const auto& [list, value] : lists) list->setCurrentIndex(list->findText(value));
  });
  // Called outside the guarded load, so lblMem is filled even after a failed read. The call is
  // also needed when the stored level is already the current item, because re-selecting the
  // current index raises no change signal.
  Combo4_Click();
  Image1_Click(0);
}

void sysini0_主界面::Image1_Click(int Index) {
  // An Index outside 0..3 hides every page.
  for (int j = 0; j < 4; ++j) Picture1[j]->setVisible(j == Index);
}

// A set-up window whose load failed has said so and does not open: saved, its empty boxes would
// write zeros to every company.
void sysini0_主界面::Image2_Click(int Index) {
  switch (Index) {
    case 0:
      desk_.open(QStringLiteral("Ruleset"), QStringLiteral("2"), this);  // editable
      break;
    case 1: {
      // Each centre window lives on the stack for its modal run and is destroyed when its case
      // ends; an unloaded one has already shown its error.
      sysini4_营销 window(ctx_, book_, this);
      if (window.loaded()) showModal(&window);
      break;
    }
    case 2: {
      sysini1_财务 window(ctx_, desk_, this);
      if (window.loaded()) showModal(&window);
      break;
    }
    case 3: {
      sysini3_物流 window(ctx_, book_, this);
      if (window.loaded()) showModal(&window);
      break;
    }
    case 4: {
      // The production window also receives showModal, which it uses for the windows it opens
      // itself.
      sysini2_生产A window(ctx_, book_, showModal, this);
      if (window.loaded()) showModal(&window);
      break;
    }
    default:
      break;
  }
}

QString sysini0_主界面::RuleLevelDescription(const QString& level) {
  // Every description starts with these four lines, and an unknown level gets only them. Levels 1
  // to 3 narrow the materials, products, line types, factory limit (4, 3, 2) and markets.
  QStringList lines{QString(), QStringLiteral("　企业背景"), QString(), QStringLiteral("　市场环境：供过于求")};
  if (level == QStringLiteral("规则1"))
    lines << QStringLiteral("　材料种类：R1、R2、R3、R4") << QStringLiteral("　产品种类：P1、P2、P3、P4") << QString()
          << QStringLiteral("　生产线种类：手工线、半自动线、全自动线、柔性线")
          << QStringLiteral("　厂房种类：大厂房、小厂房 (购/租厂房上限4个)")
          << QStringLiteral("　市场种类：本地、区域、国内、亚洲、国际");
  else if (level == QStringLiteral("规则2"))
    lines << QStringLiteral("　材料种类：R1、R2、R3") << QStringLiteral("　产品种类：P1、P2、P3") << QString()
          << QStringLiteral("　生产线种类：手工线、半自动线、全自动线")
          << QStringLiteral("　厂房种类：大厂房、小厂房 (购/租厂房上限3个)")
          << QStringLiteral("　市场种类：本地、区域、国内、亚洲");
  else if (level == QStringLiteral("规则3"))
    lines << QStringLiteral("　材料种类：R1、R2") << QStringLiteral("　产品种类：P1、P2") << QString()
          << QStringLiteral("　生产线种类：手工线、全自动线")
          << QStringLiteral("　厂房种类：大厂房、小厂房 (购/租厂房上限2个)")
          << QStringLiteral("　市场种类：本地、区域");
  QString text;
  // Each line, the last included, ends in CR LF, so the text ends with a line break.
  for (const QString& l : lines) text += l + QStringLiteral("\r\n");
  return text;
}

void sysini0_主界面::Combo4_Click() {
  // The label drops each CR and keeps the LF as its line break.
  lblMem->setText(RuleLevelDescription(Combo4->currentText()).remove(QLatin1Char('\r')));
}

void sysini0_主界面::Command1_Click() {
  // The button stays disabled and the wait cursor shown for the whole reset. Only DbError is
  // caught; after it, both are restored just as after a normal end.
  Command1->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    // The reset takes the list texts as they stand on screen, so a list that Form_Load left
    // unselected passes an empty text.
    ResetGame(ctx_, book_,
              VenueSettings{Combo1->currentText(), Combo2->currentText(), Combo3->currentText(), Combo4->currentText()},
              importOrderFile);
  } catch (const common::DbError& e) {
    ctx_.messages->show(e.message(), platform::Icon::Critical);
  }
  QApplication::restoreOverrideCursor();
  Command1->setEnabled(true);
}

void sysini0_主界面::set业务链() {
  // Both steps share one guard, so if writing the chain fails, the factory rules are not
  // initialised.
  common::WithDbErrorShown(ctx_, [this] {
    WriteBusinessChain(ctx_.db());
    book_.FactoryRules.规则初始化(ctx_.db());
  });
}

void sysini0_主界面::sub选项(int Index) {
  for (int i = 0; i < 6; ++i) {
    const bool chosen = i == Index;
    // The chosen tab caption turns red and bold; the other five turn black and regular.
    S选项[i]->setStyleSheet(chosen ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
    S选项[i]->setFont(SongTi(10.5, chosen));
  }
  // A failed read leaves the grid and its area as they were: a double click still switches what shows.
  const auto showArea = [this](const QString& area) {
    common::WithDbErrorShown(ctx_, [&] {
      ShowFeatureArea(area);
      CurrentFeatureArea = area;
    });
  };
  // Tabs 0, 1 and 5 redraw Grid4 in place. Tabs 2, 3 and 4 open windows through the desk and leave
  // the grid and CurrentFeatureArea unchanged.
  switch (Index) {
    case 0:
      showArea(kGuideArea);
      break;
    case 1:
      showArea(kExtensionArea);
      break;
    case 5:
      showArea(kStatementArea);
      break;
    case 2:
      desk_.open(QStringLiteral("OrderMake"), QString(), this);
      break;
    case 3:
      desk_.open(QStringLiteral("OrderControl"), QString(), this);
      break;
    case 4:
      desk_.open(QStringLiteral("newpredict"), QString(), this);
      break;
    default:
      break;
  }
}

void sysini0_主界面::ShowFeatureArea(const QString& area) {
  const QVector<FeatureSwitch> switches = FeatureArea(area);
  // An area with no switches leaves the grid as it was drawn before.
  if (switches.isEmpty()) return;
  // The values are read before Clear, so a failed read throws while the grid is still untouched.
  const QStringList values = ReadFeatureSwitches(ctx_.db());
  Grid4->Clear();
  // One header row plus one row per switch; for example, 8 switches give 9 rows.
  Grid4->setRows(switches.size() + 1);
  Grid4->setCols(2);
  Grid4->setFixedRows(1);
  Grid4->setFixedCols(1);
  Grid4->setColWidthTwips(0, 1800);
  Grid4->setColWidthTwips(1, 2400);
  const bool extension = area == kExtensionArea;
  // Data rows of the extension area are 300 twips high; every other row is 390.
  for (int r = 0; r < Grid4->Rows(); ++r) Grid4->setRowHeightTwips(r, extension && r > 0 ? 300 : 390);
  Grid4->setTextMatrix(0, 0, QStringLiteral("名称"));
  Grid4->setTextMatrix(0, 1, QStringLiteral("可用"));
  for (int i = 0; i < switches.size(); ++i) {
    Grid4->setTextMatrix(i + 1, 0, switches[i].shown);
    // A switch shows as on only when the stored value at its position is exactly 1. A position
    // past the end of the list reads as empty, so that cell stays blank.
    if (values.value(switches[i].position) == QStringLiteral("1")) Grid4->setTextMatrix(i + 1, 1, kStar);
  }
  Grid4->setCellAlignment(0, 0, Grid4->Rows() - 1, 1, Qt::AlignCenter);
  // The grid's size depends on the area: 4300 by 3200 for the guide area, 4500 by 3900 for the
  // extension area, and 4300 by 800 for any other area.
  if (area == kGuideArea)
    Grid4->setFixedSize(platform::TwipsSize(4300, 3200));
  else if (extension)
    Grid4->setFixedSize(platform::TwipsSize(4500, 3900));
  else
    Grid4->setFixedSize(platform::TwipsSize(4300, 800));
}

void sysini0_主界面::双击改变可用性() {
  // The switch list is taken from CurrentFeatureArea, the area the grid now shows, so row r maps
  // to switches[r - 1].
  const QVector<FeatureSwitch> switches = FeatureArea(CurrentFeatureArea);
  const int r = Grid4->currentRow();
  if (r < 1 || r > switches.size()) return;  // no data row is current
  // An empty cell means off, so the double click turns that switch on; a starred cell turns off.
  const bool on = Grid4->TextMatrix(r, 1).isEmpty();
  try {
    // The cell changes only after the write succeeds; a failed write shows its message and leaves
    // the star as it was. Example: if row 3 is starred, switches[2] is written as off and then its
    // cell is cleared.
    SetFeatureSwitch(ctx_.db(), switches[r - 1], on);
    Grid4->setTextMatrix(r, 1, on ? kStar : QString());
  } catch (const common::DbError& e) {
    ctx_.messages->show(e.message(), platform::Icon::Critical);
  }
}

}  // namespace instructor
