#pragma once
// U1 (the program's company) and U2 at the start of year 1 with 50 in cash each, the readers of
// the rows the money dialogs book, and where the window pictures go.
#include <QDir>
#include <QWidget>

#include "tests/engine/OpsBookingsFixture.h"

// Readable texts in test output.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace teamtest {

class MoneyTest : public testsupport::OpsBookingsTest {
 protected:
  void SetUp() override {
    OpsBookingsTest::SetUp();
    if (IsSkipped()) return;
    AddCompany(QStringLiteral("U2"), 50);
  }

  // The company's other income and expense rows: 年度, 季度, 收支类型, 收支数量, 收支项目, 登记时间, 当前业务.
  common::TextRows OtherInOut(const QString& company) {
    return db().query(QStringLiteral("select 年度, 季度, 收支类型, 收支数量, 收支项目, 登记时间, 当前业务 "
                                     "from 记录其他收支 where 公司 = ? order by 序号"),
                      {company});
  }
  // The company's operation records: 当前窗体, 数量, 摘要.
  common::TextRows Operations(const QString& company = QStringLiteral("U1")) {
    return db().query(QStringLiteral("select 当前窗体, 数量, 摘要 from 记录操作 where 公司 = ? order by 序号"),
                      {company});
  }

  // Saves the window's picture for a person to look at.
  static void Grab(QWidget& window, const QString& name) {
    window.show();
    EXPECT_TRUE(window.grab().save(QDir(testsupport::ArtifactFolder()).filePath(name + QStringLiteral(".png"))));
  }
};

}  // namespace teamtest
