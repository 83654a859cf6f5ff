/*
 * Holds the checks that every set-up save runs before it writes: whether any company has left its
 * opening step, and how typed fields become numbers.
 */
#include "instructor/init/SetupCommon.h"

#include "common/Numbers.h"

namespace instructor {

bool GameHasStarted(common::Database& db) {
  // A null 当前时间 or 当前业务 counts as moved, because coalesce turns it into '', which fails the
  // comparison. S1 is never looked at.
  return !db.query(QStringLiteral("select 公司 from 公司信息 where 公司 <> 'S1' and "
                                  "(coalesce(当前时间, '') <> '1' or coalesce(当前业务, '') <> '广告业务') limit 1"))
              .isEmpty();
}

bool ConfirmTemplateRewrite(common::ProgramContext& ctx) {
  if (!GameHasStarted(ctx.db())) return true;
  return ctx.messages->ask(QStringLiteral("已有企业开始经营，保存将按U1改写所有企业的期初数据，确定要保存吗？"));
}

std::optional<double> TypedNumber(const QString& text) {
  // A field of spaces only also reads as 0, before the parser sees it.
  if (text.trimmed().isEmpty()) return 0.0;
  return common::ParseNumber(text);
}

std::optional<double> TypedNumberOrRefuse(common::ProgramContext& ctx, const QString& text, const QString& what) {
  const auto number = TypedNumber(text);
  // The message names the field, so the caller only has to stop.
  if (!number) ctx.messages->show(what + QStringLiteral("必须是数字"), platform::Icon::Information);
  return number;
}

}  // namespace instructor
