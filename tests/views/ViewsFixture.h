#pragma once
// A game database with the instructor's context on it (six companies, six years, the rule book
// loaded) and small helpers to store the rows the company views read.
#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"
#include "tests/support/GameDb.h"

namespace viewstest {

class ViewsTest : public testsupport::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    ctx.CompanyCount = 6;
    ctx.OperatingYears = QStringLiteral("6");
    ctx.CurrentYear = QStringLiteral("1");
    ctx.BoardMode = QStringLiteral("Kx");
    common::BuildCompanyIds(ctx);
    rules::LoadCoachRules(ctx.db(), book);
  }

  // A stored statement row: the company, the year and the items in the table's column order.
  void store(const QString& table, const QString& company, int year, const QStringList& items) {
    QVariantList values = {company, QString::number(year)};
    for (const QString& item : items) values << item;
    ctx.db().insertRow(table, values);
  }
  // The balance sheet of the worked example: 52 | 53 | 105 and 41 | 64 | 105.
  void storeExampleBalanceSheet(const QString& company, int year) {
    store(QStringLiteral("T资产负债表"), company, year,
          {"20", "15", "8", "6", "3", "40", "13", "0", "40", "0", "0", "1", "", "50", "11", "3"});
  }
  // A journal row (日志) of the year and quarter.
  void journal(const QString& company, int year, int quarter, const QString& type, const QString& direction,
               double amount, double quantity = 0, const QString& summary = QString()) {
    ctx.db().insertRow(QStringLiteral("日志"), {company, QString::number(year), QString::number(quarter), type,
                                                quantity, QString(), direction, summary.isEmpty() ? type : summary,
                                                QString(), QString(), amount, QString(), QString(), QString()});
  }

  static void grab(QWidget& window, const QString& name) {
    EXPECT_TRUE(window.grab().save(QDir(testsupport::ArtifactFolder()).filePath(name + QStringLiteral(".png"))));
  }

  rules::RuleBook book;
};

}  // namespace viewstest
