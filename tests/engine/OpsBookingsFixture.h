#pragma once
// The engine fixture for the tests of loans, settlements, development, raw materials and factories:
// the team context's message routine also records the managers' bubbles, and a few readers of
// the rows those operations book.
#include <QStringList>

#include "common/Database.h"
#include "engine/OpsManagerBubble.h"
#include "tests/engine/EngineFixture.h"

namespace testsupport {

class BubbleMessages : public platform::ScriptedMessages, public engine::ManagerBubbles {
 public:
  void showManagerBubble(const QString& department, const QString& text) override {
    bubbles << department + QStringLiteral("|") + text;
  }
  QStringList bubbles;  // "财务|购买原材料花费5W"
};

class OpsBookingsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    ctx.messages = &bubbleMessages;
    ctx.FactoryLimit = QStringLiteral("4");
  }

  // The company's journal rows from 业务类型 to TF, in booking order.
  common::TextRows Journal(const QString& company = QStringLiteral("U1")) {
    return db().query(
        QStringLiteral("select 业务类型, 数量, 业务代号, 收付类型, 摘要, TA, TB, TC, TD, TE, TF from 日志 "
                       "where 公司 = ? order by 序号"),
        {company});
  }
  // The company's expense rows: 年度, 季度, 费用类型, 费用数量, 支出项目, 登记时间.
  common::TextRows Expenses(const QString& company = QStringLiteral("U1")) {
    return db().query(QStringLiteral("select 年度, 季度, 费用类型, 费用数量, 支出项目, 登记时间 from 记录费用 "
                                     "where 公司 = ? order by 序号"),
                      {company});
  }
  QString Count(const QString& table) { return db().scalar(QStringLiteral("select count(*) from ") + table); }
  void SetCash(double cash, const QString& company = QStringLiteral("U1")) {
    db().execute(QStringLiteral("update 记录现金 set 现金 = ? where 公司 = ?"), {cash, company});
  }
  void SetRounding(const QString& column, const QString& rule) {
    // column is one of the fixed 规则库_取整 names the tests pass.
    db().execute(QStringLiteral("update 规则库_取整 set %1 = ?").arg(column), {rule});
  }
  // A submitted balance sheet of the year with these equity items and tax (every other item "0").
  void AddBalanceSheet(const QString& company, int year, const QString& capital, const QString& retained,
                       const QString& netProfit, const QString& tax = QStringLiteral("0")) {
    QVariantList row{company, QString::number(year)};
    for (int k = 0; k < 11; ++k) row << QStringLiteral("0");  // 现金 .. 应付账款
    row << tax << QStringLiteral("0") << capital << retained << netProfit;
    db().insertRow(QStringLiteral("T资产负债表"), row);
  }

  BubbleMessages bubbleMessages;
};

}  // namespace testsupport
