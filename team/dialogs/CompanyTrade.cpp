/*
 * Trades raw materials or finished goods between companies. The seller files an offer as a row of
 * 记录企业交易. The addressee accepts it, which moves stock and cash between the two companies. Each
 * side books the difference between the agreed total and the standard direct cost as other income
 * or expense. A TradeKind supplies the stock table, item prefix, type and message texts for each
 * kind of goods. Acceptance works with the context set to the buyer, and ActingAs switches it to
 * the seller just long enough to write the seller's journal row. Filing and acceptance each run in
 * one transaction, committed only at the end.
 */
#include "team/dialogs/CompanyTrade.h"

#include <cmath>
#include <optional>

#include "common/Ledger.h"
#include "common/Numbers.h"
#include "common/OperationLog.h"
#include "common/Routines.h"
#include "statements/Getters.h"
#include "statements/StatementFlags.h"

namespace team {
namespace {

const QString kNoOffer = QStringLiteral("没有可选择的交易");
const QString kSignedAlready = QStringLiteral("不能重复交易");
constexpr double kLargest = 1e9;  // quantities and totals beyond any game's figures

// The raw-material kind uses prefix "R"; every other kind is treated as finished goods.
bool IsRawMaterial(const TradeKind& kind) { return kind.prefix == QStringLiteral("R"); }

bool ItemEnabled(const rules::RuleBook& book, const TradeKind& kind, int i) {
  return rules::IsEnabled(IsRawMaterial(kind) ? book.MaterialRules.原材料启用 : book.ProductRules.产品启用, i);
}

// Item codes are part of statement text (the stock column): only the kind's five codes pass.
bool ValidItem(const TradeKind& kind, const QString& item) {
  // The item goes into a column name through StockColumn. Only prefix plus 1 to 5 passes: "R3"
  // gives column "R3库存", while "R6", or "P1" for raw material, is refused.
  for (int i = 1; i <= 5; ++i)
    if (item == kind.prefix + QString::number(i)) return true;
  return false;
}

double UnitCost(const rules::RuleBook& book, const TradeKind& kind, const QString& item) {
  return (IsRawMaterial(kind) ? book.MaterialRules.直接成本(item) : book.ProductRules.直接成本(item)).number();
}

QString StockColumn(const QString& item) { return item + QStringLiteral("库存"); }

double Stock(engine::Engine& e, const TradeKind& kind, const QString& item, const QString& company) {
  return common::LeadingNumber(e.db().scalar(
      QStringLiteral("select %1 from %2 where 公司 = ?").arg(StockColumn(item), kind.stockTable), {company}));
}

// Swapping the two columns gives either the offers the current company made or the offers
// addressed to it.
QVector<TradeOffer> Offers(engine::Engine& e, const TradeKind& kind, const QString& otherColumn,
                           const QString& ownColumn) {
  QVector<TradeOffer> offers;
  const common::TextRows rows =
      e.db().query(QStringLiteral("select 交易标的, %1, 数量, 总额, 对方签字, 序号 from 记录企业交易 "
                                  "where %2 = ? and 交易类型 = ? order by 序号")
                       .arg(otherColumn, ownColumn),
                   {e.ctx.CurrentCompany, kind.type});
  for (const common::TextRow& r : rows)
    offers.push_back({r.value(0), r.value(1), r.value(2), r.value(3), r.value(4), r.value(5)});
  return offers;
}

// The other side's amount of other income or expense: the difference between the agreed total and
// the standard cost, income to the side it favours.
void BookDifference(common::ProgramContext& ctx, const TradeKind& kind, const QString& company, double gain) {
  // A gain of 0 books nothing. For example, with a total of 100 and a cost of 80, the seller gets
  // 20 other income and the buyer 20 other expense.
  if (gain > 0) common::RecordOtherInOut(ctx, company, QStringLiteral("其他收入"), gain, kind.caption);
  if (gain < 0) common::RecordOtherInOut(ctx, company, QStringLiteral("其他支出"), -gain, kind.caption);
}

// The journal stamps its rows with the context's company and quarter: the seller's row is written
// as the seller, and the buyer's values come back whatever happens.
class ActingAs {
 public:
  // The destructor restores the saved company and time on every way out of the scope, including
  // early returns.
  ActingAs(common::ProgramContext& ctx, const QString& company, const QString& time)
      : ctx_(ctx), company_(ctx.CurrentCompany), time_(ctx.CurrentTime) {
    ctx_.CurrentCompany = company;
    ctx_.CurrentTime = time;
  }
  ~ActingAs() {
    ctx_.CurrentCompany = company_;
    ctx_.CurrentTime = time_;
  }
  ActingAs(const ActingAs&) = delete;
  ActingAs& operator=(const ActingAs&) = delete;

