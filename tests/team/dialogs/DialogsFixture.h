#pragma once
// The team dialogs on a fresh standard game: U1 (cash 50, P1 and 本地 from the opening position) as
// the logged-in company, the managers' bubbles recorded, readers of the rows the dialogs write, and
// a company after one played year for the pictures of the windows.
#include <QDir>
#include <QWidget>

#include "tests/engine/OpsBookingsFixture.h"

namespace dialogstest {

using common::TextRow;
using common::TextRows;

class DialogsTest : public testsupport::OpsBookingsTest {
 protected:
  // 当前窗体, 数量, 摘要 of U1's operation records.
  TextRows Operations() {
    return db().query("select 当前窗体, 数量, 摘要 from 记录操作 where 公司 = 'U1' order by 序号");
  }
  // What a refused action must leave as it was: cash, stocks, journal, other income/expense, records.
  QStringList Footprint() {
    QStringList rows;
    for (const char* sql :
         {"select 现金 from 记录现金 where 公司 = 'U1'",
          "select R1库存 || ',' || R2库存 || ',' || R5库存 from 记录原材料 where 公司 = 'U1'",
          "select P1库存 || ',' || P2库存 from 记录产成品 where 公司 = 'U1'", "select count(*) from 日志",
          "select count(*) from 记录其他收支", "select count(*) from 记录操作", "select count(*) from 项目开发",
          "select count(*) from 记录厂房", "select count(*) from 原材料业务"})
      rows << db().scalar(sql);
    return rows;
  }
  void Factory(int number, const QString& type, const QString& way) {
    db().insertRow("记录厂房", {"U1", number, type, "在用", way});
  }
  void Slot(int factory, int line, const QString& state, const QString& flag = "Y", double value = 0) {
    db().insertRow("生产线记录", {"U1", line, state, value, flag, 0, QString::number(factory)});
  }
  void Order(const QString& number, const QString& product, double quantity, double total, const QString& term,
             const QString& window, const QString& year) {
    db().insertRow("市场订单", {number, product, quantity, total / quantity, total, term, window, "本地", year, "U1",
                                "", "", "", "", ""});
  }
  void Invested(const QString& kind, const QString& item, const QString& time) {
    db().insertRow("项目开发", {"U1", kind, item, time, time, "0"});
  }
  void SetStock(const QString& column, double units) {
    const QString table = column.startsWith('R') ? "记录原材料" : "记录产成品";
    db().execute(QStringLiteral("update %1 set %2库存 = ? where 公司 = 'U1'").arg(table, column), {units});
  }
  void Grab(QWidget& window, const QString& name) {
    window.show();
    const QString path = QDir(testsupport::ArtifactFolder()).filePath(name + ".png");
    EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
  }

  // U1 at the start of year 2: a bought big factory with lines producing, being built, idle and
  // free, a rented small factory with a line in changeover, investments of year 1, stock, raw
  // orders and two orders of year 2 still to deliver.
  void PlayedYear() {
    UseCompany("U1", "5", "生产管理1X");
    SetCash(60);
    Factory(1, "大厂房", "购买");
    Factory(2, "小厂房", "租用");
    const char* big[6] = {"112", "212", "318", "911", "910", "910"};
    for (int k = 0; k < 6; ++k) Slot(1, k + 1, big[k], k == 1 ? "N" : "Y", k < 2 ? 10 : 0);
    const char* small[4] = {"219", "910", "910", "910"};
    for (int k = 0; k < 4; ++k) Slot(2, k + 1, small[k]);
    for (const char* t : {"1", "2"}) Invested("产品研发", "P2", t);
    Invested("市场研发", "区域", "1");
    Invested("市场研发", "国内", "4");
    Invested("ISO认证", "ISO9000", "4");
    db().execute("update 记录研发 set 区域市场 = '1', ISO14000 = '1' where 公司 = 'U1'");
    SetStock("R1", 3);
    SetStock("R2", 2);
    SetStock("P1", 4);
    db().insertRow("原材料业务", {"U1", "R1", "2", "4", 5, "0", "现金"});
    db().insertRow("原材料业务", {"U1", "R3", "1", "4", 6, "0", "现金"});
    db().insertRow("原材料业务", {"U1", "R2", "1", "2", 3, "1", "现金"});
    Order("2LP10106", "P1", 2, 11, "2", "", "2");
    Order("2RP20306", "P1", 3, 17, "1", "2", "2");
  }
};

}  // namespace dialogstest
