/*
 * Resets the game for a new class from the four venue settings. ResetGame validates them and asks
 * for confirmation. In one transaction it then clears the game and company tables, applies the
 * rule level, writes each company's opening position by mode, and stores the venue parameters,
 * company rows and business chain. Only after the commit does it update ctx, rebuild company ids
 * and factory rules, offer the shipped order file, drop the orders and forecasts the level
 * disabled and reload the rule book. LoadVenueSettings reads the stored settings back.
 */
#include "instructor/init/GameReset.h"

#include <QDir>
#include <QFileInfo>

#include "common/Numbers.h"
#include "instructor/init/BusinessChain.h"
#include "instructor/init/OpeningPosition.h"

namespace instructor {

namespace {

using platform::Icon;

// Builds a QStringList from UTF-8 literals for the rule levels' item lists.
QStringList list(std::initializer_list<const char*> names) {
  QStringList out;
  for (const char* n : names) out << QString::fromUtf8(n);
  return out;
}

// The five rule tables with their key column, and whether 启用 is numeric there.
struct EnableTable {
  const char* table;
  const char* key;
  // Chooses whether 启用 is written as the integer 0/1 or the text "0"/"1". RemoveDisabledOrders
  // compares 规则库_产品研发 and 规则库_市场开拓, the two numeric tables, with 0.
  bool numeric;
};
const EnableTable kEnableTables[] = {
    {"规则库_原材料", "原料名称", false}, {"规则库_产品研发", "产品名称", true}, {"规则库_生产线", "类型", false},
    {"规则库_厂房", "厂房类型", false},   {"规则库_市场开拓", "市场名称", true},
};

// A whole number of the given range written as digits only, else nullopt.
std::optional<int> wholeIn(const QString& text, int low, int high) {
  const auto number = common::ParseNumber(text);
  // Refuses a fraction such as "6.5", a value outside the range such as "25" for 6..24, and any
  // text ParseNumber does not accept.
  if (!number || *number != double(int(*number)) || *number < low || *number > high) return std::nullopt;
  return int(*number);
}

}  // namespace

const RuleLevel* FindRuleLevel(const QString& name) {
  // The levels are static, so the returned pointers stay valid. Each level enables a subset of the
  // one before it and lowers 厂房上限 from 4 to 3 to 2.
  static const RuleLevel levels[] = {
      {QStringLiteral("规则1"), list({"R1", "R2", "R3", "R4"}), list({"P1", "P2", "P3", "P4"}),
       list({"手工", "半自动", "全自动", "柔性"}), list({"大厂房", "小厂房"}),
       list({"本地", "区域", "国内", "亚洲", "国际"}), QStringLiteral("4")},
      {QStringLiteral("规则2"), list({"R1", "R2", "R3"}), list({"P1", "P2", "P3"}), list({"手工", "半自动", "全自动"}),
       list({"大厂房", "小厂房"}), list({"本地", "区域", "国内", "亚洲"}), QStringLiteral("3")},
      {QStringLiteral("规则3"), list({"R1", "R2"}), list({"P1", "P2"}), list({"手工", "全自动"}),
       list({"大厂房", "小厂房"}), list({"本地", "区域"}), QStringLiteral("2")},
  };
  for (const RuleLevel& level : levels)
    if (level.name == name) return &level;
  return nullptr;
}

void ClearGameTables(common::Database& db) {
  for (const char* table :
       {"Xq_原料采购订单", "Xq_完工入库单", "Xq_材料出库单", "Xq_生产订单", "Xq_记账凭证", "Xq_采购入库单",
        "Xq_采购到货单", "Xq_采购发票", "Xq_销售出库单", "Xq_销售发票", "Xq_销售发货单", "Xq_销售订单"})
    db.execute(QStringLiteral("delete from ") + QString::fromUtf8(table));
  // Market orders stay in the table but lose their chosen company and times, so they can be chosen
  // again.
  db.execute(QStringLiteral("update 市场订单 set 选择公司 = '', 开始时间 = '', 到期时间 = ''"));
  for (const char* table :
       {"投标排名", "日志", "记录租金", "记录费用", "违约情况", "销售排名表", "项目开发", "记录罚分", "记录企业交易"})
    db.execute(QStringLiteral("delete from ") + QString::fromUtf8(table));
}

void ApplyRuleLevel(common::Database& db, const RuleLevel& level) {
  // Every flag goes off first, because the loop below only switches on the names the level lists.
  for (const EnableTable& t : kEnableTables)
    db.execute(QStringLiteral("update %1 set 启用 = ?").arg(QString::fromUtf8(t.table)),
               {t.numeric ? QVariant(0) : QVariant(QStringLiteral("0"))});
  const QStringList* names[] = {&level.materials, &level.products, &level.lineTypes, &level.factories, &level.markets};
  for (int i = 0; i < 5; ++i) {
    const EnableTable& t = kEnableTables[i];
    QStringList marks;
    // The first parameter is the on value, followed by one placeholder per name. For 规则3's markets
    // the statement is "update 规则库_市场开拓 set 启用 = ? where 市场名称 in (?,?)" with the parameters 1, 本地,
    // 区域.
    QVariantList params{t.numeric ? QVariant(1) : QVariant(QStringLiteral("1"))};
    for (const QString& name : *names[i]) {
      marks << QStringLiteral("?");
      params << name;
    }
    db.execute(QStringLiteral("update %1 set 启用 = ? where %2 in (%3)")
                   .arg(QString::fromUtf8(t.table), QString::fromUtf8(t.key), marks.join(QLatin1Char(','))),
               params);
  }
  db.execute(QStringLiteral("update 规则库_重要参数 set 厂房上限 = ?"), {level.factoryLimit});
}

QString ShippedOrderFilePath(const common::ProgramContext& ctx, int companyCount) {
  // For 12 companies this gives orders/9年_12组_市场订单.csv under ctx.ProgramFolder.
  return QDir(ctx.ProgramFolder).filePath(QStringLiteral("orders/9年_%1组_市场订单.csv").arg(companyCount));
}

void RemoveDisabledOrders(common::Database& db) {
  // Products are matched by name in all three tables. Markets are matched by 市场名称 in the order
  // tables but by 市场编号 in 市场预测.
  const QString disabledProducts = QStringLiteral("select 产品名称 from 规则库_产品研发 where 启用 = 0");
  for (const char* table : {"市场订单", "竞拍订单"})
    db.execute(QStringLiteral(
                   "delete from %1 where 产品 in (%2) or 市场 in (select 市场名称 from 规则库_市场开拓 where 启用 = 0)")
                   .arg(QString::fromUtf8(table), disabledProducts));
  db.execute(
      QStringLiteral(
          "delete from 市场预测 where 产品 in (%1) or 市场 in (select 市场编号 from 规则库_市场开拓 where 启用 = 0)")
          .arg(disabledProducts));
}

bool ResetGame(common::ProgramContext& ctx, rules::RuleBook& book, const VenueSettings& venue,
               const OrderFileImporter& importOrderFile) {
  platform::Messages& messages = *ctx.messages;
  // The four lists must each hold one of their items.
  const auto years = wholeIn(venue.years, 1, 9);
  if (!years) {
    messages.show(QStringLiteral("请设定经营时间"), Icon::Information);
    return false;
  }
  const auto companies = wholeIn(venue.companyCount, 6, 24);
  if (!companies) {
    messages.show(QStringLiteral("请设定企业数量"), Icon::Information);
    return false;
  }
  if (venue.mode != kTeaching && venue.mode != kStartup) {
    messages.show(QStringLiteral("请设定教学模式"), Icon::Information);
    return false;
  }
  const RuleLevel* level = FindRuleLevel(venue.ruleLevel);
  if (!level) {
    messages.show(QStringLiteral("请设定教学规则"), Icon::Information);
    return false;
  }
  if (!messages.ask(kResetQuestion)) return false;
  // Market names are filled in when fewer than six are loaded, since WriteCompanyRows writes them
  // into the company rows.
  if (ctx.MarketNames.size() < 6) common::InitMarketNames(ctx);

  common::Database& db = ctx.db();
  const ModeValues values = OpeningValues(venue.mode);
  {
    common::Transaction transaction(db);
    ClearGameTables(db);
    ApplyRuleLevel(db, *level);
    for (const char* table : {"T资产负债表", "T利润表", "T综合费用明细表"})
      db.execute(QStringLiteral("delete from ") + QString::fromUtf8(table));
    db.execute(QStringLiteral("update 系统参数 set 年度业务点 = '1', 业务停止点 = '广告业务'"));
    // The payables go with the other company tables, so that no payable of the last class falls
    // due for the new one.
    for (const char* table : {"贷款融资", "记录应收账款", "记录应付账款", "原材料业务", "记录厂房", "生产线记录"})
      db.execute(QStringLiteral("delete from ") + QString::fromUtf8(table));
    // Teaching mode writes holdings per company through the rule book at the chosen level. Startup
    // mode writes only each company's balance sheet and moves 业务停止点 to "财务报表", replacing the
    // "广告业务" set above.
    if (venue.mode == kTeaching) {
      for (int n = 1; n <= *companies; ++n) WriteTeachingHoldings(ctx, book, n, level->name);
    } else {
      for (int n = 1; n <= *companies; ++n) WriteStartupBalanceSheet(db, n);
      db.execute(QStringLiteral("update 系统参数 set 业务停止点 = '财务报表'"));
    }
    QString settings = QStringLiteral(
        "update 规则库_重要参数 set 企业数量 = ?, 经营年度 = ?, 教学模式 = ?, 教学规则 = ?, 股东资本 = ?");
    // More than eight companies switch 选单模式 to "网络竞单"; with eight or fewer the stored mode is left
    // as it was.
    if (*companies > 8) settings += QStringLiteral(", 选单模式 = '网络竞单'");
    db.execute(settings, {venue.companyCount, venue.years, venue.mode, venue.ruleLevel, values.capital});
    WriteCompanyRows(db, *companies, *years, venue.mode, ctx.MarketNames);
    WriteBusinessChain(db);
    transaction.commit();
  }

  // ctx changes only after the commit, so a DbError raised inside the transaction leaves ctx as it
  // was too.
  ctx.CurrentYear = QStringLiteral("1");
  ctx.CompanyCount = int16_t(*companies);
  ctx.OperatingYears = venue.years;
  ctx.TeachingMode = venue.mode;
  ctx.TeachingRule = venue.ruleLevel;
  common::BuildCompanyIds(ctx);
  // Company ids are rebuilt from the new count before the factory rules are read again from the
  // database.
  book.FactoryRules.规则初始化(db);

  // The order file shipped for this company count.
  if (messages.ask(QStringLiteral("导入%1组市场预测及订单吗？").arg(*companies))) {
    const QString path = ShippedOrderFilePath(ctx, *companies);
    // A missing file and a failed import end in the same message. The stored reset is kept either
    // way, and the removal of disabled orders below still runs.
    try {
      if (!QFileInfo::exists(path))
        throw common::DbError(QStringLiteral("：没有找到订单文件 ") + QDir::toNativeSeparators(path));
      // An unset importer falls back to orders::ImportOrderFile; the flag true also imports the
      // forecast.
      if (importOrderFile)
        importOrderFile(ctx, path, true);
      else
        orders::ImportOrderFile(ctx, path, true);
    } catch (const common::DbError& e) {
      messages.show(kImportFailed + e.message(), Icon::Information);
    }
  }

  {
    common::Transaction transaction(db);
    // This runs after the import, so orders the file brought for disabled products or markets are
    // removed too.
    RemoveDisabledOrders(db);
    transaction.commit();
  }
  rules::ReloadCoachRules(db, book);
  messages.show(kResetDone, Icon::Information);
  return true;
}

VenueSettings LoadVenueSettings(common::Database& db) {
  const common::TextRows rows =
      db.query(QStringLiteral("select 企业数量, 经营年度, 教学模式, 教学规则 from 规则库_重要参数"));
  if (rows.isEmpty()) return {};
  const common::TextRow& row = rows.front();
  return {row.value(0), row.value(1), row.value(2), row.value(3)};
}

}  // namespace instructor
