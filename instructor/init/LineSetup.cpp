/*
 * Backs the production-line set-up of the template company U1. It reads U1's factories, the line
 * pictures of one factory and the successor cards a line state offers, and writes changes to
 * factories and line slots. The readers query U1 only. The writers update 记录厂房 and 生产线记录 by
 * factory number for every company, or insert rows for companies 1..CompanyCount, so a template
 * change reaches all companies. Every writer asks ConfirmTemplateRewrite before its transaction
 * and returns false when it refuses or is not confirmed.
 */
#include "instructor/init/LineSetup.h"

#include "common/Numbers.h"
#include "instructor/init/OpeningPosition.h"
#include "instructor/init/SetupCommon.h"

namespace instructor {

namespace {

using platform::Icon;

const QString kEmptySlot = QStringLiteral("910");

// A slot is matched by the number common::LeadingNumber reads from its label.
QVariant slotNumber(const QString& slot) { return common::LeadingNumber(slot); }

// The factory number as the slot rows hold it (text).
QString factoryText(const QString& factory) { return common::FormatNumber(common::LeadingNumber(factory)); }

}  // namespace

QVector<TemplateFactory> TemplateFactories(common::Database& db, bool byNumber) {
  QVector<TemplateFactory> factories;
  const QString order = byNumber ? QStringLiteral("厂房编号") : QStringLiteral("序号");
  for (const common::TextRow& r :
       db.query(QStringLiteral("select 厂房编号, 厂房类型, 厂房方式, 厂房状态 from 记录厂房 where 公司 = ? order by ") +
                    order,
                {kTemplateCompany}))
    factories << TemplateFactory{r[0], r[1], r[2], r[3]};
  return factories;
}

QVector<LinePicture> TemplateLines(common::Database& db, const QString& factory) {
  QVector<LinePicture> lines;
  for (const common::TextRow& r :
       db.query(QStringLiteral("select 生产线状态, 净值, 类型, 在产品, 位置, 生产周期, 颜色 from 可视生产线 "
                               "where 公司 = ? and 厂房编号 = ? order by 序号"),
                {kTemplateCompany, factory}))
    lines << LinePicture{r[0], r[1], r[2], r[3], r[4], r[5], r[6], QString(), QString()};
  return lines;
}

QString TemplateLineState(common::Database& db, const QString& factory, const QString& slot) {
  // If a slot has several rows, only the first by 序号 counts.
  return db.scalar(
      QStringLiteral("select 生产线状态 from 可视生产线 where 公司 = ? and 厂房编号 = ? and 生产线编号 = ? "
                     "order by 序号 limit 1"),
      {kTemplateCompany, factory, slotNumber(slot)});
}

QVector<LinePicture> LineSuccessors(common::Database& db, const QString& state) {
  QVector<LinePicture> cards;
  for (const common::TextRow& r : db.query(
           QStringLiteral("select 后继, 类型, 在产品, 位置, 生产周期, 颜色, 财务支出, 资产编号 from 搜索后继生产线 "
                          "where 前接 = ?"),
           {state}))
    cards << LinePicture{r[0], QString(), r[1], r[2], r[3], r[4], r[5], r[6], r[7]};
  return cards;
}

bool SaveTemplateNetValues(common::ProgramContext& ctx, const QString& factory, const QStringList& netValues) {
  QVector<double> values;
  for (int k = 1; k <= 10; ++k) {
    // value() yields an empty string beyond the list's end, so a short list still reaches all ten
    // slots, and each text is judged by TypedNumberOrRefuse.
    const auto v = TypedNumberOrRefuse(ctx, netValues.value(k - 1), QStringLiteral("第%1条生产线的净值").arg(k));
    if (!v) return false;
    values << *v;
  }
  if (!ConfirmTemplateRewrite(ctx)) return false;
  common::Transaction transaction(ctx.db());
  for (int k = 1; k <= 10; ++k)
    ctx.db().execute(QStringLiteral("update 生产线记录 set 净值 = ? where 生产线编号 = ? and 厂房编号 = ?"),
                     {values[k - 1], k, factory});
  transaction.commit();
  return true;
}

bool ClearTemplateLines(common::ProgramContext& ctx, const QString& factory) {
  // Without a factory the save is refused before any question is asked.
  if (factory.isEmpty()) {
    ctx.messages->show(kNoFactory);
    return false;
  }
  if (!ConfirmTemplateRewrite(ctx)) return false;
  common::Transaction transaction(ctx.db());
  // Every slot of the factory, in every company, gets the empty-slot state, a net value of 0 and a
  // build time of 0.
  ctx.db().execute(QStringLiteral("update 生产线记录 set 生产线状态 = '910', 净值 = 0, 标识 = 'Y', 建成时间 = 0 "
                                  "where 厂房编号 = ?"),
                   {factory});
  transaction.commit();
  return true;
}

bool ApplyLineChoice(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& factory,
                     const QString& slot, const QString& currentState, const LineChoice& choice) {
  if (choice.state.isEmpty()) {
    ctx.messages->show(kNoLineChoice, Icon::Information, QStringLiteral("Raro系统"));
    return false;
  }
  if (!ConfirmTemplateRewrite(ctx)) return false;
  common::Database& db = ctx.db();
  const QString where = QStringLiteral(" where 生产线编号 = ? and 厂房编号 = ?");
  const QVariant slotNo = slotNumber(slot);
  common::Transaction transaction(db);
  // Choosing the empty slot resets one slot the same way ClearTemplateLines resets a whole
  // factory.
  if (choice.state == kEmptySlot) {
    db.execute(QStringLiteral("update 生产线记录 set 净值 = 0, 建成时间 = 0, 标识 = 'Y', 生产线状态 = '910'") + where,
               {slotNo, factory});
  } else {
    if (choice.state.mid(2, 1) == QStringLiteral("8")) {
      // When the chosen state's third character is "8", the net value is its second character
      // times the cost: state "138" with cost "5" writes 15.
      const double value = common::LeadingNumber(choice.state.mid(1, 1)) * common::LeadingNumber(choice.cost);
      db.execute(QStringLiteral("update 生产线记录 set 净值 = ?") + where, {value, slotNo, factory});
    }
    const QString lastBuildPeriod =
        QString::number(book.LineTypeRules.安装周期(choice.typeIndex)) + QStringLiteral("8");
    if (currentState.mid(2, 1) == QStringLiteral("8") && currentState.mid(1, 2) == lastBuildPeriod)
      db.execute(QStringLiteral("update 生产线记录 set 建成时间 = -1") + where, {slotNo, factory});
    db.execute(QStringLiteral("update 生产线记录 set 标识 = 'Y', 生产线状态 = ?") + where,
               {choice.state, slotNo, factory});
  }
  transaction.commit();
  return true;
}

QString NextFactoryNumber(common::Database& db) {
  const QString largest =
      db.scalar(QStringLiteral("select max(厂房编号) from 记录厂房 where 公司 = ?"), {kTemplateCompany});
  // When the query yields an empty text, numbering starts at 1; otherwise the largest number plus
  // one is used, so "3" gives "4".
  return common::FormatNumber(largest.isEmpty() ? 1 : common::LeadingNumber(largest) + 1);
}

bool SaveTemplateFactory(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& editing,
                         const QString& number, const QString& type, const QString& mode) {
  if (type.trimmed().isEmpty()) {
    ctx.messages->show(QStringLiteral("请选择厂房类型"), Icon::Information);
    return false;
  }
  if (mode.trimmed().isEmpty()) {
    ctx.messages->show(QStringLiteral("请选择厂房方式"), Icon::Information);
    return false;
  }
  const auto factoryNumber = common::ParseNumber(number);
  if (!factoryNumber) {
    ctx.messages->show(QStringLiteral("厂房编号必须是数字"), Icon::Information);
    return false;
  }
  if (!ConfirmTemplateRewrite(ctx)) return false;
  common::Database& db = ctx.db();
  const int n = ctx.CompanyCount;
  const QString slotFactory = common::FormatNumber(*factoryNumber);
  common::Transaction transaction(db);
  // A non-empty editing value means an existing factory, whose type and mode change for every
  // company. Otherwise one row per company is inserted with the state 在用.
  if (!editing.isEmpty()) {
    db.execute(QStringLiteral("update 记录厂房 set 厂房类型 = ?, 厂房方式 = ? where 厂房编号 = ?"),
               {type, mode, *factoryNumber});
  } else {
    for (int c = 1; c <= n; ++c)
      db.insertRow(QStringLiteral("记录厂房"), {CompanyCode(c), *factoryNumber, type, QStringLiteral("在用"), mode});
  }
  // The factory's slots are always rebuilt, so editing a factory also empties its lines. The
  // type's 厂房容量 sets the count: a capacity of 4 gives slots 1..4 for each company.
  db.execute(QStringLiteral("delete from 生产线记录 where 厂房编号 = ?"), {slotFactory});
  const int slotCount = int(book.FactoryRules.厂房容量(type).number());
  for (int c = 1; c <= n; ++c)
    for (int s = 1; s <= slotCount; ++s)
      db.insertRow(QStringLiteral("生产线记录"), {CompanyCode(c), s, kEmptySlot, 0, "Y", 0, slotFactory});
  transaction.commit();
  return true;
}

bool DeleteTemplateFactory(common::ProgramContext& ctx, const QString& editing, const QString& number) {
  if (editing.isEmpty()) {
    ctx.messages->show(QStringLiteral("请选择要删除的行"), Icon::Information);
    return false;
  }
  // The deletion is confirmed first, then the template rewrite, so either answer can stop it.
  if (!ctx.messages->ask(QStringLiteral("要删除此厂房吗？"))) return false;
  if (!ConfirmTemplateRewrite(ctx)) return false;
  const double factoryNumber = common::LeadingNumber(number);
  common::Transaction transaction(ctx.db());
  // Both tables lose the factory for every company: 记录厂房 matched by number, 生产线记录 by the formatted
  // text.
  ctx.db().execute(QStringLiteral("delete from 记录厂房 where 厂房编号 = ?"), {factoryNumber});
  ctx.db().execute(QStringLiteral("delete from 生产线记录 where 厂房编号 = ?"), {factoryText(number)});
  transaction.commit();
  return true;
}

}  // namespace instructor
