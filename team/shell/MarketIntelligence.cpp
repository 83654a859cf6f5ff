/*
 * Builds the market intelligence window's data and answers each collection: LoadIntelligence lists
 * the other companies, labels the fee and books it once per loading, and CollectIntelligence
 * records the attempt, points the view context at the chosen company and picks the window to open.
 * Both read the same key parameter, so a fee of 0 labels the window free and also lifts the cash
 * refusal.
 */
#include "team/shell/MarketIntelligence.h"

#include <algorithm>

#include "common/Numbers.h"
#include "common/OperationLog.h"
#include "statements/Getters.h"
#include "team/shell/IconFees.h"
#include "views/ViewTarget.h"

namespace team {

const QStringList& IntelligenceItems() {
  static const QStringList items = {QStringLiteral("当前报表"), QStringLiteral("历史报表"), QStringLiteral("基本盘面"),
                                    QStringLiteral("当前手工账")};
  return items;
}

IntelligenceForm LoadIntelligence(engine::Engine& e) {
  common::ProgramContext& ctx = e.ctx;
  IntelligenceForm form;
  // Codes run U1 to U<CompanyCount>; a count of 0 gives an empty list.
  for (int i = 1; i <= ctx.CompanyCount; ++i) {
    const QString code = QStringLiteral("U") + QString::number(i);
    if (code != ctx.CurrentCompany) form.companies << code;
  }
  form.fee = e.rules.KeyParameters.T9情报中心收费.number();
  form.feeLabel = form.fee == 0 ? QStringLiteral("免费") : common::FormatNumber(form.fee) + QStringLiteral("/M次");
  // The booking's returned fee is not used here: form.fee already holds the same parameter.
  BookIntelligenceFee(e);
  return form;
}

IntelligenceView CollectIntelligence(engine::Engine& e, const QString& company, const QString& item,
                                     const QString& year) {
  common::ProgramContext& ctx = e.ctx;
  common::Database& db = e.db();
  common::RecordTeamOperation(ctx, QStringLiteral("间谍"), 0,
                              QStringLiteral("间谍： （　公司选择 ") + company + QStringLiteral("，　项目选择 ") +
                                  item + QStringLiteral("，　收集年度 ") + year + QStringLiteral("　）"));
  const common::TextRows position =
      db.query(QStringLiteral("select 当前时间, 当前业务 from 公司信息 where 公司 = ? limit 1"), {company});
  // The record above is already written, so a collection about an unknown company is logged too.
  if (position.isEmpty()) return {QStringLiteral("没有找到") + company + QStringLiteral("公司的信息"), {}, {}};
  ctx.ViewCompany = company;
  ctx.ViewTime = position[0].value(0);
  ctx.ViewStep = position[0].value(1);
  // The cash read is the own company's, and the view context stays pointed at the observed company
  // even when this refuses.
  if (statements::GetCash(db, ctx.CurrentCompany) <= 0 && e.rules.KeyParameters.T9情报中心收费.number() != 0)
    return {QStringLiteral("现金不足！不能查看信息"), {}, {}};

  if (item == QStringLiteral("当前报表")) return {{}, QStringLiteral("ReportAuto"), company};
  if (item == QStringLiteral("历史报表")) {
    if (year.isEmpty()) return {QStringLiteral("该公司还没有可以提交可查询的报表"), {}, {}};
    // Stored statements start at the chosen year's first quarter: year "3" gives (3 - 1) * 4 + 1 =
    // 9.
    ctx.ViewTime = QString::number((static_cast<int>(common::LeadingNumber(year)) - 1) * 4 + 1);
    return {{},
            QStringLiteral("ReportHistory"),
            views::ViewArgument(company, static_cast<int>(common::LeadingNumber(year)))};
  }
  if (item == QStringLiteral("基本盘面")) {
    const QString& mode = ctx.BoardMode;
    QString form;
    if (mode == QLatin1String("Kx"))
      form = QStringLiteral("godesk");
    else if (mode == QLatin1String("Xq"))
      form = QStringLiteral("godeskXq");
    else if (mode == QLatin1String("Zv"))
      form = QStringLiteral("godeskZv");
    // An unknown board mode gives an empty form and argument with no message, so nothing opens.
    return {{}, form, form.isEmpty() ? QString() : company};
  }
  if (item == QStringLiteral("当前手工账")) return {{}, QStringLiteral("ViewAccounts"), QStringLiteral("1")};
  // Any other item answers an empty view: no message and no window.
  return {};
}

}  // namespace team
