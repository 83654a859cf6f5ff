#pragma once
// 盘面信息: what the board needs more than one query for: whether the company holds its two ISO
// certificates, and the raw materials on order by the receipt at which they arrive. The board sets
// the company and the quarter counter, calls a load and reads the results; nothing else is kept.
#include <QString>

namespace common {
class Database;
}

namespace board {

class 盘面信息 {
 public:
  // Inputs.
  QString v公司;  // company code
  QString v时间;  // the company's quarter counter

  // Results of 获取ISO认证: the stored 记录研发 values ("1" = certified; "" without a row).
  QString 认证ISO9000, 认证ISO14000;
  void 获取ISO认证(common::Database& db);

  // Results of 获取原料订单数量: units on order arriving at the next receipt (1期) and at the
  // receipt after it (2期); 0 when nothing is on order. R1 and R2 arrive one quarter after they are
  // ordered and have one period, R3 to R5 two.
  double R1数量1期 = 0, R2数量1期 = 0;
  double R3数量1期 = 0, R3数量2期 = 0, R4数量1期 = 0, R4数量2期 = 0, R5数量1期 = 0, R5数量2期 = 0;
  // `step` is the company's business step: until it has left the quarter's short-loan step the
  // materials due this quarter have not arrived yet.
  void 获取原料订单数量(common::Database& db, const QString& step);
};

// Whether the materials due in the current quarter are still on order at this step (广告业务,
// 长期贷款 and the quarter's 短期贷款 step come before the receipt).
bool BeforeRawMaterialReceipt(const QString& step);

}  // namespace board
