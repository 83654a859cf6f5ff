#include "selection/Seat.h"

#include <cmath>

#include "common/Database.h"
#include "common/Numbers.h"
#include "common/OperationLog.h"
#include "common/Routines.h"
#include "common/TimeCounter.h"
#include "engine/OpsAdvertising.h"

namespace selection {

using platform::Icon;

namespace {

// Adds to a 16-bit style running sum, each addition rounded half to even.
void AddRounded(int64_t& sum, double value) { sum = static_cast<int64_t>(common::RoundHalfEven(sum + value)); }

}  // namespace

SelectionSeat::SelectionSeat(engine::Engine& e) : e_(e) {
  common::Database& db = e.db();
  const common::TextRow iso =
      db.query(QStringLiteral("select ISO9000, ISO14000 from 记录研发 where 公司 = ?"), {e.ctx.CurrentCompany})
          .value(0);
  iso9000_ = iso.value(0);
  iso14000_ = iso.value(1);
  turnSeconds_ = static_cast<int>(
      std::lround(common::LeadingNumber(db.scalar(QStringLiteral("select 选单时间 from 规则库_重要参数 limit 1")))));
  year_ = QString::number(common::YearOfTime(e.ctx.CurrentTime));
}

const QString& SelectionSeat::company() const { return e_.ctx.CurrentCompany; }

const SeatView& SelectionSeat::tick() {
  view_.ordersChanged = false;
  // The stop and the pool in one round trip (on a server): a seat looks at both every second.
  const common::ReadsAhead ahead = e_.db().readAhead({common::SelectionStopRead(), PoolRead()});
  if (common::IsSelectionStopped(e_.ctx)) {
    view_.finished = true;
    view_.covered = true;
    view_.coverText = kAllChosenText;  // kept until the window closes
    view_.canAct = false;
    return view_;
  }
  view_.finished = false;
  view_.running = true;
  view_.pool = ReadPool(e_.db());
  const int line = RowOnTurn(view_.pool);
  if (line < 0) {
    // No release is running: nothing to choose from.
    view_.covered = true;
    view_.canAct = false;
    shownKey_.clear();
    return view_;
  }
  const PoolRow& row = view_.pool[line];
  view_.market = row.market;
  view_.product = row.product;
  // Read again at the first second of a turn, while nothing is shown, and whenever the release,
  // the company on turn or its picks differ from what the list was read for (a second this seat
  // missed, or a release that followed the last without an empty pool in between).
  const bool firstSecond = row.turnLength == row.timeLeft;
  if ((!row.answered() && (firstSecond || view_.covered)) || TurnKey(row) != shownKey_) reloadOrders();
  // Rank 1's first turn starts at twice the turn length: its first second is not below that.
  view_.canAct = row.company == company() && row.timeLeft < 2 * turnSeconds_ && !row.answered();
  return view_;
}

void SelectionSeat::setSort(SortChoice choice) {
  sort_ = choice;
  reloadOrders();
}

void SelectionSeat::reloadOrders() {
  view_.orders = LoadFreeOrders(e_.db(), year_, view_.market, view_.product, sort_);
  view_.ordersChanged = true;
  view_.covered = view_.orders.isEmpty();
  const int line = RowOnTurn(view_.pool);
  shownKey_ = line >= 0 ? TurnKey(view_.pool[line]) : QString();
}

bool SelectionSeat::pick(const OrderCard& chosen) {
  platform::Messages& messages = e_.messages();
  if (chosen.number.isEmpty()) {
    messages.show(QStringLiteral("没有选择订单，请重新选择"), Icon::None, e_.ctx.ProgramTitle);
    return false;
  }
  common::Database& db = e_.db();
  if (!db.query(QStringLiteral("select 订单号 from 市场订单 where 订单号 = ? and coalesce(选择公司, '') <> ''"),
                {chosen.number})
           .isEmpty()) {
    messages.show(QStringLiteral("本单已被其它公司选择！"), Icon::Information);
    return false;
  }
  const QString refusal =
      engine::CertificateRefusal(chosen.iso, iso9000_ == QLatin1String("1"), iso14000_ == QLatin1String("1"));
  if (!refusal.isEmpty()) {
    messages.show(refusal, Icon::Information);
    return false;
  }
  const QString market = view_.market;
  engine::OrderPick outcome;
  {
    common::Transaction tx(db);
    outcome = engine::PickMarketOrder(e_, chosen.number);
    if (outcome.taken) {
      common::RecordTeamOperation(
          e_.ctx, QStringLiteral("订单选择"), 0,
          QStringLiteral("选择订单编号：") + chosen.number + QStringLiteral("，市场 ") + market);
      tx.commit();
    }
  }
  if (!outcome.taken) {
    if (!outcome.refusal.isEmpty()) messages.show(outcome.refusal, Icon::Information);
    return false;
  }
  reloadOrders();
  view_.canAct = false;
  return true;
}

bool SelectionSeat::giveUp() {
  // The question names the release shown now; the answer acts only on that release and only while
  // the company's own row is still on turn when it arrives.
  const QString market = view_.market;
  const QString product = view_.product;
  const QString what = QStringLiteral("第[") + year_ + QStringLiteral("]年、[") + market + QStringLiteral("]市场、[") +
                       product + QStringLiteral("]产品的选单机会");
  if (!e_.messages().ask(QStringLiteral("确定要放弃") + what + QStringLiteral("吗？"))) return false;
  common::Database& db = e_.db();
  bool givenUp = false;
  {
    common::Transaction tx(db);
    givenUp =
        db.execute(QStringLiteral("update 市场竞单池 set 剩余选单次数 = 1, 主动提交 = '是' where 当前状态 = "
                                  "'选中' and 公司 = ? and 市场 = ? and 产品 = ? and coalesce(主动提交, '') <> '是'"),
                   {company(), market, product}) > 0;
    if (givenUp) {
      common::RecordTeamOperation(e_.ctx, QStringLiteral("放弃选单"), 0,
                                  QStringLiteral("放弃") + what + QStringLiteral("。"));
      tx.commit();
    }
  }
  if (!givenUp) {
    e_.messages().show(QStringLiteral("本公司的选单时间已过，未能放弃选单！"), Icon::Information);
    return false;
  }
  view_.canAct = false;
  return true;
}

HeldOrders SelectionSeat::heldOrders() { return LoadHeldOrders(e_.db(), company(), year_); }

HeldOrders LoadHeldOrders(common::Database& db, const QString& company, const QString& year) {
  HeldOrders held;
  for (const common::TextRow& r :
       db.query(QStringLiteral("select 订单号, 产品, 数量, 单价, 总额, 账期, 条件1, 市场, 条件2, 条件3 from 市场订单 "
                               "where 年度 = ? and 选择公司 = ? order by 产品, 订单号"),
                {year, company})) {
    held.rows << QStringList{r[0], r[1], r[2], r[3], r[4], r[5], DeliveryText(r[6]), r[7], IsoText(r[8], r[9])};
    const int k = static_cast<int>(common::LeadingNumber(r[1].mid(1)));
    if (k < 1 || k > 5) continue;
    AddRounded(held.quantity[k - 1], common::LeadingNumber(r[2]));
    AddRounded(held.total[k - 1], common::LeadingNumber(r[4]));
  }
  return held;
}

}  // namespace selection
