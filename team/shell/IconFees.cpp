/*
 * Charges the navigation icons' fees from the rule book's key parameters. ChargeIcon checks, in
 * order, a zero fee, a submitted report and the cash, then books the expense, cash, journal row
 * and operation log in one transaction. IconCharges reads a journal mark before booking anything.
 * If the commit's outcome is lost with the connection, settle() looks for the charge's own journal
 * row above that mark. NavHoverText and FeeLabel give the icons' hover texts and price labels.
 */
#include "team/shell/IconFees.h"

#include "common/Ledger.h"
#include "common/Numbers.h"
#include "common/OperationLog.h"
#include "statements/Getters.h"
#include "statements/StatementFlags.h"

namespace team {

namespace {

struct Charge {
  const rules::MaybeValue* fee;
  QString item;     // the expense item and journal summary; "" when the icon's window books it
  QString feature;  // the refusal's name of the function
};

// Intelligence leaves the switch and gets an empty item, so ChargeIcon only checks the report for
// it, and BookIntelligenceFee books its fee.
Charge ChargeOf(const rules::RuleBook& rules, ChargedIcon icon) {
  const rules::重要参数& k = rules.KeyParameters;
  switch (icon) {
    case ChargedIcon::Statements:
      return {&k.T10自动报表收费, QStringLiteral("自动报表收费"), QStringLiteral("自动报表")};
    case ChargedIcon::Ledger:
      return {&k.T13流程仿真收费, QStringLiteral("流程仿真收费"), QStringLiteral("流程仿真")};
    case ChargedIcon::Board:
      return {&k.T11可视盘面收费, QStringLiteral("可视盘面收费"), QStringLiteral("可视盘面")};
    case ChargedIcon::Intelligence:
      break;
  }
  return {&k.T9情报中心收费, QString(), QStringLiteral("间谍")};
}

// The journal row of a fee: the one place this folder writes 日志.
void WriteFeeJournal(common::ProgramContext& ctx, double fee, const QString& item) {
  common::WriteBusinessLog(ctx, {.业务类型 = QStringLiteral("支付管理费及其他"),
                                 .数量 = fee,
                                 .业务代号 = ctx.CurrentCompany,
                                 .收付类型 = QStringLiteral("付"),
                                 .摘要 = item,
                                 .TB = QStringLiteral("C"),
                                 .TC = fee,
                                 .TF = ctx.CurrentStep.left(4)});
}

// The company's newest journal row: the charge's own row, written after it, is newer.
qint64 NewestJournalRow(common::Database& db, const QString& company) {
  return static_cast<qint64>(
      common::LeadingNumber(db.scalar(QStringLiteral("select max(序号) from 日志 where 公司 = ?"), {company})));
}

// The charge of a click; `journalMark`, when given, receives the company's newest journal row read
// in the charge's transaction before it books anything.
QString ChargeIcon(engine::Engine& e, ChargedIcon icon, std::optional<qint64>* journalMark) {
  common::ProgramContext& ctx = e.ctx;
  const Charge charge = ChargeOf(e.rules, icon);
  const double fee = charge.fee->number();
  // A free icon opens no transaction and skips even the report check.
  if (fee == 0) return {};
  common::Database& db = e.db();
  common::Transaction transaction(db);
  // Once the year's report is submitted, a charged icon is refused; every early return leaves
  // before commit().
  if (statements::IsReportDone(ctx, ctx.CurrentCompany))
    return QStringLiteral("该年度的财务报表已经提交完毕，不能使用") + charge.feature +
           QStringLiteral("功能\n\r因为教师端设置了") + charge.feature + QStringLiteral("功能为收费项目。");
  if (charge.item.isEmpty()) return {};
  if (statements::GetCash(db, ctx.CurrentCompany) < fee) return kCashShort;
  // The mark is read inside the transaction before anything is booked, so any later row with this
  // fee's summary is this charge's own.
  if (journalMark) *journalMark = NewestJournalRow(db, ctx.CurrentCompany);
  common::RecordExpense(ctx, QStringLiteral("其他费用"), fee, charge.item);
  common::UpdateCash(ctx, QStringLiteral("-"), fee);
  WriteFeeJournal(ctx, fee, charge.item);
  common::RecordTeamOperation(ctx, QStringLiteral("Form1"), fee, charge.item);
  transaction.commit();
  return {};
}

}  // namespace

NavHover NavHoverText(const QString& icon) {
  struct Row {
    const char* icon;
    const char* caption;
    const char* explanation;
  };
  static const Row kRows[] = {
      {"Nav导航报表", "自动化报表（账）",
       "    通过自动报表，你可以准确了解目前企业的财务状况。它也可以帮助你校对你的手工财务报表。"},
      {"Nav导航流程", "流程控制仿真（表）",
       "    通过手工账仿真功能，你能随时对照你所做的业务进程控制表，及时发现错误，尽早纠正错误。"},
      {"Nav导航盘面", "可视化盘面（盘）",
       "    通过可视盘面，你可以轻松的了解目前企业的资产状状况。它也可以帮助你校对你的物理盘面。"},
      {"Nav导航间谍", "市场间谍", "    通过市场间谍功能，你能快速的收集竞争对手的商业情报，始终立于不败之地。"},
      {"Nav导航动推", "动态推盘", "    通过动态推盘功能，你可以感觉像在手工zi上一样进行操作，体验模拟经营的乐趣。"},
      {"NAV导航信息化", "信息化处理",
       "    使用信息化功能，你可以将手工zi业务和Kx软件操作相互对应起来学习，形成两者之间的概念桥梁。"},
      {"Nav系统扩展", "系统功能扩展", "    通过系统扩展，你可以配置使用更多的功能。"},
  };
  for (const Row& row : kRows)
    if (icon == QString::fromUtf8(row.icon))
      return {QString::fromUtf8(row.caption), QString::fromUtf8(row.explanation)};
  return {};
}

QString FeeLabel(const rules::RuleBook& rules, const QString& icon) {
  const rules::重要参数& k = rules.KeyParameters;
  const auto priced = [](const rules::MaybeValue& fee) {
    // A fee of 2 shows as FormatNumber(2) followed by "/M次". The intelligence icon shows only
    // "需要付费" without its amount, and any icon not listed shows "免费".
    return fee.number() == 0 ? QStringLiteral("免费") : common::FormatNumber(fee.number()) + QStringLiteral("/M次");
  };
  if (icon == QStringLiteral("Nav导航报表")) return priced(k.T10自动报表收费);
  if (icon == QStringLiteral("Nav导航流程")) return priced(k.T13流程仿真收费);
  if (icon == QStringLiteral("Nav导航盘面")) return priced(k.T11可视盘面收费);
  if (icon == QStringLiteral("Nav导航间谍"))
    return k.T9情报中心收费.number() == 0 ? QStringLiteral("免费") : QStringLiteral("需要付费");
  return QStringLiteral("免费");
}

QString UseChargedIcon(engine::Engine& e, ChargedIcon icon) { return ChargeIcon(e, icon, nullptr); }

QString IconCharges::use(ChargedIcon icon) {
  std::optional<qint64> mark;
  try {
    return ChargeIcon(engine_, icon, &mark);
  } catch (const common::LostConnection& e) {
    // A charge is held only when it got as far as reading its mark and the commit's outcome is
    // unknown; the exception is rethrown in every case.
    if (mark && e.message() == common::kCommitUnknown) held_ = HeldCharge{icon, *mark};
    throw;
  }
}

// held_ is cleared whatever the query finds. For example, with mark 57, a row 58 summarised
// "自动报表收费" returns Statements, so the caller can treat that click as already charged.
std::optional<ChargedIcon> IconCharges::settle() {
  if (!held_) return std::nullopt;
  const HeldCharge held = *held_;
  const QString booked = engine_.db().scalar(
      QStringLiteral("select count(*) from 日志 where 公司 = ? and 序号 > ? and 业务类型 = '支付管理费及其他' and 摘要 = ?"),
      {engine_.ctx.CurrentCompany, held.journalMark, ChargeOf(engine_.rules, held.icon).item});
  held_.reset();
  if (common::LeadingNumber(booked) > 0) return held.icon;
  return std::nullopt;
}

// This fee makes no cash or report check and writes no team operation log, and it returns the
// amount charged, or 0 when the fee is free.
double BookIntelligenceFee(engine::Engine& e) {
  common::ProgramContext& ctx = e.ctx;
  const double fee = e.rules.KeyParameters.T9情报中心收费.number();
  if (fee == 0) return 0;
  const QString item = QStringLiteral("情报中心收费");
  common::Transaction transaction(e.db());
  common::RecordExpense(ctx, QStringLiteral("其他费用"), fee, item);
  common::UpdateCash(ctx, QStringLiteral("-"), fee);
  WriteFeeJournal(ctx, fee, item);
  transaction.commit();
  return fee;
}

}  // namespace team
