#pragma once
// Discounting receivables with the bank: a receivable (or, in the grouped mode, every receivable
// falling due at one time) turns into cash now, less an interest whose rate depends on the quarters
// left until it falls due. The rest stays a receivable.
#include <QString>
#include <QVector>

#include "engine/Engine.h"

namespace team {

inline const QString kDiscountLocked = QStringLiteral("本年度的财务报表已经提交完成，不能再贴现");
inline const QString kNoReceivableChosen = QStringLiteral("没有选择合适的应收账款，不能执行贴现业务");

// One line of the list: a receivable row, or a group of rows with one due time.
struct ReceivableLine {
  QString amount;  // 金额
  QString term;    // 账期: quarters left, above 4 shown as "4"
  QString due;     // 到期日
  QString key;     // 内部号: the row's 序号 (the group's largest)
};

struct RebateForm {
  QString notice;                 // Label10: "" unless the year's statements are submitted
  bool locked = false;            // 贴现 disabled
  QString mode;                   // 贴现方式: "单笔贴现" or "联合贴现"
  bool wholeOnly = false;         // W5贴现模式 "仅能全部": only whole lines
  QVector<ReceivableLine> lines;  // in order of rising term
  QString rateLine2, rateLine3;   // Label6(2) and Label6(3)
};

RebateForm LoadRebate(engine::Engine& e);

// What discounting this amount of the line gives: interest by the term's rate, rounded by the rule
// 贴现利息 (no rate for a term outside 0..4: no interest).
struct DiscountPreview {
  QString term;       // Text6
  QString cash;       // Text2
  QString interest;   // Text3
  QString remainder;  // Text4: what stays of the line
};
DiscountPreview PreviewDiscount(engine::Engine& e, const ReceivableLine& line, double amount);

// Discounts a whole amount (1 up to the line) of the line, booked against the receivables as
// they are now, in one transaction: cash, the journal row, the 贴息 expense, the receivable(s)
// lowered and the operation record. "" when done, else the refusal.
QString DiscountReceivable(engine::Engine& e, const QString& mode, const ReceivableLine& line, const QString& amount);

}  // namespace team
