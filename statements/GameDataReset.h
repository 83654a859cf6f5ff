#pragma once
// The game-data reset of a new class (其他数据初始化 of the opening balance-sheet window): clears
// what the companies did in an earlier game while keeping the rule book, the market orders, the
// companies' rows and the year-0 statements.
#include "common/ProgramContext.h"

namespace statements {

// In one transaction: empties the staff and presence fields of every 公司信息 row and writes five
// empty staff rows (总经理, 财务主管, 销售主管, 生产主管, 采购主管) for U1..U{CompanyCount}; deletes the
// statements of years other than 0 from T利润表 and T综合费用明细表; empties the document tables
// (Xq_*), the trades, bid rankings, journal, rents, expenses, other income, defaults, sales rankings,
// projects and penalties; resets the flags of every company; puts every company at quarter
// counter 1 and step 广告业务 and empties the companies' passwords (the instructor's row S1 keeps
// its password); frees every market order; sets the advertising amounts P1..P4, ISO9000 and
// ISO14000 to 0 (P5 is kept). Running it twice gives the same result as once.
void 其他数据初始化(common::ProgramContext& ctx);

}  // namespace statements
