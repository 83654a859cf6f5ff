#pragma once
// What the step-walk and snapshot tests share: a snapshot folder of the test's own, the opening
// position of a running company (teaching mode, standard rule book: balance sheet 105 = 105), and a
// dump of a company's rows that tells every value apart (null, "", 0.1 + 0.2).
#include <QDir>
#include <QLocale>
#include <QStringList>
#include <ostream>

#include "common/Database.h"
#include "common/Numbers.h"
#include "common/Schema.h"
#include "engine/Snapshots.h"
#include "tests/engine/EngineFixture.h"

// Readable texts in test output.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace steptest {

class StepTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    ctx.BackupFolder = game().tempPath(QStringLiteral("zi数据备份")) + QLatin1Char('/');
    QDir().mkpath(engine::SnapshotFolder(ctx));
  }

  // Dresses a company made by AddCompany with the opening position of teaching mode, as the game
  // reset writes it: two long loans of 20 due at 17 and 21, a receivable of 15 due at 3, two R1
  // arriving at 1, 3 R1 and 3 P1 in stock, a bought big factory with four working lines and a
  // rented, empty small factory, the year-0 statements, cash 20, 本地 and P1 developed.
  void DressOpeningPosition(const QString& code) {
    common::Database& d = db();
    d.execute(QStringLiteral("update 记录现金 set 现金 = 20 where 公司 = ?"), {code});
    d.execute(QStringLiteral("update 记录原材料 set R1库存 = 3 where 公司 = ?"), {code});
    d.execute(QStringLiteral("update 记录产成品 set P1库存 = 3 where 公司 = ?"), {code});
    d.insertRow(QStringLiteral("记录分数"), {code, 100});
    for (const char* due : {"17", "21"})
      d.insertRow(QStringLiteral("贷款融资"),
                  {QStringLiteral("长期贷款"), QStringLiteral("20"), QString::fromLatin1(due), code,
                   QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")});
    d.insertRow(QStringLiteral("记录应收账款"),
                {code, QStringLiteral("0"), QStringLiteral("0"), 15, QStringLiteral("3"), 3, QStringLiteral("0"),
                 QStringLiteral("15"), QStringLiteral("无")});
    d.insertRow(QStringLiteral("原材料业务"), {code, QStringLiteral("R1"), QStringLiteral("2"), QStringLiteral("0"), 1,
                                               QStringLiteral("0"), QString()});
    d.insertRow(QStringLiteral("T综合费用明细表"), {code, "0", "4", "1", "4", "", "", "", "", "", "", "9"});
    d.insertRow(QStringLiteral("T利润表"), {code, "0", "34", "12", "22", "9", "13", "5", "8", "4", "0", "4", "1", "3"});
    d.insertRow(QStringLiteral("T资产负债表"),
                {code, "0", "20", "15", "8", "6", "3", "40", "13", "0", "40", "0", "0", "1", "", "50", "11", "3"});
    d.insertRow(QStringLiteral("记录厂房"),
                {code, 1, QStringLiteral("大厂房"), QStringLiteral("在用"), QStringLiteral("购买")});
    const QStringList states = {"111", "112", "113", "211"};
    const QStringList values = {"3", "3", "3", "4"};
    const int big = static_cast<int>(rules.FactoryRules.厂房容量(QStringLiteral("大厂房")).number());
    for (int k = 1; k <= big; ++k) {
      const bool line = k <= states.size();
      d.insertRow(QStringLiteral("生产线记录"),
                  {code, k, line ? states[k - 1] : QStringLiteral("910"), line ? values[k - 1] : QStringLiteral("0"),
                   QStringLiteral("Y"), line ? -1 : 0, QStringLiteral("1")});
    }
    d.insertRow(QStringLiteral("记录厂房"),
                {code, 2, QStringLiteral("小厂房"), QStringLiteral("在用"), QStringLiteral("租用")});
    const int small = static_cast<int>(rules.FactoryRules.厂房容量(QStringLiteral("小厂房")).number());
    for (int k = 1; k <= small; ++k)
      d.insertRow(QStringLiteral("生产线记录"),
                  {code, k, QStringLiteral("910"), QStringLiteral("0"), QStringLiteral("Y"), 0, QStringLiteral("2")});
  }

  void SetStopPoint(const QString& step) { db().execute(QStringLiteral("update 系统参数 set 业务停止点 = ?"), {step}); }

  // The company's submitted balance sheet of a year (its content does not matter to the walk).
  void SubmitBalanceSheet(const QString& code, int year) {
    db().insertRow(QStringLiteral("T资产负债表"), {code, QString::number(year), "0", "0", "0", "0", "0", "0", "0", "0",
                                                   "0", "0", "0", "0", "0", "50", "0", "0"});
  }

  QString CompanyField(const QString& column, const QString& code = QStringLiteral("U1")) {
    return db().scalar(QStringLiteral("select %1 from 公司信息 where 公司 = ?").arg(column), {code});
  }

  int Count(const QString& sql, const QVariantList& params = {}) {
    return static_cast<int>(common::LeadingNumber(db().scalar(sql, params)));
  }

  bool SnapshotExists(const QString& name) { return QFile::exists(engine::SnapshotFolder(ctx) + name); }
};

// A value as the dump shows it: null apart from "", numbers to the last bit.
inline QString Shown(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return QStringLiteral("<null>");
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
    return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
  if (common::IsNumericValue(v)) return QString::number(v.toLongLong());
  return common::ValueToText(v);
}

// Every row of the company in one table, 序号 included, in 序号 order.
inline QStringList DumpTable(common::Database& db, const QString& table, const QString& company) {
  const common::Table* t = common::Schema::game().table(table);
  QStringList out;
  for (const common::ValueRow& row : db.queryValues(
           QStringLiteral("select %1 from %2 where 公司 = ? order by 序号").arg(t->columnNames().join(','), table),
           {company})) {
    QStringList cells;
    for (int c = 0; c < row.size(); ++c) {
      QString cell = Shown(row[c]);
      // PostgreSQL may hand a numeric value over as text: shown as the number it is.
      if (t->columns[c].kind == common::ColumnKind::Number && row[c].typeId() == QMetaType::QString)
        cell = QString::number(row[c].toString().toDouble(), 'g', QLocale::FloatingPointShortest);
      cells << cell;
    }
    out << cells.join(QStringLiteral(" | "));
  }
  return out;
}

}  // namespace steptest
