// The generator window: its defaults, the 全年 field, refusals, a run with a seeded source, a
// second click during a run, and the question before won orders are replaced.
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
#include "tests/support/MessagePicture.h"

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

// A run in a game where companies have won orders asks first, naming them, with No as the default;
// No keeps every order, and so does a share field holding a letter. An order won while the question
// is open is not deleted unasked.
TEST_P(OrderMakeWindowTest, WonOrdersGoOnlyAfterTheInstructorSaysYes) {
  ctx.CompanyCount = 6;
  forecast("1", "L", "P1", "30", "5.0");
  order("1LP10106", "P1", 5, 5, 25, "1", "", "本地", "1", "U1");
  order("1LP10206", "P1", 5, 5, 25, "1", "", "本地", "1", "U2");
  order("2LP10106", "P1", 5, 5, 25, "1", "", "本地", "2", "U1");
  order("2LP10206", "P1", 5, 5, 25, "1", "", "本地", "2");
  const common::TextRows before = market();
  OrderMake window(ctx);
  window.makeSource = [] { return SeededSource(3); };
  const QString question =
      "企业已经取得的订单共3张（第1年2张、第2年1张）将被全部删除。\n确定要重新生成全部市场订单吗？";

  messages.answers = {false};
  window.Command1_Click();
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_EQ(messages.shown[0].text, question);
  EXPECT_TRUE(messages.shown[0].defaultNo);
  EXPECT_EQ(market(), before);
  EXPECT_EQ(window.Label1->text(), "");  // no forecast row was worked on
  EXPECT_TRUE(testsupport::WindowWithMessage(window, messages.shown[0])
                  .save(QDir(testsupport::ArtifactFolder()).filePath("OrderMake-won-orders.png")));

  window.Text3[4]->setText("2O");  // a letter O for the zero
  messages.clear();
  window.Command1_Click();
  EXPECT_EQ(messages.texts(), QStringList{"5年质量认证的百分比必须是整数，请修改"});
  EXPECT_TRUE(testsupport::WindowWithMessage(window, messages.last())
                  .save(QDir(testsupport::ArtifactFolder()).filePath("OrderMake-share-refused.png")));
  EXPECT_EQ(market(), before);
  window.Text3[4]->setText("20");

  // U3 wins the free order from its own program while the question is open: Yes replaces nothing.
  const std::unique_ptr<common::Database> team = game().connect();
  bool won = false;
  messages.whileAsked = [&] {
    if (won) return;
    won = true;
    team->execute("update 市场订单 set 选择公司 = 'U3' where 订单号 = '2LP10206'");
  };
  messages.answers = {true};
  messages.clear();
  window.Command1_Click();
  EXPECT_EQ(messages.texts(), (QStringList{question, kWonOrdersChanged}));
  EXPECT_EQ(rows("select count(*) from 市场订单 where 选择公司 <> ''"), common::TextRows{{"4"}});

  messages.answers = {true};
  messages.clear();
  window.Command1_Click();
  EXPECT_EQ(messages.texts(),
            (QStringList{"企业已经取得的订单共4张（第1年2张、第2年2张）将被全部删除。\n确定要重新生成全部市场订单吗？",
                         kGenerated}));
  EXPECT_EQ(rows("select count(*) from 市场订单 where 选择公司 <> ''"), common::TextRows{{"0"}});
  EXPECT_EQ(rows("select sum(数量) from 市场订单"), common::TextRows{{"30"}});
}

}  // namespace
