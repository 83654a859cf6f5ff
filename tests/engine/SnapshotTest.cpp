// Step snapshots: the file names and the year's listing, the exact round trip of every listed table,
// the all-or-nothing replay, and the rollback as the rollback window runs it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>

#include "common/Numbers.h"
#include "engine/OpsDelivery.h"
#include "engine/Position.h"
#include "engine/Rollback.h"
#include "engine/Settlements.h"
#include "engine/SnapshotFormat.h"
#include "engine/Snapshots.h"
#include "engine/StepWalk.h"
#include "tests/engine/StepTestSupport.h"

namespace {

using steptest::StepTest;

class SnapshotTest : public StepTest {
 protected:
  // Every listed table of both companies, as the dump shows them.
  QMap<QString, QStringList> DumpAll(const QString& company) {
    QMap<QString, QStringList> all;
    for (const QString& table : engine::SnapshotTables()) all[table] = steptest::DumpTable(db(), table, company);
    return all;
  }

  QString ReadFile(const QString& name) {
    QFile file(engine::SnapshotFolder(ctx) + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
  }
  void WriteFile(const QString& name, const QString& text) {
    QFile file(engine::SnapshotFolder(ctx) + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
  }

  // A value for a column that a careless file format would lose.
  static QVariant AwkwardValue(const common::Column& column, int variant) {
    if (column.kind == common::ColumnKind::Number) {
      switch (variant % 3) {
        case 0:
          return 0.1 + 0.2;
        case 1:
          return -12.5;
        default:
          return QVariant();  // null
      }
    }
    switch (variant % 4) {
      case 0:
        return QStringLiteral("it's \"quoted\", a\\b\r\nsecond line,");
      case 1:
        return QString();  // null
      case 2:
        return QStringLiteral("");  // empty, not null
      default:
        return QStringLiteral(" 前后空格 \n");
    }
  }

  // Rows of `company` in every listed table (公司信息 keeps its one row, dressed with such values).
  // A ledger table's first row is of an earlier year (its 年度 an awkward value), the others of year 2.
  void FillEveryTable(const QString& company, int rowsPerTable) {
    for (const QString& name : engine::SnapshotTables()) {
      const common::Table* table = common::Schema::game().table(name);
      if (name == QStringLiteral("公司信息")) {
        int variant = 0;
        for (const common::Column& column : table->columns) {
          if (column.kind != common::ColumnKind::Text || column.name == QStringLiteral("公司")) continue;
          db().execute(QStringLiteral("update 公司信息 set %1 = ? where 公司 = ?").arg(column.name),
                       {AwkwardValue(column, variant++), company});
        }
        continue;
      }
      for (int r = 0; r < rowsPerTable; ++r) {
        QVariantList values;
        int variant = r;
        const bool ledgerRowOfYear = engine::SnapshotLedgerTables().contains(name) && r > 0;
        for (const common::Column& column : table->insertColumns())
          values << (column.name == QStringLiteral("公司")                      ? QVariant(company)
                     : column.name == QStringLiteral("年度") && ledgerRowOfYear ? QVariant(QStringLiteral("2"))
                                                                                : AwkwardValue(column, variant++));
        db().insertRow(name, values);
      }
    }
  }
};

TEST_P(SnapshotTest, EveryListedTableComesBackExactly) {
  AddCompany(QStringLiteral("U2"), 7);
  FillEveryTable(QStringLiteral("U1"), 3);
  FillEveryTable(QStringLiteral("U2"), 1);
  db().execute(
      QStringLiteral("update 公司信息 set 密码 = 'hash-of-now', 当前业务 = '生产管理2X', 当前时间 = '6' "
                     "where 公司 = 'U1'"));
  UseCompany(QStringLiteral("U1"), QStringLiteral("6"), QStringLiteral("生产管理2X"));
  const QMap<QString, QStringList> before = DumpAll(QStringLiteral("U1"));
  const QMap<QString, QStringList> otherBefore = DumpAll(QStringLiteral("U2"));
  const common::ValueRow keptBefore =
      db().queryValues(QStringLiteral("select 密码, 状态 from 公司信息 where 公司 = 'U1'")).front();

  ASSERT_EQ(engine::WriteStepSnapshot(engine, QString()), QString());
  const QString name = QStringLiteral("U1_第2年_第2季度_13生产管理2X.csv");
  ASSERT_TRUE(SnapshotExists(name));
  const QString text = ReadFile(name);
  EXPECT_FALSE(text.contains(QStringLiteral("hash-of-now"))) << "the password stays out of the file";
  // Blank lines are no records.
  WriteFile(name, QStringLiteral("\r\n  \r\n") +
                      QString(text).replace(QStringLiteral("\r\ntable,"), QStringLiteral("\r\n\r\ntable,")));

  // A ledger table keeps only its rows of the position's year (and after) in the file.
  engine::SnapshotContent content;
  ASSERT_EQ(engine::ReadStepSnapshot(engine, name, &content), QString());
  for (const engine::SnapshotTableRows& entry : content.tables) {
    const bool ledger = engine::SnapshotLedgerTables().contains(entry.table->name);
    EXPECT_EQ(entry.part, ledger) << entry.table->name.toStdString();
    if (ledger) {
      EXPECT_EQ(entry.rows.size(), 2) << entry.table->name.toStdString();
    }
  }

  // Everything of U1 changes: rows go, rows come (of any year), values change; a penalty, a new
  // password and a presence stamp arrive.
  for (const QString& table : engine::SnapshotTables()) {
    if (table == QStringLiteral("公司信息")) continue;
    // (of a ledger table a row of the year: the earlier years' rows a file leaves out stay)
    const QString which =
        engine::SnapshotLedgerTables().contains(table) ? QStringLiteral("max") : QStringLiteral("min");
    db().execute(
        QStringLiteral("delete from %1 where 序号 = (select %2(序号) from %1 where 公司 = 'U1')").arg(table, which));
    const common::Table* t = common::Schema::game().table(table);
    QVariantList values;
    for (const common::Column& column : t->insertColumns())
      values << (column.name == QStringLiteral("公司")       ? QVariant(QStringLiteral("U1"))
                 : column.kind == common::ColumnKind::Number ? QVariant(99)
                                                             : QVariant(QStringLiteral("新")));
    db().insertRow(table, values);
  }
  db().execute(QStringLiteral("update 日志 set 摘要 = '改过' where 公司 = 'U1' and 年度 = '2'"));
  db().execute(
      QStringLiteral("update 公司信息 set 密码 = 'hash-changed', 状态 = '2024-01-01 08:00:00', 当前业务 = '订单交货3X' "
                     "where 公司 = 'U1'"));
  db().execute(QStringLiteral("update 公司信息 set 公司名 = '别家' where 公司 = 'U2'"));
  const QMap<QString, QStringList> otherChanged = DumpAll(QStringLiteral("U2"));
  const QStringList penaltiesNow = steptest::DumpTable(db(), QStringLiteral("记录罚分"), QStringLiteral("U1"));

  ASSERT_EQ(engine::ReplayStepSnapshot(engine, name), QString());
  const QMap<QString, QStringList> after = DumpAll(QStringLiteral("U1"));
  for (const QString& table : engine::SnapshotTables()) {
    SCOPED_TRACE(table.toStdString());
    if (table == QStringLiteral("记录罚分")) {
      EXPECT_EQ(after[table], penaltiesNow) << "penalties are never rolled back";
    } else if (table != QStringLiteral("公司信息")) {
      EXPECT_EQ(after[table], before[table]);
    }
  }
  // 公司信息 as it was, but for the password and the presence stamp of now.
  EXPECT_EQ(CompanyField(QStringLiteral("当前业务")), QStringLiteral("生产管理2X"));
  EXPECT_EQ(CompanyField(QStringLiteral("密码")), QStringLiteral("hash-changed"));
  EXPECT_EQ(CompanyField(QStringLiteral("状态")), QStringLiteral("2024-01-01 08:00:00"));
  db().execute(QStringLiteral("update 公司信息 set 密码 = ?, 状态 = ? where 公司 = 'U1'"), keptBefore);
  EXPECT_EQ(steptest::DumpTable(db(), QStringLiteral("公司信息"), QStringLiteral("U1")),
            before[QStringLiteral("公司信息")]);
  // The other company is not touched.
  EXPECT_EQ(DumpAll(QStringLiteral("U2")), otherChanged);
  EXPECT_NE(otherChanged, otherBefore);

  // A row of another year that the file leaves out has gone since: the file cannot bring the
  // ledger back exactly, so it is refused and nothing changes.
  db().execute(QStringLiteral("delete from 记录费用 where 公司 = 'U1' and coalesce(年度, 0) <> 2"));
  db().execute(QStringLiteral("update 记录现金 set 现金 = 1 where 公司 = 'U1'"));
  const QMap<QString, QStringList> unchanged = DumpAll(QStringLiteral("U1"));
  const QString refused = engine::ReplayStepSnapshot(engine, name);
  EXPECT_TRUE(refused.startsWith(QStringLiteral("备份文件“%1”不能恢复：").arg(name))) << refused.toStdString();
  EXPECT_EQ(DumpAll(QStringLiteral("U1")), unchanged);
}

TEST_P(SnapshotTest, AReplayThatFailsHalfWayOrAnUnfitFileChangesNothing) {
  AddCompany(QStringLiteral("U2"), 7);
  DressOpeningPosition(QStringLiteral("U1"));
  const QString name = QStringLiteral("U1_第1年_第1季度_01广告业务.csv");
  ASSERT_EQ(engine::WriteStepSnapshot(engine, QString()), QString());

  // Later: the cash changed, U1's raw-material order went and its number now belongs to U2, so
  // the replay of the last table collides after every table before it was already replaced.
  db().execute(QStringLiteral("update 记录现金 set 现金 = 3 where 公司 = 'U1'"));
  db().execute(QStringLiteral("delete from 贷款融资 where 公司 = 'U1'"));
  const QString orderId = db().scalar(QStringLiteral("select 序号 from 原材料业务 where 公司 = 'U1'"));
  db().execute(QStringLiteral("delete from 原材料业务 where 公司 = 'U1'"));
  db().insertFullRow(QStringLiteral("原材料业务"), {orderId, "U2", "R2", "1", "1", 2, "0", "现金"});
  const QMap<QString, QStringList> before = DumpAll(QStringLiteral("U1"));
  const QMap<QString, QStringList> otherBefore = DumpAll(QStringLiteral("U2"));

  const QString failed = engine::ReplayStepSnapshot(engine, name);
  EXPECT_TRUE(failed.startsWith(QStringLiteral("备份文件“%1”恢复失败，数据未改变：").arg(name)))
      << failed.toStdString();
  EXPECT_EQ(DumpAll(QStringLiteral("U1")), before);
  EXPECT_EQ(DumpAll(QStringLiteral("U2")), otherBefore);

  // Files that are refused before anything is written.
  const QString full = ReadFile(name);
  const QList<QPair<QString, QString>> unfit = {
      {QStringLiteral("cut.csv"), full.left(full.indexOf(QStringLiteral("table,原材料业务")))},
      {QStringLiteral("noend.csv"), QString(full).remove(QStringLiteral("end\r\n"))},
      {QStringLiteral("other.csv"),
       QString(full).replace(QStringLiteral("meridex-snapshot,2,\"U1\""), QStringLiteral("meridex-snapshot,2,\"U2\""))},
      {QStringLiteral("foreignrow.csv"),
       QString(full).replace(QStringLiteral("\"U1\",\"R1\""), QStringLiteral("\"U2\",\"R1\""))},
      {QStringLiteral("badquote.csv"), QString(full).replace(QStringLiteral("\"R1\""), QStringLiteral("\"R1"))},
      {QStringLiteral("statements.csv"), QStringLiteral("delete from 记录现金 where 公司='U1'\r\n")},
  };
  db().execute(QStringLiteral("delete from 原材料业务 where 公司 = 'U2'"));
  const QMap<QString, QStringList> unchanged = DumpAll(QStringLiteral("U1"));
  for (const auto& [file, text] : unfit) {
    SCOPED_TRACE(file.toStdString());
    WriteFile(file, text);
    const QString refused = engine::ReplayStepSnapshot(engine, file);
    EXPECT_TRUE(refused.startsWith(QStringLiteral("备份文件“%1”不能恢复：").arg(file))) << refused.toStdString();
    EXPECT_EQ(DumpAll(QStringLiteral("U1")), unchanged);
  }
  EXPECT_TRUE(engine::ReplayStepSnapshot(engine, QStringLiteral("missing.csv"))
                  .startsWith(QStringLiteral("备份文件“missing.csv”无法打开")));
  // With the number free again the same file replays.
  EXPECT_EQ(engine::ReplayStepSnapshot(engine, name), QString());
  EXPECT_EQ(Cash(), QStringLiteral("20"));
  EXPECT_EQ(Count(QStringLiteral("select count(*) from 贷款融资 where 公司 = 'U1'")), 2);
}

TEST_P(SnapshotTest, FileNamesAndTheYearsListing) {
  const struct {
    QString company, time, step, tag, expected;
  } names[] = {
      {"U1", "1", "广告业务", "", "U1_第1年_第1季度_01广告业务.csv"},
      {"U4", "8", "财务报表", "", "U4_第2年_第4季度_33财务报表.csv"},
      {"U1", "7", "生产管理3X", "回退", "U1_第2年回退_第3季度_20生产管理3X.csv"},
  };
  for (const auto& n : names) {
    UseCompany(n.company, n.time, n.step);
    EXPECT_EQ(engine::SnapshotFileName(ctx, n.tag, engine::StepNumber(db(), n.step)), n.expected);
  }

  UseCompany(QStringLiteral("U3"), QStringLiteral("5"), QStringLiteral("短期贷款1X"));
  EXPECT_TRUE(engine::ListYearSnapshots(ctx).isEmpty());
  for (const char* file : {"U3_第2年_第1季度_03短期贷款1X.csv", "U3_第1年_第4季度_31市场开拓.csv",
                           "U5_第2年_第1季度_03短期贷款1X.csv", "U3_第2年回退_第1季度_05购买厂房1X.csv", "U3第2年.csv"})
    WriteFile(QString::fromUtf8(file), QStringLiteral("x"));
  EXPECT_EQ(engine::ListYearSnapshots(ctx), QStringList{QStringLiteral("U3_第2年_第1季度_03短期贷款1X.csv")});

  // Nothing chosen.
  EXPECT_FALSE(engine::RollBackToSnapshot(engine, QString()));
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请选择备份文件")});
  EXPECT_EQ(messages.shown.back().icon, platform::Icon::None);
}

// A step written again replaces its file whole, and what a killed program left aside is never offered.
TEST_P(SnapshotTest, AFileWrittenAgainIsReplacedAndNothingAsideIsListed) {
  UseCompany(QStringLiteral("U3"), QStringLiteral("5"), QStringLiteral("短期贷款1X"));
  WriteFile(QStringLiteral(".U3_第2年_第1季度_03短期贷款1X.csv.part"), QStringLiteral("half"));
  EXPECT_TRUE(engine::ListYearSnapshots(ctx).isEmpty());
  WriteFile(QStringLiteral("U3_第2年_第1季度_03短期贷款1X.csv"), QStringLiteral("old"));
  ASSERT_EQ(engine::WriteStepSnapshot(engine, QString()), QString());
  const QDir folder(engine::SnapshotFolder(ctx));
  EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("U3_第2年_第1季度_03短期贷款1X.csv")});
  QFile file(folder.filePath(QStringLiteral("U3_第2年_第1季度_03短期贷款1X.csv")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_NE(file.readAll(), QByteArray("old"));
  EXPECT_EQ(engine::ListYearSnapshots(ctx), QStringList{QStringLiteral("U3_第2年_第1季度_03短期贷款1X.csv")});
}

// The rollback window's confirmation over a delivery: back at 生产管理1X before its settlements,
// the order undelivered and held again, the penalties kept; delivering again gives the same cash.
TEST_P(SnapshotTest, RollingBackOverADeliveryAndDeliveringAgain) {
  DressOpeningPosition(QStringLiteral("U1"));
  SetStopPoint(QStringLiteral("无"));
  db().insertRow(QStringLiteral("市场订单"), {"1L01", "P1", 2, 5, 10, "0", "", "本地", "1", "U1", "", "", "", "", ""});
  db().insertRow(QStringLiteral("记录罚分"), {"U1", "1", "广告超时", 2, 1});
  const auto walkTo = [&](const QString& step) {
    while (ctx.CurrentStep != step) {
      if (ctx.CurrentStep.startsWith(QStringLiteral("生产管理"))) engine::MarkLinesUpdated(engine);
      ASSERT_TRUE(engine::AdvanceStep(engine));
      ASSERT_TRUE(messages.shown.isEmpty() || messages.shown.back().icon == platform::Icon::None)
          << messages.last().toStdString();
    }
  };
  walkTo(QStringLiteral("生产管理1X"));
  const QString cashAtProduction = Cash();
  walkTo(QStringLiteral("订单交货1X"));
  ASSERT_EQ(engine::DeliverOrder(engine, QStringLiteral("1L01:P1:2:10:0:1-4Q")), QString());
  const QString cashDelivered = Cash();
  EXPECT_EQ(common::LeadingNumber(cashDelivered), common::LeadingNumber(cashAtProduction) + 10);
  walkTo(QStringLiteral("出售厂房1X"));
  db().insertRow(QStringLiteral("记录罚分"), {"U1", "1", "报表超时", 3, 1});
  const QStringList penalties = steptest::DumpTable(db(), QStringLiteral("记录罚分"), QStringLiteral("U1"));

  const QString chosen = QStringLiteral("U1_第1年_第1季度_06生产管理1X.csv");
  ASSERT_TRUE(engine::ListYearSnapshots(ctx).contains(chosen));
  messages.clear();
  ASSERT_TRUE(engine::RollBackToSnapshot(engine, chosen)) << messages.last().toStdString();
  EXPECT_EQ(ctx.CurrentStep, QStringLiteral("生产管理1X"));
  EXPECT_EQ(ctx.CurrentTime, QStringLiteral("1"));
  EXPECT_EQ(CompanyField(QStringLiteral("当前业务")), QStringLiteral("生产管理1X"));
  EXPECT_EQ(Cash(), cashAtProduction);
  EXPECT_EQ(db().query(QStringLiteral("select 选择公司, 开始时间, 完毕标志 from 市场订单 where 订单号 = '1L01'")),
            (common::TextRows{{"U1", "", ""}}));
  EXPECT_EQ(db().scalar(QStringLiteral("select P1库存 from 记录产成品 where 公司 = 'U1'")), QStringLiteral("3"));
  EXPECT_EQ(steptest::DumpTable(db(), QStringLiteral("记录罚分"), QStringLiteral("U1")), penalties);
  EXPECT_EQ(
      db().query(QStringLiteral("select 当前窗体, 摘要 from 记录操作 where 公司 = 'U1' order by 序号 desc limit 1")),
      (common::TextRows{{"业务回退", "业务回退到 " + chosen}}));
  // The abandoned state was saved under "回退" and is not offered.
  EXPECT_TRUE(SnapshotExists(QStringLiteral("U1_第1年回退_第1季度_08出售厂房1X.csv")));
  EXPECT_FALSE(engine::ListYearSnapshots(ctx).contains(QStringLiteral("U1_第1年回退_第1季度_08出售厂房1X.csv")));

  walkTo(QStringLiteral("订单交货1X"));
  ASSERT_EQ(engine::DeliverOrder(engine, QStringLiteral("1L01:P1:2:10:0:1-4Q")), QString());
  EXPECT_EQ(Cash(), cashDelivered);
}

// The market orders the company held come back unless another company has taken them since.
TEST_P(SnapshotTest, HeldOrdersComeBackWhereNoOtherCompanyTookThem) {
  AddCompany(QStringLiteral("U2"), 7);
  const auto order = [&](const QString& number, const QString& holder) {
    db().insertRow(QStringLiteral("市场订单"),
                   {number, "P1", 1, 4, 4, "1", "", "本地", "1", holder, "", "", "", "", ""});
  };
  order(QStringLiteral("1L01"), QStringLiteral("U1"));
  order(QStringLiteral("1L02"), QStringLiteral("U1"));
  order(QStringLiteral("1L03"), QStringLiteral("U1"));
  ASSERT_EQ(engine::WriteStepSnapshot(engine, QString()), QString());
  db().execute(QStringLiteral("update 市场订单 set 选择公司 = 'U2' where 订单号 = '1L01'"));
  db().execute(QStringLiteral("update 市场订单 set 选择公司 = '' where 订单号 = '1L02'"));
  db().execute(QStringLiteral("update 市场订单 set 开始时间 = '3' where 订单号 = '1L03'"));
  order(QStringLiteral("1L04"), QStringLiteral("U1"));

  ASSERT_EQ(engine::ReplayStepSnapshot(engine, QStringLiteral("U1_第1年_第1季度_01广告业务.csv")), QString());
  EXPECT_EQ(db().query(QStringLiteral("select 订单号, 选择公司, 开始时间 from 市场订单 order by 订单号")),
            (common::TextRows{{"1L01", "U2", ""}, {"1L02", "U1", ""}, {"1L03", "U1", ""}, {"1L04", "U1", ""}}));
}

TEST_P(SnapshotTest, LoginPurgesTheFolderOnceAfterAReset) {
  const QString folder = engine::SnapshotFolder(ctx);
  WriteFile(QStringLiteral("U1_第1年_第1季度_01广告业务.csv"), QStringLiteral("x"));
  WriteFile(QStringLiteral("U2_第1年_第1季度_01广告业务.csv"), QStringLiteral("x"));
  QDir().mkpath(folder + QStringLiteral("sub"));

  engine::PurgeSnapshotsAtLogin(ctx, db(), QStringLiteral("U1"), QStringLiteral("1"));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);

  engine::PurgeSnapshotsAtLogin(ctx, db(), QStringLiteral("U1"), QStringLiteral("0"));
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(QDir(folder + QStringLiteral("sub")).exists());
  EXPECT_EQ(CompanyField(QStringLiteral("回退能力")), QStringLiteral("1"));

  // No folder on this PC: nothing to delete, the flag still set.
  db().execute(QStringLiteral("update 公司信息 set 回退能力 = '0' where 公司 = 'U1'"));
  ctx.BackupFolder = game().tempPath(QStringLiteral("nowhere")) + QLatin1Char('/');
  engine::PurgeSnapshotsAtLogin(ctx, db(), QStringLiteral("U1"), QStringLiteral("0"));
  EXPECT_EQ(CompanyField(QStringLiteral("回退能力")), QStringLiteral("1"));
}

TEST_P(SnapshotTest, RollbackIsRefusedWhenThePresentStateCannotBeSaved) {
  ASSERT_EQ(engine::WriteStepSnapshot(engine, QString()), QString());
  const QString name = QStringLiteral("U1_第1年_第1季度_01广告业务.csv");
  db().execute(QStringLiteral("update 记录现金 set 现金 = 9 where 公司 = 'U1'"));
  // The chosen file can be read, but a folder stands where the present state would be saved.
  ASSERT_TRUE(QDir().mkpath(engine::SnapshotFolder(ctx) + QStringLiteral("U1_第1年回退_第1季度_01广告业务.csv")));
  EXPECT_FALSE(engine::RollBackToSnapshot(engine, name));
  EXPECT_TRUE(messages.last().startsWith(QStringLiteral("无法保存当前业务备份，未回退：")))
      << messages.last().toStdString();
  EXPECT_EQ(Cash(), QStringLiteral("9"));
}

MERIDEX_ON_BACKENDS(SnapshotTest);

}  // namespace
