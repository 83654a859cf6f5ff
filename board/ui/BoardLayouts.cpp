/*
 * Defines the three board layouts, Kx, Xq and Zv, as tables of twip rectangles: step areas with
 * their frames, single labels, the ten line slots, the factory choosers and the figure panels.
 * Small builders create the recurring panel kinds from a caption, headers and label-name prefixes.
 * GeometryOf converts a panel into pixel rectangles for its caption band, headers, row captions
 * and cells. LayoutTable builds all three tables once, and LayoutOfForm finds a table by its form
 * name.
 */
#include "board/ui/BoardLayouts.h"

#include <algorithm>

#include "platform/ui/Twips.h"

namespace board {

namespace {

using common::Twips;

QStringList Names(const char* name, int n) {
  QStringList names;
  // Gives one name per index 0..n − 1 from common::ArrayName, for example the five slot labels of
  // a long-loan row.
  for (int i = 0; i < n; ++i) names << common::ArrayName(name, i);
  return names;
}

const QStringList kProducts{"P1", "P2", "P3", "P4", "P5"};
const QStringList kMaterials{"R1", "R2", "R3", "R4", "R5"};
const QStringList kMarkets{"本地", "区域", "国内", "亚洲", "国际"};
const QStringList kFirstPeriod{"R1数量1期", "R2数量1期", "R3数量1期", "R4数量1期", "R5数量1期"};
// R1 and R2 have no second-period arrival, so their cells in that row get empty labels.
const QStringList kSecondPeriod{"", "", "R3数量2期", "R4数量2期", "R5数量2期"};
const QStringList kExpenseNames{"管理费", "广告费", "维护费", "租金", "转产费", "利息", "贴息", "其他", "折旧", "税金"};
// Same order as kExpenseLabels in StockAreas, which ExpenseArea's categories follow; kExpenseNames
// gives each cell its caption.
const QStringList kExpenseLabelNames{"S管理费", "S广告费", "S维护费", "S租金", "S转产费",
                                     "S利",     "S贴",     "S其他",   "S折旧", "S税金"};

// A row of money slots under column headers.
Panel MoneyRow(const QString& caption, Twips at, const QStringList& headers, const char* name) {
  // One row without a caption, holding one cell per header, with no caption column.
  return {caption, at, headers, {}, {{QString(), QString(), Names(name, int(headers.size()))}}, 0};
}
// A column of money slots, one row each.
Panel MoneyColumn(const QString& caption, Twips at, const QStringList& rowCaptions, const char* name,
                  int captionWidth) {
  // No headers; each row shows its caption in the caption column and a single cell.
  Panel p{caption, at, {}, {}, {}, captionWidth};
  const QStringList names = Names(name, int(rowCaptions.size()));
  for (int i = 0; i < rowCaptions.size(); ++i) p.rows.append({rowCaptions[i], QString(), {names[i]}});
  return p;
}
const QStringList kLoanYears{"1年", "2年", "3年", "4年", "5年"};
const QStringList kQuartersFrom1{"1Q", "2Q", "3Q", "4Q"};
const QStringList kQuartersFrom0{"0Q", "1Q", "2Q", "3Q", "4Q"};

// Five items across with their pictures over the headers, and rows of figures beneath.
Panel Across(const QString& caption, Twips at, const QStringList& headers, const char* image,
             const QVector<PanelRow>& rows, int captionWidth) {
  // Each header gets a picture, named from the image prefix.
  return {caption, at, headers, Names(image, int(headers.size())), rows, captionWidth};
}
// Five items down, each with its picture over its caption.
Panel Down(const QString& caption, Twips at, const QStringList& items, const char* image, const QStringList& headers,
           const QVector<QStringList>& columns, int captionWidth) {
  Panel p{caption, at, headers, {}, {}, captionWidth};
  const QStringList images = Names(image, int(items.size()));
  for (int i = 0; i < items.size(); ++i) {
    PanelRow row{items[i], images[i], {}};
    // A column shorter than the item list gives an empty label, because QStringList::value returns
    // an empty string past the end.
    for (const QStringList& column : columns) row.labels << column.value(i);
    p.rows.append(row);
  }
  return p;
}

Panel RawMaterialsAcross(Twips at) {
  return Across("原材料", at, kMaterials, "S原材料图像",
                {{"库存", "", Names("S原材料数量", 5)}, {"到货1期", "", kFirstPeriod}, {"到货2期", "", kSecondPeriod}},
                900);
}
Panel RawMaterialsDown(Twips at) {
  return Down("原材料", at, kMaterials, "S原材料图像", {"库存", "1期", "2期"},
              {Names("S原材料数量", 5), kFirstPeriod, kSecondPeriod}, 500);
}
// The expense categories in two rows of five, each cell with its caption.
Panel Expenses(Twips at) {
  Panel p{"本年费用", at, {}, {}, {}, 0};
  for (int r = 0; r < 2; ++r)
    p.rows.append({QString(), QString(), kExpenseLabelNames.mid(r * 5, 5), kExpenseNames.mid(r * 5, 5)});
  return p;
}
Panel IsoAcross(Twips at, int captionWidth) {
  return {"ISO认证",   at, {"9000", "14000"}, {"认证ISO9000", "认证ISO14000"}, {{"投资", "", Names("S认证数量", 2)}},
          captionWidth};
}
Panel Cash(Twips at) { return {"现金", at, {}, {}, {{QString(), QString(), {"S现金"}}}, 0}; }
Panel Equity(Twips at) { return {"权益", at, {}, {}, {{QString(), QString(), {"S权益"}}}, 0}; }

StepAreaPlace Area(const char* tag, Twips area, Twips frame, bool belowCover, int borderWidth = 5) {
  // Both shape flags start false and the border width defaults to 5; SquareArea and OvalArea set
  // their flag afterwards.
  return {QString::fromUtf8(tag), area, frame, false, false, borderWidth, belowCover};
}
StepAreaPlace SquareArea(const char* tag, Twips area, Twips frame, bool belowCover) {
  StepAreaPlace a = Area(tag, area, frame, belowCover);
  a.square = true;
  return a;
}
StepAreaPlace OvalArea(Twips area, Twips frame, bool belowCover) {
  // The oval is always tagged 财务报表 and drawn with a border of 4.
  StepAreaPlace a = Area("财务报表", area, frame, belowCover, 4);
  a.oval = true;
  return a;
}

// Net value under each line and the product picture beside or under it.
void PlaceLineFigures(BoardLayoutTable& t, bool pictureBeside) {
  for (size_t i = 0; i < t.lines.size(); ++i) {
    const Twips l = t.lines[i];
    // For example, a line at (4560, 2880) gets its net value at (4560, 4395), and a picture beside
    // it at (5550, 3180).
    t.netValues[i] = {l.left, l.top + 1515, 975, 285};
    t.products[i] =
        pictureBeside ? Twips{l.left + 990, l.top + 300, 450, 450} : Twips{l.left + 270, l.top + 1815, 435, 435};
  }
}

BoardLayoutTable Kx() {
  BoardLayoutTable t;
  t.layout = BoardLayout::Kx;
  t.formName = "godesk";
  t.caption = "动态盘面";
  t.width = 14985;
  t.height = 10410;
  // 生产管理 appears twice, with one rectangle for each part of the production area.
  t.areas = {Area("市场开拓", {3195, 15, 5880, 1020}, {3210, 30, 5880, 1020}, true),
             Area("相关认证", {9135, 15, 2250, 1035}, {9120, 15, 2250, 1035}, true),
             Area("厂房", {4065, 1665, 6600, 1005}, {4065, 1695, 6585, 975}, true),
             SquareArea("生产管理", {4050, 2625, 6585, 5025}, {4065, 2640, 6585, 4950}, true),
             SquareArea("生产管理", {4065, 7620, 3360, 2625}, {4065, 7575, 3360, 2685}, true),
             Area("产品研发", {7515, 7725, 3135, 2580}, {7500, 7725, 3150, 2625}, true),
             Area("广告业务", {11925, 2010, 930, 600}, {11970, 2040, 885, 525}, false, 4),
             Area("长期贷款", {11085, 3975, 1290, 2625}, {11085, 3945, 1275, 2685}, true),
             Area("短期贷款", {12390, 3930, 1260, 2640}, {12345, 3930, 1290, 2700}, true),
             Area("订单交货", {75, 7425, 3570, 2640}, {105, 7440, 3510, 2625}, true),
             Area("原料订单", {30, 2370, 2130, 4935}, {30, 2340, 2145, 4950}, true),
             OvalArea({11565, 90, 1470, 1575}, {11640, 210, 1275, 1440}, true)};
  t.mark = {11910, 555, 750, 750};
  t.picture1 = {-15, 0, 3225, 2310};
  t.taskGrid = {0, 15, 1440, 2265};
  t.command1 = {1500, 1470, 1605, 690};
  t.company = {1500, 90, 1605, 720};
  t.yearQuarter = {1560, 915, 1500, 360};
  t.year = {1770, 915, 300, 360};
  t.quarter = {2310, 915, 300, 360};
  t.label4 = {510, 1110, 1620, 1050};
  t.frame1 = {7590, 5310, 4950, 2445};
  t.choosers = {Twips{4350, 2220, 1665, 300}, Twips{7560, 2220, 1665, 300}};
  t.factoryMarks = {Twips{6075, 2220, 450, 300}, Twips{9285, 2220, 450, 300}};
  t.factoryPrices = {Twips{6555, 2220, 900, 300}, Twips{9765, 2220, 840, 300}};
  // Slots 0..5 form two columns of three rows inside bigFactoryBox, and slots 6..9 form two
  // columns of two rows inside smallFactoryBox; this split matches kSmallFactoryFirstSlot.
  t.lines = {Twips{4560, 2880, 975, 1500}, {6000, 2880, 975, 1500}, {4560, 5460, 975, 1500}, {6000, 5460, 975, 1500},
             {4560, 8100, 975, 1500},      {6000, 8100, 975, 1500}, {7770, 2880, 975, 1500}, {9240, 2880, 975, 1500},
             {7770, 5460, 975, 1500},      {9240, 5460, 975, 1500}};
  // Only Kx keeps these positions; Xq and Zv overwrite the net values and pictures afterwards.
  PlaceLineFigures(t, true);
  t.bigFactoryBox = {4230, 2700, 3120, 7500};
  t.smallFactoryBox = {7440, 2700, 3150, 4900};
  t.panels = {
      Across("市场开拓", {3300, 60, 5700, 930}, kMarkets, "S市场开拓图像", {{"投资", "", Names("S市场开拓数量", 5)}},
             600),
      IsoAcross({9210, 60, 2100, 930}, 500),
      Across("产品研发", {7590, 7800, 2985, 2430}, kProducts, "S产品研发图像",
             {{"投资", "", Names("S产品研发数量", 5)}}, 500),
      RawMaterialsDown({90, 2430, 2010, 4800}),
      Across("成品库", {150, 7500, 3420, 2490}, kProducts, "S产成品图像", {{"库存", "", Names("S产成品数量", 5)}}, 600),
      MoneyColumn("长期贷款", {11130, 4020, 1200, 2535}, kLoanYears, "S长贷", 450),
      MoneyColumn("短期贷款", {12435, 4020, 1170, 2535}, kQuartersFrom1, "S短贷", 450),
      MoneyColumn("高利贷", {13710, 4020, 1170, 2535}, kQuartersFrom1, "S高利贷", 450),
      MoneyRow("应收账款", {10800, 6780, 4080, 900}, kQuartersFrom0, "S应收账款"),
      MoneyRow("应付账款", {10800, 7740, 4080, 900}, kQuartersFrom0, "S应付账款"),
      Expenses({10800, 8700, 4080, 1260}),
      Cash({11730, 600, 1140, 660}),
      Equity({13170, 150, 1650, 900}),
      {"广告", {11955, 2040, 870, 540}, {}, {}, {}, 0},
  };
  // These are all the money-slot labels that react to a click in this layout.
  t.clickableLabels =
      Names("S短贷", 4) + Names("S高利贷", 4) + Names("S应收账款", 5) + Names("S应付账款", 5) + Names("S长贷", 5);
  return t;
}

BoardLayoutTable Xq() {
  BoardLayoutTable t;
  t.layout = BoardLayout::Xq;
  t.formName = "godeskXq";
  t.caption = "基本盘面模拟";
  t.width = 14730;
  t.height = 9930;  // the form's 9750 less its caption bar would cut the 交货 area (down to 9855) off
  t.areas = {Area("市场开拓", {13440, 1830, 825, 4170}, {13425, 1800, 825, 4215}, false),
             Area("相关认证", {13335, 6150, 1155, 1470}, {13365, 6165, 1095, 1455}, false),
             Area("厂房", {2070, 2835, 10260, 480}, {2070, 2850, 10230, 510}, false),
             SquareArea("生产管理", {1920, 3390, 10560, 2730}, {1890, 3390, 10575, 2700}, false),
             Area("订单交货", {12900, 9420, 1320, 360}, {12870, 9420, 1545, 435}, false, 4),
             Area("产品研发", {12480, 1605, 900, 5250}, {12465, 1605, 915, 5310}, false),
             Area("广告业务", {10500, 465, 930, 600}, {10515, 495, 885, 525}, false, 4),
             Area("长期贷款", {6390, 1650, 2880, 1185}, {6390, 1635, 2835, 1215}, false),
             Area("短期贷款", {6405, 720, 2880, 930}, {6375, 750, 2895, 900}, false),
             Area("订单交货", {7185, 6195, 5340, 2130}, {7170, 6195, 5370, 2115}, false),
             Area("原料订单", {1920, 7500, 5115, 2010}, {1950, 7545, 5100, 1980}, true),
             OvalArea({12525, 7680, 1470, 1575}, {12645, 7710, 1275, 1440}, true)};
  t.mark = {12915, 8055, 750, 750};
  t.picture1 = {15, 0, 1710, 4605};
  t.taskGrid = {0, 15, 1440, 2265};
  t.company = {330, 2565, 1020, 540};
  t.yearQuarter = {120, 3315, 1500, 360};
  t.year = {330, 3315, 300, 360};
  t.quarter = {870, 3315, 300, 360};
  t.command1 = {45, 3780, 1605, 690};
  t.label4 = {30, 150, 1770, 960};
  t.frame1 = {5610, 3810, 4995, 2490};
  t.choosers = {Twips{5310, 2970, 1665, 300}, Twips{9540, 2970, 1665, 300}};
  t.factoryMarks = {Twips{7050, 2970, 420, 300}, Twips{11280, 2970, 420, 300}};
  t.factoryPrices = {Twips{7500, 2970, 900, 300}, Twips{11730, 2970, 570, 300}};
  // All ten slots share one row, 1050 twips apart; slot 9 starts at 1980 + 9 × 1050 = 11430.
  for (int i = 0; i < 10; ++i) t.lines[size_t(i)] = {1980 + 1050 * i, 3510, 975, 1500};
  PlaceLineFigures(t, false);
  // This overwrites PlaceLineFigures: the net value and the picture now sit side by side at one
  // height, with the picture 540 twips to the right.
  for (int i = 0; i < 10; ++i) t.products[size_t(i)] = {t.lines[size_t(i)].left + 540, 5040, 420, 420};
  for (int i = 0; i < 10; ++i) t.netValues[size_t(i)] = {t.lines[size_t(i)].left, 5040, 525, 420};
  t.bigFactoryBox = {1935, 3375, 6360, 2700};
  t.smallFactoryBox = {8475, 3375, 4050, 2700};
  t.panels = {
      Down("市场", {13470, 1860, 765, 4110}, kMarkets, "S市场开拓图像", {}, {Names("S市场开拓数量", 5)}, 390),
      Down("研发", {12510, 1635, 840, 5190}, kProducts, "S产品研发图像", {}, {Names("S产品研发数量", 5)}, 390),
      {"ISO",
       {13365, 6180, 1095, 1410},
       {},
       {},
       {{"9K", "认证ISO9000", {"S认证数量(0)"}}, {"14K", "认证ISO14000", {"S认证数量(1)"}}},
       480},
      MoneyRow("短期贷款", {6435, 750, 2820, 870}, kQuartersFrom1, "S短贷"),
      MoneyRow("长期贷款", {6420, 1680, 2820, 1125}, kLoanYears, "S长贷"),
      MoneyRow("高利贷", {4140, 750, 2160, 870}, kQuartersFrom1, "S高利贷"),
      MoneyRow("应收账款", {1920, 1680, 2160, 1125}, kQuartersFrom0, "S应收账款"),
      MoneyRow("应付账款", {4140, 1680, 2160, 1125}, kQuartersFrom0, "S应付账款"),
      Cash({1920, 750, 2160, 870}),
      Across("成品库", {7215, 6225, 5280, 2070}, kProducts, "S产成品图像",
             {{"库存", "", Names("S产成品数量", 5)}, {"订单", "", Names("S订单数量", 5)}}, 600),
      RawMaterialsAcross({1950, 7530, 5055, 1950}),
      Expenses({1920, 6180, 5160, 1260}),
      Equity({60, 4680, 1650, 900}),
      {"广告", {10530, 495, 870, 540}, {}, {}, {}, 0},
      {"交货", {12915, 9435, 1290, 330}, {}, {}, {}, 0},
  };
  // Unlike Kx, the open-order figures can be clicked as well.
  t.clickableLabels = Names("S短贷", 4) + Names("S高利贷", 4) + Names("S应收账款", 5) + Names("S应付账款", 5) +
                      Names("S长贷", 5) + Names("S订单数量", 5);
  return t;
}

BoardLayoutTable Zv() {
  BoardLayoutTable t;
  t.layout = BoardLayout::Zv;
  t.formName = "godeskZv";
  t.caption = "动态盘面";
  t.width = 14985;
  t.height = 10410;
  t.areas = {Area("市场开拓", {11865, 555, 3090, 1215}, {11850, 555, 3120, 1215}, false),
             Area("相关认证", {9915, 555, 1890, 1215}, {9900, 555, 1890, 1215}, false),
             Area("厂房", {6150, 2820, 6600, 855}, {6150, 2820, 6600, 855}, true),
             Area("生产管理", {6165, 3630, 6600, 4365}, {6165, 3630, 6600, 4380}, false),
             Area("订单交货", {6900, 8250, 1650, 960}, {6900, 8250, 1665, 975}, false, 4),
             Area("产品研发", {7560, 555, 2355, 1215}, {7590, 555, 2400, 1215}, true),
             Area("广告业务", {6300, 900, 600, 870}, {6300, 900, 615, 855}, false, 4),
             Area("长期贷款", {3990, 9330, 2580, 915}, {4005, 9330, 2580, 915}, true),
             Area("短期贷款", {6645, 9345, 2100, 915}, {6645, 9330, 2100, 915}, true),
             Area("订单交货", {11250, 8280, 1830, 960}, {11235, 8280, 1830, 945}, false),
             Area("原料订单", {4170, 7920, 2520, 1335}, {4170, 7920, 2535, 1320}, true),
             OvalArea({13575, 2880, 1440, 1425}, {13650, 3060, 1275, 1290}, false)};
  t.mark = {13920, 3345, 750, 750};
  // Zv has no task panel; its task grid is a single strip across the top.
  t.taskPanel = false;
  t.taskGrid = {5550, 150, 9420, 255};
  t.command1 = {4080, 60, 1425, 450};
  t.company = {195, 60, 810, 450};
  t.yearQuarter = {1050, 180, 1500, 300};
  t.year = {1260, 150, 300, 330};
  t.quarter = {1800, 150, 300, 330};
  t.choosers = {Twips{7170, 3180, 1665, 300}, Twips{9750, 3180, 1665, 300}};
  t.factoryMarks = {Twips{8880, 3180, 420, 300}, Twips{11460, 3180, 420, 300}};
  t.factoryPrices = {Twips{9300, 3180, 420, 300}, Twips{11880, 3180, 840, 300}};
  const int columns[] = {6450, 7620, 8790, 6450, 7620, 8790, 10350, 11520, 10350, 11520};
  // Slots 0..2 and 6..7 sit on the upper row at 3720, and 3..5 and 8..9 on the lower row at 5850;
  // slot 4, for example, is at (7620, 5850).
  for (int i = 0; i < 10; ++i) t.lines[size_t(i)] = {columns[i], i < 3 || i == 6 || i == 7 ? 3720 : 5850, 975, 1500};
  PlaceLineFigures(t, false);
  for (int i = 0; i < 10; ++i) {
    const Twips l = t.lines[size_t(i)];
    // Net value and product picture are placed side by side under each line, replacing what
    // PlaceLineFigures set.
    t.netValues[size_t(i)] = {l.left, l.top + 1515, 525, 420};
    t.products[size_t(i)] = {l.left + 540, l.top + 1515, 420, 420};
  }
  t.bigFactoryBox = {6195, 3660, 3720, 4320};
  t.smallFactoryBox = {10095, 3660, 2640, 4320};
  Panel balance{"资产负债", {150, 1290, 3750, 6240}, {}, {}, {}, 2100};
  const std::pair<const char*, const char*> items[] = {
      {"现金", "S现金1"},        {"应收款", "S应收款"},         {"原料", "S原料"},         {"在制品", "S在制品"},
      {"成品", "S成品"},         {"土地和建筑", "S土地和建筑"}, {"机器设备", "S机器设备"}, {"在建工程", "S在建工程"},
      {"长期贷款", "S长期贷款"}, {"短期贷款", "S短期贷款"},     {"应交税费", "S应交税费"}, {"股东资本", "S股东资本"},
      {"利润留存", "S利润留存"}, {"年度净利", "S年度净利"},     {"其他收支", "S其他收支"}};
  // Each item becomes one row with its caption in the 2100-twip caption column and a single cell.
  for (const auto& [caption, label] : items) balance.rows.append({caption, QString(), {label}});
  t.panels = {
      Across("市场开拓", {11910, 600, 3000, 1125}, kMarkets, "S市场开拓图像", {{"投资", "", Names("S市场开拓数量", 5)}},
             450),
      IsoAcross({9960, 600, 1800, 1125}, 450),
      Across("产品研发", {7605, 600, 2265, 1125}, kProducts, "S产品研发图像", {{"投资", "", Names("S产品研发数量", 5)}},
             390),
      balance,
      Expenses({150, 7650, 3750, 1260}),
      MoneyRow("长期贷款", {4035, 9375, 2490, 825}, kLoanYears, "S长贷"),
      MoneyRow("短期贷款", {6690, 9390, 2010, 825}, kQuartersFrom1, "S短贷"),
      MoneyRow("高利贷", {4035, 6600, 2040, 825}, kQuartersFrom1, "S高利贷"),
      MoneyRow("应收账款", {8820, 8280, 2340, 900}, kQuartersFrom0, "S应收账款"),
      MoneyRow("应付账款", {8820, 9315, 2340, 900}, kQuartersFrom0, "S应付账款"),
      Across("成品库", {11280, 8310, 1770, 900}, kProducts, "S产成品图像", {{QString(), "", Names("S产成品数量", 5)}},
             0),
      RawMaterialsAcross({4200, 7950, 2460, 1275}),
      Cash({13710, 3240, 1170, 660}),
      {"广告", {6315, 930, 570, 810}, {}, {}, {}, 0},
      {"订单会", {6930, 8280, 1590, 900}, {}, {}, {}, 0},
  };
  return t;
}

constexpr int kBandTwips = 255;
constexpr int kHeaderTwips = 255;

}  // namespace

PanelGeometry GeometryOf(const Panel& panel) {
  PanelGeometry g;
  const QRect all = platform::TwipsRect(panel.place.left, panel.place.top, panel.place.width, panel.place.height);
  // A panel without a caption gets no band, and one without headers gets no header row, so the
  // rows start higher.
  const int band = panel.caption.isEmpty() ? 0 : platform::TwipsToPixels(kBandTwips);
  g.band = QRect(all.left(), all.top(), all.width(), band);
  const int header = panel.headers.isEmpty() ? 0 : platform::TwipsToPixels(kHeaderTwips);
  const int captionWidth = platform::TwipsToPixels(panel.captionWidth);
  int columns = int(panel.headers.size());
  // The column count is the larger of the header count and the widest row, so every row shares one
  // column grid.
  for (const PanelRow& row : panel.rows) columns = std::max(columns, int(row.labels.size()));
  // With no columns, only the band is returned.
  if (columns == 0) return g;
  const int left = all.left() + captionWidth + 2;
  const int width = all.right() - left - 1;
  const int top = all.top() + band + header + 2;
  const int rows = int(panel.rows.size());
  // Rows share the remaining height by integer division, and any leftover pixels stay unused below
  // the last row.
  const int rowHeight = rows ? (all.bottom() - top - 1) / rows : 0;
  const auto column = [&](int c, int y, int h) {
    // Edges are computed proportionally rather than by adding up a width, so rounding never builds
    // up: width 301 over 3 columns gives edges 0, 100, 200 and 301. Each cell is then inset by 1
    // pixel on both sides.
    const int x0 = left + width * c / columns, x1 = left + width * (c + 1) / columns;
    return QRect(x0 + 1, y, x1 - x0 - 2, h);
  };
  for (int c = 0; c < panel.headers.size(); ++c) {
    const QRect r = column(c, all.top() + band + 1, header);
    g.headers.append({panel.headers[c], r});
    // A header picture is added only where a name is given, and it shares the header's rectangle.
    if (!panel.headerImages.value(c).isEmpty()) g.headerImages.append({panel.headerImages[c], r});
  }
  for (int r = 0; r < rows; ++r) {
    const PanelRow& row = panel.rows[r];
    const int y = top + r * rowHeight;
    const QRect captionCell(all.left() + 2, y + 1, captionWidth - 2, rowHeight - 2);
    if (captionWidth > 0) g.rowCaptions.append({row.caption, captionCell});
    // A row picture shares the caption cell, even when the caption column is 0 wide.
    if (!row.image.isEmpty()) g.rowImages.append({row.image, captionCell});
    for (int c = 0; c < row.labels.size(); ++c) {
      QRect cell = column(c, y + 1, rowHeight - 2);
      if (!row.cellCaptions.isEmpty()) {
        const QRect upper(cell.left(), cell.top(), cell.width(), cell.height() / 2);
        g.cellCaptions.append({row.cellCaptions.value(c), upper});
        // For example, a cell 40 pixels high puts its caption in the top 20 pixels, and the figure
        // starts 20 pixels lower.
        cell.setTop(upper.bottom() + 1);
      }
      g.cells.append({row.labels[c], cell});
    }
  }
  return g;
}

const BoardLayoutTable& LayoutTable(BoardLayout layout) {
  // The static array is built once, on the first call; tables are indexed by the enum's numeric
  // value, so the order Kx, Xq, Zv has to follow that enum.
  static const std::array<BoardLayoutTable, 3> tables{Kx(), Xq(), Zv()};
  return tables[size_t(layout)];
}

bool LayoutOfForm(const QString& form, BoardLayout* layout) {
  // An unknown form name leaves *layout unchanged and returns false.
  for (BoardLayout l : {BoardLayout::Kx, BoardLayout::Xq, BoardLayout::Zv}) {
    if (LayoutTable(l).formName == form) {
      *layout = l;
      return true;
    }
  }
  return false;
}

}  // namespace board
