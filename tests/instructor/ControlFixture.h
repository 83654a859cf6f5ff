#pragma once
// An instructor's context on a reset game: a backup folder of its own, the year and the planned
// years as the login reads them, and helpers to put companies into the states the control windows
// react to.
#include <QDir>

#include "common/Database.h"
#include "tests/instructor/InstructorFixture.h"

namespace testsupport {

class ControlTest : public InstructorTest {
 protected:
  void resetGame(int companies, int years) {
    reset(companies, years, "教学", "规则1");
    ctx.CurrentYear = QStringLiteral("1");
    ctx.OperatingYears = QString::number(years);
    ctx.CompanyCount = static_cast<int16_t>(companies);
    common::BuildCompanyIds(ctx);
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("backup")));
    ctx.BackupFolder = QDir(folder.path()).filePath(QStringLiteral("backup"));
  }
  void setFlag(const char* column, const QString& value, const QString& company = QString()) {
    db().execute(QStringLiteral("update 公司业务标志信息 set %1 = ?").arg(QString::fromUtf8(column)) +
                     (company.isEmpty() ? QString() : QStringLiteral(" where 公司名称 = '%1'").arg(company)),
                 {value});
  }
  void addPenalty(const QString& company, const QString& year, const QString& item, double points) {
    db().insertRow(QStringLiteral("记录罚分"), {company, year, item, points, 1});
  }
  void addExpense(const QString& company, int year, const QString& type, double amount, const QString& item) {
    db().execute(
        QStringLiteral("insert into 记录费用(公司, 年度, 季度, 费用类型, 费用数量, 支出项目, 登记时间, 当前业务) "
                       "values(?, ?, '1', ?, ?, ?, 0, '')"),
        {company, year, type, amount, item});
  }
};

}  // namespace testsupport
