/*
 * Serves the product, market and certificate development dialogs through one set of functions
 * switched on DevelopmentKind. LoadDevelopment builds the rows from four sources: the engine's
 * item table, the company's 记录研发 finished flags, the engine's investment count and the rule book's
 * enable flags. CheckDevelopmentChoice refuses an empty choice or an item the engine already
 * recorded this quarter. InvestInDevelopment sends one flag per row to the engine inside a
 * recorded transaction and shows two manager bubbles only on success. InvestInDevelopment does not
 * repeat the check itself.
 */
#include "team/dialogs/Development.h"

#include <QStringList>
#include <algorithm>

#include "common/Database.h"
#include "common/Numbers.h"
#include "engine/OpsManagerBubble.h"
#include "team/dialogs/RecordedAction.h"

namespace team {

namespace {

// Points into the rule book, so the pointer lives as long as the book. Certificates get null,
// which LoadDevelopment reads as every item enabled.
const rules::EnableArray* EnableFlags(const rules::RuleBook& book, DevelopmentKind kind) {
  switch (kind) {
    case DevelopmentKind::Products:
      return &book.ProductRules.产品启用;
    case DevelopmentKind::Markets:
      return &book.MarketRules.市场启用;
    case DevelopmentKind::Certificates:
      break;
  }
  return nullptr;  // both certificates always show
}

// The check box caption of an item: certificates by their short names.
QString CaptionOf(const QString& item) {
  if (item == QStringLiteral("ISO9000")) return QStringLiteral("ISO9K");
  if (item == QStringLiteral("ISO14000")) return QStringLiteral("ISO14K");
  return item;
}

// Certificates leave the switch and reach InvestIsoCert, as does any kind the switch does not
// match.
QString InvestFlags(engine::Engine& e, DevelopmentKind kind, const QString& flags) {
  switch (kind) {
    case DevelopmentKind::Products:
      return engine::InvestProductRnd(e, flags);
    case DevelopmentKind::Markets:
      return engine::InvestMarketDev(e, flags);
    case DevelopmentKind::Certificates:
      break;
  }
  return engine::InvestIsoCert(e, flags);
}

}  // namespace

// Function-local statics are built once on first call, so the returned references stay valid for
// the program's life.
const DevelopmentTexts& TextsOf(DevelopmentKind kind) {
  static const DevelopmentTexts kProducts{QStringLiteral("Kdevelope"), QStringLiteral("产品研发业务"),
                                          QStringLiteral("产品选择"),  QStringLiteral("请选择产品"),
                                          QStringLiteral("开发！"),    QStringLiteral("产品研发"),
                                          QStringLiteral("产品研发")};
  static const DevelopmentTexts kMarkets{QStringLiteral("Kmarket"),    QStringLiteral("市场开拓业务"),
                                         QStringLiteral("市场选择"),   QStringLiteral("请选择要开发的市场"),
                                         QStringLiteral("市场开发！"), QStringLiteral("市场开发"),
                                         QStringLiteral("市场研发")};
  // The certification dialog records its investments under the market development's label.
  static const DevelopmentTexts kCertificates{QStringLiteral("Kiso"),
                                              QStringLiteral("ISO认证业务"),
                                              QStringLiteral("认证        选择"),
                                              QStringLiteral("请选择要开发的认证类型"),
                                              QStringLiteral("质量认证开发！"),
                                              QStringLiteral("市场开发"),
                                              QStringLiteral("认证开发")};
  switch (kind) {
    case DevelopmentKind::Products:
      return kProducts;
    case DevelopmentKind::Markets:
      return kMarkets;
    case DevelopmentKind::Certificates:
      break;
  }
  return kCertificates;
}

QVector<DevelopmentRow> LoadDevelopment(common::ProgramContext& ctx, const rules::RuleBook& book,
                                        DevelopmentKind kind) {
  // The engine's item order fixes the row order: item k matches the k-th selected column and
  // enable flag k + 1.
  const std::vector<engine::DevelopmentItem> items = engine::DevelopmentItems(book, kind);
  const QString type = engine::DevelopmentType(kind);
  QStringList columns;
  for (const engine::DevelopmentItem& item : items) columns << item.column;
  // The columns are the fixed 记录研发 names of the engine's item table.
  const common::TextRow finished =
      ctx.db()
          .query(QStringLiteral("select %1 from 记录研发 where 公司 = ?").arg(columns.join(QLatin1Char(','))),
                 {ctx.CurrentCompany})
          .value(0);
  const rules::EnableArray* enabled = EnableFlags(book, kind);
  QVector<DevelopmentRow> rows;
  for (int k = 0; k < int(items.size()); ++k) {
    const engine::DevelopmentItem& item = items[size_t(k)];
    DevelopmentRow row;
    row.item = item.name;
    row.caption = CaptionOf(item.name);
    row.cost = item.cost.text() + QStringLiteral("W");
    // The time is truncated by int() and clamped to 0..8, so a time of 10 shows 8 squares and a
    // negative one shows 0.
    row.squares = std::clamp(int(item.time.number()), 0, kDevelopmentSquares);
    row.invested = engine::CountInvestments(ctx.db(), ctx.CurrentCompany, type, item.name);
    // A company with no 记录研发 row gives empty values, so every item counts as unfinished. Only the
    // exact text "1" marks an item finished.
    row.finished = finished.value(k) == QStringLiteral("1");
    // Disabled items still get a row here, with enabled false.
    row.enabled = !enabled || rules::IsEnabled(*enabled, k + 1);
    rows << row;
  }
  return rows;
}

QString CheckDevelopmentChoice(common::ProgramContext& ctx, const rules::RuleBook& book, DevelopmentKind kind,
                               const QVector<DevelopmentRow>& rows, const QVector<bool>& ticked) {
  const DevelopmentTexts& texts = TextsOf(kind);
  // ticked is indexed like rows. An empty vector, or one with no true entry, gives the no-choice
  // message.
  if (!ticked.contains(true)) return texts.noChoice;
  engine::Engine e{ctx, book};
  QStringList repeated;
  // value(k) is false past the end of ticked, so a short vector leaves the remaining rows
  // unticked. For example, ticked P1 and P3 both recorded this quarter give "本季度不能重复P1、P3" plus
  // the kind's suffix.
  for (int k = 0; k < rows.size(); ++k)
    if (ticked.value(k) && engine::ProjectRecordExists(e, ctx.CurrentCompany, engine::DevelopmentType(kind),
                                                       rows[k].item, ctx.CurrentTime))
      repeated << rows[k].item;
  if (repeated.isEmpty()) return QString();
  return QStringLiteral("本季度不能重复") + repeated.join(QStringLiteral("、")) + texts.repeatSuffix;
}

QString InvestInDevelopment(common::ProgramContext& ctx, const rules::RuleBook& book, DevelopmentKind kind,
                            const QVector<DevelopmentRow>& rows, const QVector<bool>& ticked) {
  const DevelopmentTexts& texts = TextsOf(kind);
  double amount = 0;
  QString names;
  QStringList flags;
  for (int k = 0; k < rows.size(); ++k) {
    // Each row adds a flag in row order, ticked or not. Three rows with only the second ticked
    // give "0:1:0".
    flags << (ticked.value(k) ? QStringLiteral("1") : QStringLiteral("0"));
    if (!ticked.value(k)) continue;
    // The cost is read back from its label ("20W" gives 20). Each caption is followed by a space,
    // so names keeps a trailing one.
    amount += common::LeadingNumber(rows[k].cost);
    names += rows[k].caption + QLatin1Char(' ');
  }
  const QString total = common::FormatNumber(amount);
  engine::Engine e{ctx, book};
  // The engine call and the operation record carrying the summed amount run together. Two 20W
  // products give a summary such as "进行P1 P2 产品研发，共投入40W".
  const QString answer = RunRecorded(
      ctx, [&] { return InvestFlags(e, kind, flags.join(QLatin1Char(':'))); },
      {texts.screen, amount,
       QStringLiteral("进行") + names + texts.word + QStringLiteral("，共投入") + total + QStringLiteral("W")});
  if (!answer.isEmpty()) return answer;
  // Reached only when the engine returned "", so a refusal skips both bubbles.
  engine::ShowManagerBubble(e, QStringLiteral("销售"), QStringLiteral("进行") + names + texts.word);
  engine::ShowManagerBubble(e, QStringLiteral("财务"),
                            texts.word + QStringLiteral("共投入") + total + QStringLiteral("W"));
  return QString();
}

}  // namespace team
