/*
 * Maps U1's 记录研发 columns onto the twelve development flags and writes the flags back to every
 * company in one statement. kColumns fixes the column order for both the select and the update:
 * the first five are products, the next five are markets and the last two are certificates.
 */
#include "instructor/init/MarketingSetup.h"

#include "instructor/init/SetupCommon.h"

namespace instructor {

namespace {

// The order must match DevelopmentFlags: indexes 0-4, 5-9 and 10-11 are read and bound by
// position.
const char* const kColumns[12] = {"P1",       "P2",       "P3",       "P4",       "P5",      "本地市场",
                                  "区域市场", "国内市场", "亚洲市场", "国际市场", "ISO9000", "ISO14000"};

}  // namespace

DevelopmentFlags LoadDevelopmentTemplate(common::Database& db) {
  QStringList columns;
  for (const char* c : kColumns) columns << QString::fromUtf8(c);
  const common::TextRows rows = db.query(QStringLiteral("select %1 from 记录研发 where 公司 = ? order by 序号 limit 1")
                                             .arg(columns.join(QLatin1Char(','))),
                                         {kTemplateCompany});
  DevelopmentFlags f;
  if (rows.isEmpty()) return f;
  const common::TextRow& r = rows.front();
  for (int i = 0; i < 5; ++i) f.products[i] = r[i] == QStringLiteral("1");
  for (int i = 0; i < 5; ++i) f.markets[i] = r[5 + i] == QStringLiteral("1");
  for (int i = 0; i < 2; ++i) f.iso[i] = r[10 + i] == QStringLiteral("1");
  return f;
}

bool SaveDevelopmentTemplate(common::ProgramContext& ctx, const DevelopmentFlags& f) {
  // The question comes before any write, so a No leaves every row unchanged.
  if (!ConfirmTemplateRewrite(ctx)) return false;
  QStringList sets;
  for (const char* c : kColumns) sets << QString::fromUtf8(c) + QStringLiteral(" = ?");
  QVariantList values;
  auto flag = [](bool on) { return on ? QStringLiteral("1") : QString(QLatin1String("")); };
  for (bool b : f.products) values << flag(b);
  for (bool b : f.markets) values << flag(b);
  for (bool b : f.iso) values << flag(b);
  common::Transaction transaction(ctx.db());
  // The update has no where clause, so every 记录研发 row takes the shown flags, bound in kColumns
  // order.
  ctx.db().execute(QStringLiteral("update 记录研发 set ") + sets.join(QStringLiteral(", ")), values);
  transaction.commit();
  ctx.messages->show(kMarketingSaved, platform::Icon::Information);
  return true;
}

}  // namespace instructor
