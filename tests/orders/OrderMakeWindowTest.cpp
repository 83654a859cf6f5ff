// The generator window: its defaults, the 全年 field, refusals, a run with a seeded source and a
// second click during a run.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "common/Numbers.h"
#include "orders/DefaultMarket.h"
#include "orders/OrderMake.h"
#include "orders/ui/OrderMake.h"
#include "tests/orders/OrdersFixture.h"

using namespace orders;

namespace {

class OrderMakeWindowTest : public testsupport::OrdersTest {};
MERIDEX_ON_BACKENDS(OrderMakeWindowTest);

// The 量差 list offers only what the generator can split for the class: a big class on the shipped
// forecast gets no "0.5", and every entry it gets generates.
TEST_P(OrderMakeWindowTest, TheSpreadListOffersOnlyWhatGenerates) {
  QFile file(QStringLiteral(MERIDEX_DATA_DIR "/orders/default-forecast.tsv"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QVector<DefaultForecastRow> shares = ParseDefaultForecast(QString::fromUtf8(file.readAll()));
  ctx.CompanyCount = 24;
  for (const DefaultForecastRow& r : shares)
    forecast(QString::number(r.year), r.letter, r.product,
             common::FormatNumber(common::RoundHalfEven(r.perCompany * 24)), r.price);
  OrderMake window(ctx);
  QStringList offered;
  for (int i = 0; i < window.Combo1->count(); ++i) offered << window.Combo1->itemText(i);
  EXPECT_FALSE(offered.contains("0.5")) << offered.join(' ').toStdString();
  EXPECT_EQ(window.Combo1->currentText(), "2");
  for (const QString& spread : offered) {
    GeneratorSettings s;
    s.quantitySpread = spread;
    auto source = SeededSource(5);
    EXPECT_EQ(GenerateOrders(db(), 24, s, *source), kGenerated) << spread.toStdString();
  }
}

TEST_P(OrderMakeWindowTest, DefaultsRefusalsAndRun) {
  ctx.CompanyCount = 6;
  forecast("1", "L", "P1", "30", "5.0");
  forecast("2", "R", "P2", "12", "7.0");
  order("9LP10106", "P1", 1, 5, 5, "1", "", "本地", "9");
  OrderMake window(ctx);
  EXPECT_EQ(window.windowTitle(), "订单生成器");
  EXPECT_EQ(window.Command1->text(), "自动生单 ");
  EXPECT_EQ(window.Text1[6]->text(), "100");
  EXPECT_EQ(window.Text2[4]->text(), "20");
  EXPECT_EQ(window.Text3[8]->text(), "80");
  EXPECT_TRUE(window.Check1->isChecked());
  EXPECT_EQ(window.Combo1->currentText(), "2");
  EXPECT_EQ(window.Combo2->currentText(), "0.2");
  EXPECT_TRUE(window.grab().save(QDir(testsupport::ArtifactFolder()).filePath("OrderMake.png")));

  window.Text1[0]->setText("30");
  window.TextLostFocus();
  EXPECT_EQ(window.Text1[6]->text(), "70");
  window.Text1[4]->setText("75");
  window.TextLostFocus();
  EXPECT_EQ(window.Text1[6]->text(), "-5");
  window.Command1_Click();
  EXPECT_EQ(messages.texts(), QStringList{kDeliveryOver100});
  window.Text1[4]->setText("0");
  window.Text2[4]->setText("19");
  window.Command1_Click();
  EXPECT_EQ(messages.last(), kTermsNot100);
  EXPECT_EQ(rows("select 订单号 from 市场订单"), common::TextRows{{"9LP10106"}});

  // A run; a click while it runs starts nothing.
  window.Text2[4]->setText("20");
  int sources = 0;
  window.makeSource = [&] {
    ++sources;
    window.Command1_Click();
    return SeededSource(3);
  };
  messages.clear();
  window.Command1_Click();
  EXPECT_EQ(sources, 1);
  EXPECT_EQ(messages.texts(), QStringList{kGenerated});
  EXPECT_EQ(window.Label1->text(), "第2年区域市场P2产品");
  EXPECT_EQ(window.ProgressBar1->value(), 2);
  EXPECT_TRUE(window.Command1->isEnabled());
  EXPECT_EQ(rows("select sum(数量) from 市场订单"), common::TextRows{{"42"}});
  EXPECT_EQ(rows("select count(*) from 市场订单 where 条件1 = '1'").value(0).value(0).toInt() > 0, true);
  EXPECT_TRUE(window.grab().save(QDir(testsupport::ArtifactFolder()).filePath("OrderMake-done.png")));
}

}  // namespace
