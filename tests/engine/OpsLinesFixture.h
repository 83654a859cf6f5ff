#pragma once
// A company with production lines for the tests of the line operations and settlements.
#include <gtest/gtest.h>

#include "engine/OpsLines.h"
#include "tests/engine/EngineFixture.h"

namespace testsupport {

using common::TextRow;
using common::TextRows;

// U1 with a bought big factory 1 at the production step of a quarter, on the standard line graph
// (手工 1 build period, 3 batch periods; 半自动 2 / 2 with changeover fee 1; 全自动 4 / 1 with
// changeover fee 2, instalment 4; 柔性 4 / 1).
class LinesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    db().insertRow("记录厂房", {"U1", 1, "大厂房", "在用", "购买"});
    At("1");
  }
  void At(const QString& time) {
    UseCompany("U1", time, "生产管理" + QString::number((time.toInt() - 1) % 4 + 1) + "X");
  }
  void Slot(int line, const QString& state, double value = 0, double builtAt = 0, const QString& flag = "Y") {
    db().insertRow("生产线记录", {"U1", line, state, value, flag, builtAt, "1"});
  }
  // 生产线状态, 净值, 标识, 建成时间 of a slot of factory 1.
  TextRow SlotOf(int line) {
    return db()
        .query(
            "select 生产线状态, 净值, 标识, 建成时间 from 生产线记录 where 公司 = 'U1' and 厂房编号 = '1' "
            "and 生产线编号 = ?",
            {line})
        .value(0);
  }
  void SetStocks(const QVariantList& raw, const QVariantList& products) {
    db().execute("update 记录原材料 set R1库存 = ?, R2库存 = ?, R3库存 = ?, R4库存 = ?, R5库存 = ? where 公司 = 'U1'",
                 raw);
    db().execute("update 记录产成品 set P1库存 = ?, P2库存 = ?, P3库存 = ?, P4库存 = ?, P5库存 = ? where 公司 = 'U1'",
                 products);
  }
  TextRow Stocks() {
    return db()
        .query(
            "select R1库存, R2库存, R3库存, R4库存, R5库存, P1库存, P2库存, P3库存, P4库存, P5库存 "
            "from 记录原材料 r join 记录产成品 p on p.公司 = r.公司 where r.公司 = 'U1'")
        .value(0);
  }
  TextRows Journal() {
    return db().query(
        "select 业务类型, 数量, 业务代号, 收付类型, 摘要, TA, TB, TC, TD, TE, TF from 日志 order by 序号");
  }
  QStringList JournalTypes() {
    QStringList types;
    for (const TextRow& row : Journal()) types << row[0];
    return types;
  }
  TextRows Expenses() {
    return db().query("select 费用类型, 费用数量, 支出项目, 当前业务 from 记录费用 order by 序号");
  }
  QString Advance(const QString& argument) { return engine::AdvanceProductionLines(engine, argument); }
};

}  // namespace testsupport
