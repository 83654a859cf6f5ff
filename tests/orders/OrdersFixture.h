#pragma once
// A fresh game database for the market-order tests, with helpers to put orders, auction orders and
// forecast rows on the table and read tables back.
#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>
#include <ostream>

#include "tests/support/GameDb.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace testsupport {

class OrdersTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    for (const char* table : {"市场订单", "竞拍订单", "市场预测", "违约情况", "T资产负债表"})
      db().execute(QStringLiteral("delete from ") + QString::fromUtf8(table));
  }

  // A market order of the 15 columns; the price goes in as a number.
  void order(const QString& number, const QString& product, int quantity, double price, int total, const QString& term,
             const QString& window, const QString& market, const QString& year, const QString& company = {},
             const QString& delivered = {}, const QString& paid = {}, const QString& iso9 = {},
             const QString& iso14 = {}) {
    const auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };  // never NULL
    db().insertRow(QStringLiteral("市场订单"),
                   {number, product, quantity, price, total, term, window, market, year, text(company), text(delivered),
                    QStringLiteral(""), text(paid), text(iso9), text(iso14)});
  }
  void auction(const QString& number, const QString& market, const QString& product, int quantity,
               const QString& year) {
    db().insertRow(QStringLiteral("竞拍订单"),
                   {number, market, product, quantity, "1", "", "", "", 0, "", 0, year, ""});
  }
  void forecast(const QString& year, const QString& letter, const QString& product, const QString& quantity,
                const QString& price) {
    db().insertRow(QStringLiteral("市场预测"), {year, letter, product, quantity, price});
  }
  // A balance sheet row of a company and year (the year counts as played).
  void balanceSheet(const QString& company, const QString& year) {
    QVariantList row(db().columnNames(QStringLiteral("select * from T资产负债表")).size(), QString());
    row[0] = company;
    row[1] = year;
    db().insertRow(QStringLiteral("T资产负债表"), row);
  }
  void defaulted(const QString& company, const QString& market, const QString& year, const QString& number) {
    db().insertRow(QStringLiteral("违约情况"), {company, market, year, number, "10", "2"});
  }

  common::TextRows rows(const QString& sql, const QVariantList& params = {}) { return db().query(sql, params); }
  // Saves a picture of the window among the test run's artifacts.
  static void grab(QWidget& window, const char* name) {
    EXPECT_TRUE(window.grab().save(QDir(ArtifactFolder()).filePath(QString::fromLatin1(name))));
  }
  // All three tables, in a stable order, for "nothing changed" checks.
  common::TextRows market() {
    common::TextRows all;
    for (const char* sql : {"select * from 市场订单 order by 订单号", "select * from 竞拍订单 order by 订单号",
                            "select * from 市场预测 order by 年度, 市场, 产品"})
      all += rows(QString::fromUtf8(sql));
    return all;
  }
};

}  // namespace testsupport
