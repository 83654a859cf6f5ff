/*
 * Reads what the office window shows from the game database and the rule book's tables: ReadOffice
 * combines the cash label, the current step's department, the clock and QuarterTasks' board;
 * LoadBoardSettings refreshes the board settings held in the context and builds the navigation bar
 * from the feature switches; ExtensionIcons and GreyedExtensions describe the extension panel by a
 * shared index.
 */
#include "team/shell/OfficeState.h"

#include "common/Numbers.h"
#include "common/PreparedAhead.h"
#include "common/TimeCounter.h"
#include "statements/Getters.h"

namespace team {
namespace {

// The office's reads as it shows where the company stands (after every step and operation).
const common::PreparedAhead kReadStepNumber(QStringLiteral("select 序号 from 业务链 where 业务名称 = ?"));
const common::PreparedAhead kReadQuarterSteps(
    QStringLiteral("select 业务名称 from 业务链 where 真实季度 = ? and 序号 >= ? order by 序号"));
const common::PreparedAhead kReadDepartment(QStringLiteral("select 业务部门 from 业务链 where 业务名称 = ?"));

}  // namespace

QStringList QuarterTasks(common::Database& db, const QString& step, const QString& time) {
  const QString number = db.scalar(kReadStepNumber, {step});
  // A step outside the chain has no number, so the board is empty rather than listing the whole
  // quarter.
  if (number.isEmpty()) return {};
  const QString quarter = QString::number(common::QuarterOfTime(time));
  QStringList tasks;
  // The range includes the current step: standing at number 12 in quarter 3 lists every quarter-3
  // step numbered 12 or more, in chain order.
  for (const common::TextRow& row : db.query(kReadQuarterSteps, {quarter, common::LeadingNumber(number)}))
    tasks << row.value(0).left(4);
  return tasks;
}

QString CashText(common::Database& db, const QString& company, const QString& prefix) {
  return prefix + common::FormatNumber(statements::GetCash(db, company)) + QStringLiteral("W");
}

OfficeView ReadOffice(common::ProgramContext& ctx) {
  common::Database& db = ctx.db();
  OfficeView view;
  // An empty display name falls back to the code: "U3" gives "U3公司".
  view.title = ctx.CompanyDisplayName.isEmpty() ? ctx.CurrentCompany + QStringLiteral("公司") : ctx.CompanyDisplayName;
  view.cashText = CashText(db, ctx.CurrentCompany);
  // Empty when the current step is not in the chain.
  view.department = db.scalar(kReadDepartment, {ctx.CurrentStep});
  view.quarter = static_cast<int>(common::QuarterOfTime(ctx.CurrentTime));
  view.year = static_cast<int>(common::YearOfTime(ctx.CurrentTime));
  view.tasks = QuarterTasks(db, ctx.CurrentStep, ctx.CurrentTime);
  return view;
}

BoardSettings LoadBoardSettings(common::ProgramContext& ctx) {
  common::Database& db = ctx.db();
  const common::TextRows params =
      db.query(QStringLiteral("select 盘面模式,托管设置,扣分模式,市场老大 from 规则库_重要参数"));
  // Without a parameter row the context keeps the values it already had.
  if (!params.isEmpty()) {
    ctx.BoardMode = params[0].value(0);
    ctx.HostingSetting = params[0].value(1);
    ctx.PenaltyMode = params[0].value(2);
    ctx.MarketLeaderSetting = params[0].value(3);
  }
  BoardSettings settings;
  // Yb shares the Zv picture; any other or empty mode shows Kx.
  if (ctx.BoardMode == QLatin1String("Xq"))
    settings.bridgePicture = QStringLiteral("Xq");
  else if (ctx.BoardMode == QLatin1String("Zv") || ctx.BoardMode == QLatin1String("Yb"))
    settings.bridgePicture = QStringLiteral("Zv");
  else
    settings.bridgePicture = QStringLiteral("Kx");

  const common::TextRows switches =
      db.query(QStringLiteral("select 盘面,报表,手工账,间谍,动推,信息化仿真,即时权益 from 规则库_功能可视化"));
  const common::TextRow row = switches.isEmpty() ? common::TextRow() : switches[0];
  // Column i switches kNavIcons[i], so the select's first six columns must stay in kNavIcons'
  // order; a switch is on unless it reads exactly "0", and shown icons close up without gaps.
  for (int i = 0; i < kNavIcons.size(); ++i)
    if (row.value(i) != QLatin1String("0")) settings.navBar << kNavIcons[i];
  settings.navBar << kPasswordIcon;
  // The seventh column, 即时权益, follows the same "not 0" rule.
  ctx.ShowInstantEquity = row.value(6) != QLatin1String("0") ? QStringLiteral("显示") : QStringLiteral("不显示");
  return settings;
}

const QVector<ExtensionIcon>& ExtensionIcons() {
  // This order must match GreyedExtensions' columns and the 灰度 overlays: index i in one is index i
  // in the others.
  static const QVector<ExtensionIcon> kIcons{
      {QStringLiteral("GD经营规则"), QStringLiteral("经营规则"), QStringLiteral("Ruleset"), QStringLiteral("1")},
      {QStringLiteral("GD市场预测"), QStringLiteral("市场预测"), QStringLiteral("newpredict"), {}},
      {QStringLiteral("GD网上竞单"), QStringLiteral("网上竞单"), QStringLiteral("Netorder"), {}},
      {QStringLiteral("GD订单查询"), QStringLiteral("订单查阅"), QStringLiteral("OrderSee"), {}},
      {QStringLiteral("GD成果展示"), QStringLiteral("成果展示"), QStringLiteral("Form4"), {}},
      {QStringLiteral("GD应收贴现"), QStringLiteral("应收贴现"), QStringLiteral("Rebate"), {}},
      {QStringLiteral("GD业务回退"), QStringLiteral("业务退回"), QStringLiteral("Form9"), {}},
      {QStringLiteral("GD紧急采购"), QStringLiteral("紧急采购"), QStringLiteral("Form15"), {}},
      {QStringLiteral("GD出售库存"), QStringLiteral("出售库存"), QStringLiteral("Form16"), {}},
      {QStringLiteral("GD产品交易"), QStringLiteral("产品交易"), QStringLiteral("Form11"), {}},
      {QStringLiteral("GD原料交易"), QStringLiteral("原料交易"), QStringLiteral("Form10"), {}},
      {QStringLiteral("GD公司信息"), QStringLiteral("公司信息"), QStringLiteral("Regcompany"), {}},
      {QStringLiteral("GD竞拍投标"), QStringLiteral("竞拍投标"), QStringLiteral("NetPai"), {}},
      {QStringLiteral("GD出售厂房"), QStringLiteral("出售厂房"), QStringLiteral("ShopSell"), kRentsAfterSale},
      {QStringLiteral("GD数据分析"), QStringLiteral("数据分析"), QStringLiteral("analyze1"), {}},
      {QStringLiteral("GD高利贷款"), QStringLiteral("高利贷款"), QStringLiteral("LoanShort"), QStringLiteral("2")},
  };
  return kIcons;
}

QVector<bool> GreyedExtensions(common::Database& db, bool statementsSubmitted) {
  QVector<bool> greyed(16, true);
  if (statementsSubmitted) {
    // Positions 0, 1, 3, 4 and 14 are 经营规则, 市场预测, 订单查询, 成果展示 and 数据分析; after submission they open
    // whatever the switches say.
    for (int usable : {0, 1, 3, 4, 14}) greyed[usable] = false;
    return greyed;
  }
  const common::TextRows rows = db.query(QStringLiteral(
      "select 经营规则,市场预测,网上竞单,订单查询,成果展示,应收贴现,业务回退,紧急采购,出售库存,产品交易,原料交易,"
      "公司信息,竞拍投标,出售厂房,数据分析,高利贷款 from 规则库_功能可视化"));
  // Without a switch row every icon stays greyed.
  if (rows.isEmpty()) return greyed;
  // Unlike the navigation bar, an extension opens only when its switch reads exactly "1": an empty
  // or "2" value greys it.
  for (int i = 0; i < 16; ++i) greyed[i] = rows[0].value(i) != QLatin1String("1");
  return greyed;
}

}  // namespace team
