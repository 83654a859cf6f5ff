// The production-line widget and the order card: what each property write shows, clicks, the
// card's stored properties, and PNG grabs of both in their states for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>

#include "board/ui/UserControl1.h"
#include "board/ui/ucProductionLine.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "tests/support/GameDb.h"

using board::ucProductionLine;
using board::UserControl1;

namespace {

// Looks a child up by its object name, read as UTF-8 so the Chinese names match; a missing child
// fails the test with its name but still returns null, and shown() of null is false.
template <typename T = QLabel>
T* part(const QWidget& w, const char* name) {
  T* child = w.findChild<T*>(QString::fromUtf8(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// isHidden() looks only at the widget's own flag, not at its parents, so this works on widgets
// that were never put on a screen.
bool shown(const QWidget* w) { return w && !w->isHidden(); }

// Pixels of the widget's picture within a rectangle that are clearly of one colour.
int pixelsLike(QWidget& w, const QRect& area, bool (*like)(const QColor&)) {
  // The count comes from the painted picture, so it checks what is drawn rather than any property.
  const QImage image = w.grab().toImage();
  int n = 0;
  // Both bounds are inclusive, as QRect's bottom() and right() are; points outside the grabbed
  // image are skipped, so an area that reaches past the widget counts only the part inside it.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.rect().contains(x, y) && like(image.pixelColor(x, y))) ++n;
  return n;
}
// Loose thresholds rather than an exact colour, so shades near pure red still count.
bool red(const QColor& c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; }

// Sends a left press and then a release straight to the widget, with no event loop and no window;
// the release carries no held buttons, as a real release does. The default point lies inside the
// 65 by 100 line widget.
void click(QWidget& w, QPoint at = QPoint(30, 40)) {
  QMouseEvent press(QEvent::MouseButtonPress, at, w.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &press);
  QApplication::sendEvent(&w, &release);
}

// A line as its owners write it: cycle count, type, product, period, colour, then the overlay.
void producing(ucProductionLine& w, int cycles, const char* type, const char* product, int period, uint32_t colour) {
  // The order of writes matters: as the empty-slot test shows, a period written while the product
  // text is empty does nothing.
  w.生产周期(int16_t(cycles));
  w.类型(QString::fromUtf8(type));
  w.产品(QString::fromUtf8(product));
  w.期(int16_t(period));
  w.BackColor(colour);
}

TEST(VbColor, BlueGreenRedAndSystemColours) {
  // Colour numbers hold blue in the high byte and red in the low byte, so 0xC68743 gives red 0x43,
  // green 0x87 and blue 0xC6, and 0xFF is pure red; VbColorNumber turns the same colour back into
  // the same number.
  EXPECT_EQ(platform::VbColor(0xC68743), QColor(0x43, 0x87, 0xC6));
  EXPECT_EQ(platform::VbColor(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(platform::VbColorNumber(QColor(0x43, 0x87, 0xC6)), 0xC68743u);
  // Numbers with the top bit set stand for palette roles of the running application, here Base and
  // WindowText, and not for a fixed colour.
  EXPECT_EQ(platform::VbColor(0x80000005), QApplication::palette().color(QPalette::Active, QPalette::Base));
  EXPECT_EQ(platform::VbColor(0x80000008), QApplication::palette().color(QPalette::Active, QPalette::WindowText));
}

TEST(ucProductionLine, EmptySlotHidesEverythingButTheFreeSlotPicture) {
  ucProductionLine w;
  producing(w, 3, "手工", "P1", 2, 12632256);
  // Writing 待建 over a full line clears its product and cycle count, as the checks below show.
  w.类型("待建");
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(shown(w.cell(i)));
  EXPECT_FALSE(shown(part(w, "img产品")));
  EXPECT_FALSE(shown(part(w, "lbl当期")));
  EXPECT_FALSE(shown(part(w, "pic在建")));
  EXPECT_EQ(w.产品(), "");
  EXPECT_EQ(w.生产周期(), 0);
  ASSERT_TRUE(shown(part(w, "img待建")));
  EXPECT_EQ(part(w, "img待建")->pos(), QPoint(6, 6));
  w.期(1);  // the product text is empty: nothing happens
  EXPECT_FALSE(shown(part(w, "img产品")));

  // Any other type hides the free-slot picture; the cells wait for 生产周期.
  w.类型("全自动");
  EXPECT_FALSE(shown(part(w, "img待建")));
  EXPECT_FALSE(shown(w.cell(1)));
  EXPECT_EQ(w.类型(), "全自动");
}

TEST(ucProductionLine, CellsAndTokenFollowTheCycleAndPeriod) {
  struct Case {
    int cycles;
    int tops[3];  // of cells 1..3, -1 hidden
  };
  // Tops of cells 1 to 3: one cycle puts cell 1 at 30; two put cells 1 and 2 at 50 and 14; three
  // put them at 54, 30 and 6. Cell 1 is therefore always the lowest.
  for (const Case& c : {Case{1, {30, -1, -1}}, Case{2, {50, 14, -1}}, Case{3, {54, 30, 6}}}) {
    ucProductionLine w;
    producing(w, c.cycles, "手工", "P2", c.cycles, 12632256);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(shown(w.cell(i)), c.tops[i - 1] >= 0) << c.cycles << " cell " << i;
      if (c.tops[i - 1] >= 0) {
        EXPECT_EQ(w.cell(i)->y(), c.tops[i - 1]);
      }
    }
    QLabel* token = part(w, "img产品");
    ASSERT_TRUE(shown(token));
    // The token sits 4 pixels above the cell of the current period, and its text 6 below the
    // token; with three cycles and period 3, cell 3 is at 6, the token at 2 and lbl产品 at 8.
    EXPECT_EQ(token->y(), w.cell(c.cycles)->y() - 4);
    EXPECT_EQ(part(w, "lbl产品")->y(), token->y() + 6);
    EXPECT_EQ(w.期(), c.cycles);
  }
  ucProductionLine w;
  producing(w, 3, "手工", "无", 2, 12632256);  // no product: no token
  EXPECT_FALSE(shown(part(w, "img产品")));
  // With the product set, the period writes below place the token again.
  w.产品("P1");
  w.期(2);
  w.期(0);  // changes nothing
  EXPECT_EQ(w.期(), 2);
  EXPECT_TRUE(shown(part(w, "img产品")));
}

TEST(ucProductionLine, BuildAndChangeoverOverlays) {
  ucProductionLine building;
  producing(building, 2, "半自动", "无", 1, 15773696);
  building.在建期(1);
  EXPECT_TRUE(shown(part(building, "lbl当期")));
  EXPECT_EQ(part(building, "lbl当期")->text(), "1Q");
  // With two cycles under a build overlay, cell 2 stands at 24.
  EXPECT_EQ(building.cell(2)->y(), 24);
  EXPECT_EQ(part(building, "pic在建")->geometry().topLeft(), QPoint(16, 25));
  EXPECT_EQ(part(building, "lbl在建")->text(), "在\n建");

  ucProductionLine one;
  producing(one, 1, "全自动", "无", 1, 5287936);
  one.在建期(3);
  EXPECT_EQ(part(one, "lbl当期")->text(), "3Q");
  // With one cycle the expected top is 30 + 1 - (45 - 21) / 2 = 31 - 12 = 19.
  EXPECT_EQ(part(one, "pic在建")->y(), 30 + 1 - (45 - 21) / 2);

  ucProductionLine changing;
  producing(changing, 3, "半自动", "P2", 1, 15773696);
  changing.转产期(2);
  EXPECT_FALSE(shown(part(changing, "lbl当期")));
  EXPECT_FALSE(shown(part(changing, "img产品")));
  // Integer division makes this 6 + 10 = 16.
  EXPECT_EQ(part(changing, "pic在建")->y(), 6 + 21 / 2);
  EXPECT_EQ(part(changing, "lbl在建")->text(), "转\n产");
  changing.在建期(0);  // below 1: nothing
  EXPECT_EQ(changing.在建期(), 0);

  // Both characters stand whole between the overlay's hazard bands (rows 1-4 and 40-44).
  for (ucProductionLine* line : {&building, &changing}) {
    const QLabel* caption = part(*line, "lbl在建");
    // Spans x 1 to 25 and y 5 to 39, the rows left free between the two bands.
    const QRect between(1, 5, 25, 45 - 10);
    EXPECT_TRUE(between.contains(caption->geometry())) << caption->text().toStdString();
    // Lays the text out with the label's own alignment and checks that it fits inside the label,
    // so neither character is clipped.
    const QRect drawn = caption->fontMetrics().boundingRect(caption->rect(), caption->alignment(), caption->text());
    EXPECT_TRUE(caption->rect().contains(drawn)) << caption->text().toStdString();
  }
}

TEST(ucProductionLine, OperableFlagColoursTheTypeName) {
  ucProductionLine w;
  producing(w, 3, "手工", "P1", 1, 12632256);
  // The band where the type name is drawn: y 78 to 96 across the widget's full width.
  const QRect typeName(0, 78, 65, 19);
  // The flag is case-sensitive here: "y" leaves the name without red, "Y" paints more than 10 red
  // pixels, and writing the type again clears that red.
  w.能动("y");
  EXPECT_EQ(pixelsLike(w, typeName, red), 0);
  w.能动("Y");
  EXPECT_GT(pixelsLike(w, typeName, red), 10);
  w.类型("手工");
  EXPECT_EQ(pixelsLike(w, typeName, red), 0);
}

TEST(ucProductionLine, ClicksWhileEnabledAndKeepsItsSize) {
  ucProductionLine w;
  int clicks = 0;
  QObject::connect(&w, &ucProductionLine::LineClick, [&] { ++clicks; });
  click(w);
  EXPECT_EQ(clicks, 1);
  // A disabled line sends no LineClick for the same press and release.
  w.Enabled(false);
  click(w);
  EXPECT_EQ(clicks, 1);
  // The widget keeps its fixed 65 by 100 size whatever resize asks for.
  w.resize(200, 300);
  EXPECT_EQ(w.size(), QSize(65, 100));
}

TEST(UserControl1, ShowsItsTextsAndTheRedFrame) {
  UserControl1 card;
  // A fresh card shows these texts before anything is written.
  EXPECT_EQ((QStringList{card.订单编号(), card.数量(), card.交货期(), card.账期(), card.认证ISO(), card.总价()}),
            (QStringList{"X_ddbh", "3个", "4Q", "2Q", "9K", "28M"}));
  EXPECT_EQ(card.size(), platform::TwipsSize(2370, 1890));
  const QRect frameEdge(2, 20, 3, 80);  // the left side of the red frame
  EXPECT_EQ(card.BorderStyle(), 1);
  EXPECT_GT(pixelsLike(card, frameEdge, red), 100);
  card.BorderStyle(0);
  EXPECT_EQ(pixelsLike(card, frameEdge, red), 0);
  EXPECT_EQ(card.BorderStyle(), 0);

  // Kept values change nothing on screen.
  const QImage before = card.grab().toImage();
  // These writes change only the stored values, as the unchanged picture and the getters below
  // show.
  card.BackColor(0xFF);
  card.ForeColor(0xFF00);
  card.Caption("标题");
  card.BorderWidth(3);
  card.BackStyle(0);
  EXPECT_EQ(card.grab().toImage(), before);
  EXPECT_EQ(card.Caption(), "标题");
  EXPECT_EQ(card.BorderWidth(), 3);

  // A long text: the order number keeps its size, the others grow.
  QLabel* number = part(card, "X_ddbh");
  const int numberWidth = number->width();
  QLabel* quantity = part(card, "sl");
  const int quantityWidth = quantity->width();
  // The order number keeps its width even for a long text, while the quantity label widens to fit
  // its value.
  card.订单编号("1LP1010606-很长的编号");
  card.数量("123456个");
  EXPECT_EQ(number->width(), numberWidth);
  EXPECT_GT(quantity->width(), quantityWidth);

  int clicks = 0;
  QObject::connect(&card, &UserControl1::Click, [&] { ++clicks; });
  struct Move {
    int16_t button, shift;
    float x, y;
  };
  std::vector<Move> moves;
  QObject::connect(&card, &UserControl1::MouseMove, [&](int16_t b, int16_t s, float x, float y) {
    moves.push_back({b, s, x, y});
  });
  click(card, QPoint(40, 60));
  EXPECT_EQ(clicks, 1);
  // A move with no button held but Shift down; it has to arrive as one MouseMove with shift 1.
  QMouseEvent move(QEvent::MouseMove, QPointF(10, 20), card.mapToGlobal(QPointF(10, 20)), Qt::NoButton, Qt::NoButton,
                   Qt::ShiftModifier);
  QApplication::sendEvent(&card, &move);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].shift, 1);             // Shift
  EXPECT_EQ(moves[0].x, (10 + 10) * 15.f);  // twips from the event surface at -150 twips
  // Here the offset is one pixel: (20 + 1) * 15 gives 315 twips.
  EXPECT_EQ(moves[0].y, (20 + 1) * 15.f);
}

TEST(UserControl1, StoredPropertiesComeBackTheSame) {
  QWidget host;
  UserControl1 fresh(&host);
  QVariantMap bag;
  // Only values that differ from their defaults go into the bag.
  fresh.WriteProperties(bag);
  EXPECT_TRUE(bag.isEmpty());  // every value is its default

  UserControl1 card(&host);
  card.订单编号("2RP20206");
  card.总价("30W");
  card.数量("2个");
  card.交货期("3Q");
  card.账期("1Q");
  card.认证ISO("9K+14K");
  card.BorderStyle(0);
  card.Caption("c");
  card.WriteProperties(bag);
  UserControl1 loaded(&host);
  // A new card fed the bag must return every text, the border style and the caption.
  loaded.ReadProperties(bag);
  EXPECT_EQ(
      (QStringList{loaded.订单编号(), loaded.总价(), loaded.数量(), loaded.交货期(), loaded.账期(), loaded.认证ISO()}),
      (QStringList{"2RP20206", "30W", "2个", "3Q", "1Q", "9K+14K"}));
  EXPECT_EQ(loaded.BorderStyle(), 0);
  EXPECT_EQ(loaded.Caption(), "c");
  // Equal pictures show that the loaded state is drawn the same as the written one.
  EXPECT_EQ(loaded.grab().toImage(), card.grab().toImage());
}

// Pictures for review: the line widget in its states and the order card plain and chosen.
TEST(BoardWidgets, GrabsForReview) {
  QWidget lines;
  lines.setStyleSheet(QStringLiteral("background: #dfe6ee;"));
  auto* row = new QHBoxLayout(&lines);
  // Each line widget gets a column with its caption under it; everything is parented to lines,
  // which frees it when the test ends.
  auto add = [&](const char* caption) {
    auto* column = new QWidget(&lines);
    auto* layout = new QVBoxLayout(column);
    auto* w = new ucProductionLine(column);
    layout->addWidget(w);
    layout->addWidget(new QLabel(QString::fromUtf8(caption), column));
    row->addWidget(column);
    return w;
  };
  ucProductionLine* empty = add("empty slot");
  empty->类型("待建");
  empty->BackColor(board::kEmptySlotColor);
  ucProductionLine* build = add("building 2Q");
  // One cycle with a two-quarter build, to set beside the three-cell build that follows.
  producing(*build, 1, "全自动", "无", 2, 5287936);
  build->在建期(2);
  ucProductionLine* build3 = add("building, 3 cells");
  producing(*build3, 3, "手工", "无", 1, 12632256);
  build3->在建期(1);
  ucProductionLine* change = add("changeover");
  producing(*change, 2, "半自动", "P2", 1, 15773696);
  change->转产期(1);
  ucProductionLine* produce = add("producing P1");
  producing(*produce, 3, "手工", "P1", 2, 12632256);
  produce->能动("Y");
  ucProductionLine* flexible = add("producing, chosen");
  producing(*flexible, 1, "柔性", "P3", 1, 49407);
  flexible->BorderStyle(1);
  ucProductionLine* sell = add("sell card");
  sell->类型("变卖");
  sell->BackColor(board::kEmptySlotColor);
  lines.adjustSize();
  const QString folder = testsupport::ArtifactFolder();
  ASSERT_TRUE(lines.grab().save(QDir(folder).filePath(QStringLiteral("board-production-lines.png"))));

  QWidget cards;
  cards.setStyleSheet(QStringLiteral("background: #ffffff;"));
  auto* cardRow = new QHBoxLayout(&cards);
  // Left untouched, so it shows the default texts checked in ShowsItsTextsAndTheRedFrame.
  auto* plain = new UserControl1(&cards);
  auto* filled = new UserControl1(&cards);
  filled->订单编号("1LP10206");
  filled->数量("4个");
  filled->交货期("3Q");
  filled->账期("2Q");
  filled->认证ISO("9K+14K");
  filled->总价("22W");
  filled->BorderStyle(0);
  auto* chosen = new UserControl1(&cards);
  chosen->订单编号("2RP30106");
  chosen->数量("2个");
  chosen->交货期("1Q");
  chosen->账期("0Q");
  chosen->认证ISO("");
  chosen->总价("16W");
  chosen->BorderStyle(1);
  // The casts give the initializer list a single element type.
  for (QWidget* c : {static_cast<QWidget*>(plain), static_cast<QWidget*>(filled), static_cast<QWidget*>(chosen)})
    cardRow->addWidget(c);
  cards.adjustSize();
  ASSERT_TRUE(cards.grab().save(QDir(folder).filePath(QStringLiteral("board-order-cards.png"))));
}

// Each caption box of the card stands apart from its value, whatever the value's length.
TEST(UserControl1, CaptionBoxesKeepClearOfTheirValues) {
  UserControl1 card;
  card.数量("40个");
  card.交货期("4Q");
  card.账期("2Q");
  card.认证ISO("9K+14K");
  // A caption box is the label whose text equals the caption and which has no object name; the
  // value labels carry names such as sl. Returns null when no such label exists.
  const auto boxNamed = [&](const QString& caption) -> const QLabel* {
    for (const QLabel* l : card.findChildren<QLabel*>())
      if (l->text() == caption && l->objectName().isEmpty()) return l;
    return nullptr;
  };
  const struct {
    const char* box;
    const char* value;
  } pairs[] = {{"数量", "sl"}, {"交货", "jhq"}, {"账期", "zq"}, {"ISO", "iso"}};
  QVector<const QLabel*> parts;
  // Holds box then value for each pair, eight entries; null entries are skipped by the overlap
  // check below.
  for (const auto& p : pairs) parts << boxNamed(QString::fromUtf8(p.box)) << part(card, p.value);
  // Every pair is checked against every other, so a box may not touch a neighbouring pair's value
  // either.
  for (int i = 0; i < parts.size(); ++i)
    for (int j = i + 1; j < parts.size(); ++j)
      if (parts[i] && parts[j])
        EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry()))
            << parts[i]->text().toStdString() << " / " << parts[j]->text().toStdString() << " "
            << parts[i]->geometry().right() << " " << parts[j]->geometry().left();
  for (const auto& p : pairs) {
    const QLabel* box = boxNamed(QString::fromUtf8(p.box));
    ASSERT_NE(box, nullptr) << p.box;
    const QLabel* value = part(card, p.value);
    // right() + 1 is the first column past the box, so strictly less means a gap of at least one
    // pixel.
    EXPECT_LT(box->geometry().right() + 1, value->geometry().left()) << p.box;
    // Four pixels beyond the text's advance keep the caption off the box's border.
    EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->text()) + 4)
        << p.box;  // text clear of the border
    // Each value has to end within the card's width.
    EXPECT_LE(value->geometry().right(), card.width()) << p.value;
  }
}

}  // namespace
