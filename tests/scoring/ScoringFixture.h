#pragma once
// A fresh game database with a program's context on it and helpers that write the few rows the
// scores and analyses read: companies, statements, orders, advertising, holdings and penalties.
#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>
#include <ostream>

#include "common/Numbers.h"
#include "rules/ScoreRules.h"
#include "tests/support/GameDb.h"

// Readable texts in test output.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace testsupport {

class ScoringTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    setCompanies(6, 6);
    ctx.MarketLeaderSetting = QStringLiteral("有");
    db().execute(QStringLiteral("update 系统参数 set 年度业务点 = '1'"));
  }

  // n companies U1..Un named 公司1.., each with its flag row (财务标志 "0"), over `years` years.
  void setCompanies(int n, int years) {
    ctx.CompanyCount = static_cast<int16_t>(n);
    ctx.OperatingYears = QString::number(years);
    db().execute(QStringLiteral("delete from 公司信息 where 公司 <> 'S1'"));
    db().execute(QStringLiteral("delete from 公司业务标志信息"));
    for (int i = 1; i <= n; ++i) {
      const QString code = QStringLiteral("U%1").arg(i);
      db().execute(QStringLiteral("insert into 公司信息 (公司, 公司名称, 公司名) values (?, ?, ?)"),
                   {code, code, QStringLiteral("公司%1").arg(i)});
      db().execute(QStringLiteral("insert into 公司业务标志信息 (公司名称, 财务标志) values (?, '0')"), {code});
    }
  }
  // Statement rows: the items from position 2 on, as texts or numbers.
  void income(const QString& company, int year, const QVariantList& items) {
    statement("T利润表", company, year, items, 12);
  }
  void expense(const QString& company, int year, const QVariantList& items) {
    statement("T综合费用明细表", company, year, items, 10);
  }
  void balance(const QString& company, int year, const QVariantList& items) {
    statement("T资产负债表", company, year, items, 16);
  }
  void statement(const char* table, const QString& company, int year, QVariantList items, int count) {
    while (items.size() < count) items << QString();
    QVariantList row{company, QString::number(year)};
    for (const QVariant& v : items) row << v.toString();
    db().insertRow(QString::fromUtf8(table), row);
  }
  void order(const QString& company, int year, const QString& market, double total) {
    db().execute(QStringLiteral("insert into 市场订单 (订单号, 产品, 数量, 单价, 总额, 市场, 年度, 选择公司) "
                                "values (?, 'P1', 1, ?, ?, ?, ?, ?)"),
                 {QStringLiteral("O%1").arg(++orders_), total, total, market, QString::number(year), company});
  }
  void advertising(const QString& company, int year, const QString& market, const QVariantList& p1ToIso14000) {
    QVariantList row{market};
    row << p1ToIso14000 << company << QString::number(year);
    db().insertRow(QStringLiteral("广告费"), row);
  }
  void penalty(const QString& company, const QString& item, double points) {
    db().execute(QStringLiteral("insert into 记录罚分 (公司, 年度, 超时项目, 分数, count) values (?, '1', ?, ?, 1)"),
                 {company, item, points});
  }
  void saveGrab(QWidget& window, const QString& name) {
    EXPECT_TRUE(window.grab().save(QDir(ArtifactFolder()).filePath(name + QStringLiteral(".png"))));
  }

  int orders_ = 0;
};

}  // namespace testsupport
