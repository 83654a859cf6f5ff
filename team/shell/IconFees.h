#pragma once
// The navigation icons' hover texts and the per-use fees the instructor may set on four of them
// (重要参数 T10自动报表收费, T13流程仿真收费, T11可视盘面收费, T9情报中心收费; 0 is free).
#include <QString>
#include <optional>

#include "engine/Engine.h"

namespace team {

enum class ChargedIcon { Statements, Ledger, Board, Intelligence };

// The hover frame of a navigation icon: its caption and explanation ("" for an icon without one).
struct NavHover {
  QString caption;
  QString explanation;
};
NavHover NavHoverText(const QString& icon);

// The fee label of the hover frame: "免费", or the fee and "/M次" ("需要付费" for the intelligence).
QString FeeLabel(const rules::RuleBook& rules, const QString& icon);

// Use of a charged icon by CurrentCompany. With a fee above 0: refused once the year's statements
// are submitted (the icon's two-line text) or when the cash is short; else the fee is booked as an
// expense "其他费用", a cash payment, a journal row "支付管理费及其他" and an operation record, in one
// transaction. The intelligence's fee is booked by its window for each view: here it is only
// refused. Answers "" when the window may open, else the message to show.
QString UseChargedIcon(engine::Engine& e, ChargedIcon icon);

// The charged icons of one office: one click, one charge. A click whose charge's commit was cut off
// in its answer (kCommitUnknown: the server may have booked it) is held until the server answers;
// the charge's own journal row then says whether it was booked. Booked, the icon's window opens
// without a second charge; not booked, nothing opens and the next click charges as usual.
class IconCharges {
 public:
  explicit IconCharges(engine::Engine& e) : engine_(e) {}

  // A click of a charged icon, as UseChargedIcon; a charge cut off in its commit is held.
  QString use(ChargedIcon icon);
  // Whether a click's charge is held, its outcome unknown.
  bool pending() const { return held_.has_value(); }
  // Finds out the held charge: the icon whose window is to open now (its charge was booked), or
  // none (nothing held, or the charge was not booked). While the server does not answer it raises
  // DbError and the charge stays held.
  std::optional<ChargedIcon> settle();

 private:
  struct HeldCharge {
    ChargedIcon icon;
    qint64 journalMark;  // the company's newest journal row read in the charge's transaction
  };
  engine::Engine& engine_;
  std::optional<HeldCharge> held_;
};

// The intelligence window's fee, booked at each loading of the window whatever the cash (it may go
// below 0): an expense "其他费用" with the item "情报中心收费", the cash payment and the journal row, in
// one transaction; nothing when the fee is 0. Returns the fee.
double BookIntelligenceFee(engine::Engine& e);

inline const QString kCashShort = QStringLiteral("现金数量不足，必须紧急筹资！");

}  // namespace team
