/*
 * Writes the rows a game reset gives each company. OpeningValues picks the numbers that depend on
 * the mode. WriteCompanyRows empties and refills the tables shared by both modes for U1..Un.
 * WriteTeachingHoldings and WriteStartupBalanceSheet add the per-company rows of one mode. No
 * function here opens a transaction of its own.
 */
#include "instructor/init/OpeningPosition.h"

#include "common/Routines.h"
#include "instructor/init/CompanyRegistration.h"

namespace instructor {

namespace {

// This is the step a reset gives every company; GameHasStarted treats a company still at this step
// in quarter 1 as not moved.
const QString kAdvertising = QStringLiteral("广告业务");

// The big factory's first four slots in mode 教学: state, net value.
struct OpeningLine {
  const char* state;
  const char* netValue;
};

}  // namespace

ModeValues OpeningValues(const QString& mode) {
  // Only the exact text 创业 gives capital 65 and cash 65, with no stocks and nothing developed.
  if (mode == kStartup) return ModeValues{65, 65, 0, 0, QStringLiteral("0")};
  // Any other mode, an empty one included, gives capital 50, cash 20, 3 P1, 3 R1 and the developed
  // flag "1".
  return ModeValues{50, 20, 3, 3, QStringLiteral("1")};
}

QString CompanyCode(int n) { return QStringLiteral("U%1").arg(n); }

void WriteTeachingHoldings(common::ProgramContext& ctx, const rules::RuleBook& book, int company,
                           const QString& ruleLevel) {
  common::Database& db = ctx.db();
  const QString u = CompanyCode(company);
  const QString longLoan = QStringLiteral("长期贷款");
  // The two long loans are written with the same arguments except the third, which is 17 for one
  // and 21 for the other.
  common::AddLoanRecord(ctx, longLoan, QStringLiteral("20"), QStringLiteral("17"), u, QStringLiteral("0"),
                        QStringLiteral("1"), QStringLiteral("0"));
  common::AddLoanRecord(ctx, longLoan, QStringLiteral("20"), QStringLiteral("21"), u, QStringLiteral("0"),
                        QStringLiteral("1"), QStringLiteral("0"));
  // The receivable, the order and the three statements are fixed values in column order. They have
  // to be kept in agreement with the holdings this function writes.
  db.insertRow(QStringLiteral("记录应收账款"), {u, "0", "0", 15, "3", 3, "0", "15", QStringLiteral("无")});
  db.insertRow(QStringLiteral("原材料业务"), {u, "R1", "2", "0", 1, "0", ""});
  db.insertRow(QStringLiteral("T综合费用明细表"), {u, "0", "4", "1", "4", "", "", "", "", "", "", "9"});
  db.insertRow(QStringLiteral("T利润表"), {u, "0", "34", "12", "22", "9", "13", "5", "8", "4", "0", "4", "1", "3"});
  db.insertRow(QStringLiteral("T资产负债表"),
               {u, "0", "20", "15", "8", "6", "3", "40", "13", "0", "40", "0", "0", "1", "", "50", "11", "3"});

  const QString big = QStringLiteral("大厂房");
  const QString small = QStringLiteral("小厂房");
  const QString inUse = QStringLiteral("在用");
  db.insertRow(QStringLiteral("记录厂房"), {u, 1, big, inUse, QStringLiteral("购买")});
  const OpeningLine lines[4] = {
      {"111", "3"}, {"112", "3"}, {"113", "3"}, {ruleLevel == QStringLiteral("规则3") ? "311" : "211", "4"}};
  // The slot count comes from the rule book. A big-factory capacity of 3 writes only the first
  // three opening lines, and a capacity of 6 adds slots 5 and 6 as 910 with net value 0.
  const int bigSlots = int(book.FactoryRules.厂房容量(big).number());
  for (int k = 1; k <= bigSlots; ++k) {
    if (k <= 4)
      db.insertRow(QStringLiteral("生产线记录"),
                   {u, k, QString::fromLatin1(lines[k - 1].state), lines[k - 1].netValue, "Y", -1, "1"});
    else
      db.insertRow(QStringLiteral("生产线记录"), {u, k, "910", 0, "Y", 0, "1"});
  }
  // Factory 2 is rented. Its slots carry factory number "2" and all start empty as 910.
  db.insertRow(QStringLiteral("记录厂房"), {u, 2, small, inUse, QStringLiteral("租用")});
  const int smallSlots = int(book.FactoryRules.厂房容量(small).number());
  for (int k = 1; k <= smallSlots; ++k) db.insertRow(QStringLiteral("生产线记录"), {u, k, "910", 0, "Y", 0, "2"});
}

void WriteStartupBalanceSheet(common::Database& db, int company) {
  // Company, "0", 65, twelve zeros, 65, 0, 0 make 18 values, the same count as the teaching
  // balance sheet row. The two 65s are written here directly and are not read from OpeningValues,
  // so they must follow any change there.
  QVariantList row{CompanyCode(company), "0", "65"};
  for (int i = 0; i < 12; ++i) row << "0";
  row << "65"
      << "0"
      << "0";
  db.insertRow(QStringLiteral("T资产负债表"), row);
}

void WriteCompanyRows(common::Database& db, int companyCount, int years, const QString& mode,
                      const QStringList& marketNames) {
  const ModeValues v = OpeningValues(mode);
  const QString capital = QString::number(v.capital);
  // Calls write with the number and code of each company from 1 to companyCount. With 0 companies
  // the tables are only emptied.
  auto each = [companyCount](auto write) {
    for (int n = 1; n <= companyCount; ++n) write(n, CompanyCode(n));
  };
  // Entries 1-5 of marketNames are the markets and entry 0 is skipped. A shorter list gives fewer
  // markets, and so fewer 广告费 and 广告_ rows.
  const QStringList markets = marketNames.mid(1, 5);

  // S1 is the only row a reset keeps; every other table below is emptied whole.
  db.execute(QStringLiteral("delete from 公司信息 where 公司 <> 'S1'"));
  each([&](int, const QString& u) {
    // The "1" and kAdvertising are the quarter counter and step that GameHasStarted checks, so a
    // class straight after a reset counts as not started.
    QVariantList row{u, u, "", capital, "1", kAdvertising};
    for (int i = 0; i < 10; ++i) row << "";
    row << capital << "0";
    db.insertRow(QStringLiteral("公司信息"), row);
  });

  db.execute(QStringLiteral("delete from 公司业务标志信息"));
  each([&](int, const QString& u) { db.insertRow(QStringLiteral("公司业务标志信息"), {u, "0", "0", 1, "0"}); });

  db.execute(QStringLiteral("delete from 广告费"));
  each([&](int, const QString& u) {
    // Each company gets years × markets rows. For example, 6 years and 5 markets give 30 rows,
    // with the year written as text.
    for (int y = 1; y <= years; ++y)
      for (const QString& m : markets)
        db.insertRow(QStringLiteral("广告费"), {m, 0, 0, 0, 0, 0, 0, 0, u, QString::number(y)});
  });

  db.execute(QStringLiteral("delete from 生产线完工情况"));
  each([&](int, const QString& u) { db.insertRow(QStringLiteral("生产线完工情况"), {u, QStringLiteral("未完")}); });

  db.execute(QStringLiteral("delete from 记录产成品"));
  each([&](int, const QString& u) { db.insertRow(QStringLiteral("记录产成品"), {u, v.p1Stock, 0, 0, 0, 0}); });

  db.execute(QStringLiteral("delete from 记录原材料"));
  each([&](int, const QString& u) { db.insertRow(QStringLiteral("记录原材料"), {u, v.r1Stock, 0, 0, 0, 0}); });

  db.execute(QStringLiteral("delete from 记录分数"));
  each([&](int, const QString& u) { db.insertRow(QStringLiteral("记录分数"), {u, 100}); });

  db.execute(QStringLiteral("delete from 记录现金"));
  each([&](int, const QString& u) { db.insertRow(QStringLiteral("记录现金"), {u, v.cash}); });

  db.execute(QStringLiteral("delete from 记录研发"));
  each([&](int, const QString& u) {
    // Only the second and seventh values take v.developed, the P1 and 本地市场 flags in the kColumns
    // order. The other ten flags stay empty.
    db.insertRow(QStringLiteral("记录研发"), {u, v.developed, "", "", "", "", v.developed, "", "", "", "", "", ""});
  });

  for (const char* table : {"广告_市场老大", "广告_投放时间", "广告_选单次数", "广告_销售排名"})
    db.execute(QStringLiteral("delete from ") + QString::fromUtf8(table));
  each([&](int, const QString& u) {
    for (const QString& m : markets) {
      db.insertRow(QStringLiteral("广告_市场老大"), {"1", m, u, "0"});
      db.insertRow(QStringLiteral("广告_投放时间"), {"1", 9, u, m});
      db.insertRow(QStringLiteral("广告_选单次数"), {u, 0, m});
      db.insertRow(QStringLiteral("广告_销售排名"), {"1", 0, u, m});
    }
  });

  // 记录破产, 扣分执行时间, 记录操作 and 记录其他收支 are emptied and get no rows.
  db.execute(QStringLiteral("delete from 记录破产"));

  db.execute(QStringLiteral("delete from 公司员工表"));
  each([&](int, const QString& u) {
    // Each post of Posts() gets one blank row, with a null value in the fifth column.
    for (const QString& post : Posts()) db.insertRow(QStringLiteral("公司员工表"), {u, "", post, "", QVariant(), ""});
  });

  db.execute(QStringLiteral("delete from 扣分执行时间"));

  db.execute(QStringLiteral("delete from 记录取消比赛资格"));
  each([&](int, const QString& u) { db.insertRow(QStringLiteral("记录取消比赛资格"), {u, "0"}); });

  db.execute(QStringLiteral("delete from 人机标志"));
  // These rows carry the company number as well as its code. The update that follows resets 执行标志
  // on every 人机规则 row, with no company condition.
  each([&](int n, const QString& u) { db.insertRow(QStringLiteral("人机标志"), {n, u, "0"}); });
  db.execute(QStringLiteral("update 人机规则 set 执行标志 = '0'"));

  db.execute(QStringLiteral("delete from 记录操作"));
  db.execute(QStringLiteral("delete from 记录其他收支"));
}

}  // namespace instructor