 private:
  common::ProgramContext& ctx_;
  QString company_, time_;
};

}  // namespace

const TradeKind& RawMaterialTrade() {
  // Built once on first call; callers hold a reference to this static object.
  static const TradeKind kind{QStringLiteral("原材料"),
                              QStringLiteral("R"),
                              QStringLiteral("记录原材料"),
                              QStringLiteral("企业间原材料交易"),
                              QStringLiteral("原材料"),
                              QStringLiteral("出售原材料"),
                              QStringLiteral("购买原材料"),
                              QStringLiteral("材料数量不足"),
                              QStringLiteral("出售原材料交易意向已发出"),
                              QStringLiteral("原材料"),
                              QStringLiteral("购买成功")};
  return kind;
}

const TradeKind& FinishedGoodsTrade() {
  static const TradeKind kind{QStringLiteral("产成品"),
                              QStringLiteral("P"),
                              QStringLiteral("记录产成品"),
                              QStringLiteral("企业间产成品交易"),
                              QStringLiteral("产成品"),
                              QStringLiteral("出售产成品"),
                              QStringLiteral("购买产成品"),
                              QStringLiteral("产成品数量不足"),
                              QStringLiteral("出售产成品交易意向已发出"),
                              QStringLiteral("产品"),
                              QStringLiteral("购买产成品成功")};
  return kind;
}

QVector<TradeOffer> OwnOffers(engine::Engine& e, const TradeKind& kind) {
  return Offers(e, kind, QStringLiteral("对方公司"), QStringLiteral("公司"));
}

QVector<TradeOffer> OffersToMe(engine::Engine& e, const TradeKind& kind) {
  return Offers(e, kind, QStringLiteral("公司"), QStringLiteral("对方公司"));
}

TradeForm LoadTrade(engine::Engine& e, const TradeKind& kind) {
  TradeForm form;
  for (int i = 1; i <= 5; ++i)
    if (ItemEnabled(e.rules, kind, i)) form.items << kind.prefix + QString::number(i);
  // Addressees are U1 to U<CompanyCount>, leaving out the current company.
  for (int i = 1; i <= e.ctx.CompanyCount; ++i) {
    const QString code = QStringLiteral("U") + QString::number(i);
    if (code != e.ctx.CurrentCompany) form.addressees << code;
  }
  form.own = OwnOffers(e, kind);
  form.toMe = OffersToMe(e, kind);
  return form;
}

TradeAnswer FileOffer(engine::Engine& e, const TradeKind& kind, const QString& item, const QString& quantityText,
                      const QString& totalText, const QString& addressee) {
  common::ProgramContext& ctx = e.ctx;
  const std::optional<double> quantity = common::ParseNumber(quantityText);
  // Writing the test as !(x > 0) also refuses a value that is not a number.
  if (!quantity || !(*quantity > 0))
    return {QStringLiteral("填写交易数量不合法，必须是大于零的数字！"), TradeField::Quantity};
  // Goods move in whole units.
  if (*quantity != std::floor(*quantity) || *quantity > kLargest)
    return {QStringLiteral("填写交易数量不合法，必须是大于零的整数！"), TradeField::Quantity};
  const std::optional<double> total = common::ParseNumber(totalText);
  if (!total || !(*total > 0) || *total > kLargest)
    return {QStringLiteral("填写交易总额不合法，必须是大于零的数字！"), TradeField::Total};
  if (addressee == ctx.CurrentCompany) return {QStringLiteral("不能与自己进行交易！"), TradeField::Addressee};
  // The item is checked before Stock because Stock puts it into a column name.
  if (!ValidItem(kind, item)) return {kNoOffer};
  common::Transaction transaction(e.db());
  // Filing only checks the seller's stock and does not set it aside. Acceptance checks the stock
  // again and takes it then.
  if (*quantity > Stock(e, kind, item, ctx.CurrentCompany)) return {kind.ownStockShort};
  const QString q = common::FormatNumber(*quantity);
  const QString t = common::FormatNumber(*total);
  e.db().insertRow(QStringLiteral("记录企业交易"),
                   {kind.type, item, ctx.CurrentCompany, addressee, QString(), q, t, QStringLiteral("0")});
  common::RecordTeamOperation(ctx, kind.caption, 0,
                              QStringLiteral("出售") + kind.itemLabel + QStringLiteral("： （　") + ctx.CurrentCompany +
                                  QStringLiteral("公司出售给") + addressee + QStringLiteral("公司  ") + item +
                                  kind.summaryWord + QStringLiteral("，数量") + q + QStringLiteral("，总额") + t +
                                  QStringLiteral("）"));
  transaction.commit();
  return {};
}

QString AcceptOffer(engine::Engine& e, const TradeKind& kind, const QString& key) {
  common::ProgramContext& ctx = e.ctx;
  common::Database& db = e.db();
  const QString buyer = ctx.CurrentCompany;
  // An empty key means nothing is selected, and the database is not touched.
  if (key.isEmpty()) return kNoOffer;
  common::Transaction transaction(db);
  // The offer as it is stored now: gone (its seller has left the year, or rolled back), another
  // company's, or another kind's, it cannot be accepted here.
  const common::TextRow offer =
      db.query(QStringLiteral("select 交易标的, 公司, 对方公司, 对方签字, 数量, 总额, 交易类型 "
                              "from 记录企业交易 where 序号 = ?"),
               {common::LeadingNumber(key)})
          .value(0);
  const QString item = offer.value(0), seller = offer.value(1);
  // A missing row, an offer addressed to someone else, a different trade type or a bad item all
  // get the same no-offer answer.
  if (offer.isEmpty() || offer.value(2) != buyer || offer.value(6) != kind.type || !ValidItem(kind, item))
    return kNoOffer;
  if (!offer.value(3).isEmpty()) return kSignedAlready;
  // Once the seller's annual report is submitted, its books are closed to this trade.
  if (statements::IsReportDone(ctx, seller))
    return seller + QStringLiteral("公司的年度财务报表已经提交完毕，不能使用该功能。");
  const double quantity = common::LeadingNumber(offer.value(4));
  const double total = common::LeadingNumber(offer.value(5));
  const QString q = common::FormatNumber(quantity), t = common::FormatNumber(total);
  const QString sellerShort =
      seller + QStringLiteral("公司") + kind.itemLabel + item + QStringLiteral("库存小于交易量，不能完成");
  // This read gives the friendly message early. The conditional update below enforces the same
  // limit.
  if (quantity > Stock(e, kind, item, seller)) return sellerShort;
  if (statements::GetCash(db, buyer) < total) return QStringLiteral("现金数量不足，必须紧急筹资！");
  // The standard cost is quantity times the item's direct cost; for example, 3 units at 10 give
  // 30.
  const double cost = quantity * UnitCost(e.rules, kind, item);
  const QString stockColumn = StockColumn(item);

  // The signature and the seller's stock are taken by conditional updates: a second acceptance of
  // the offer, or another buyer taking the same stock at the same moment, changes no row.
  if (db.execute(QStringLiteral("update 记录企业交易 set 对方签字 = ? "
                                "where 序号 = ? and 对方公司 = ? and coalesce(对方签字, '') = ''"),
                 {buyer, common::LeadingNumber(key), buyer}) != 1)
    return kSignedAlready;
  if (db.execute(
          QStringLiteral("update %1 set %2 = %2 - ? where 公司 = ? and %2 >= ?").arg(kind.stockTable, stockColumn),
          {quantity, seller, quantity}) != 1)
    return sellerShort;
  // The seller's cash is raised by its company key directly, because the context still names the
  // buyer.
  db.execute(QStringLiteral("update 记录现金 set 现金 = 现金 + ? where 公司 = ?"), {total, seller});
  BookDifference(ctx, kind, seller, total - cost);
  {
    // The seller's step is read before ActingAs, and the block ends the switch before any of the
    // buyer's rows are written.
    const QString sellerStep = common::GetCompanyBusiness(ctx, seller);
    ActingAs asSeller(ctx, seller, common::GetCompanyTime(ctx, seller));
    common::WriteBusinessLog(ctx, {.业务类型 = QStringLiteral("企业间出售") + kind.itemLabel,
                                   .数量 = quantity,
                                   .业务代号 = item,
                                   .收付类型 = QStringLiteral("收"),
                                   .摘要 = seller + QStringLiteral("公司向") + buyer + QStringLiteral("公司出售") +
                                           item + kind.itemLabel + q + QStringLiteral("个"),
                                   .TB = QStringLiteral("C"),
                                   .TC = total,
                                   .TD = common::FormatNumber(cost),
                                   .TF = sellerStep.left(4)});
  }
  // The buyer's stock is added without a condition, because the seller's side has already
  // succeeded.
  db.execute(QStringLiteral("update %1 set %2 = %2 + ? where 公司 = ?").arg(kind.stockTable, stockColumn),
             {quantity, buyer});
  // With the context back on the buyer, this takes the total from the buyer's cash.
  common::UpdateCash(ctx, QStringLiteral("-"), total);
  BookDifference(ctx, kind, buyer, cost - total);
  common::RecordTeamOperation(ctx, kind.caption, 0,
                              QStringLiteral("购买") + kind.itemLabel + QStringLiteral("： （　") + buyer +
                                  QStringLiteral("公司购买") + seller + QStringLiteral("公司  ") + item +
                                  kind.summaryWord + QStringLiteral("，数量") + q + QStringLiteral("，总额") + t +
                                  QStringLiteral("）"));
  common::WriteBusinessLog(ctx, {.业务类型 = QStringLiteral("企业间购入") + kind.itemLabel,
                                 .数量 = quantity,
                                 .业务代号 = item,
                                 .收付类型 = QStringLiteral("付"),
                                 .摘要 = buyer + QStringLiteral("公司向") + seller + QStringLiteral("公司购买") + item +
                                         kind.itemLabel + q + QStringLiteral("个"),
                                 .TB = QStringLiteral("C"),
                                 .TC = total,
                                 .TD = common::FormatNumber(cost),
                                 .TF = ctx.CurrentStep.left(4)});
  // Only here do the signature, both stock changes, both cash changes, the differences and the
  // journal rows take effect together.
  transaction.commit();
  return {};
}

}  // namespace team
