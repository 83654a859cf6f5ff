#pragma once
// The teaching-mode opening position of one company as the game initialisation writes it
// (data/RULEBOOK.md): with the standard rule book its records value at 105 on both sides of the
// balance sheet. Used by the statement tests and the statement benchmark.
#include <QString>
#include <QStringList>

#include "common/Database.h"

namespace statementstest {

// The company's rows: 公司信息 (股本 50 at quarter counter 1, step 广告业务), flags, cash 20, a
// receivable of 15, 3 P1 and 3 R1, a bought 大厂房 with three 手工 lines (111, 112, 113, net 3) and
// a 半自动 line (211, net 4) plus two empty slots, a rented empty 小厂房, two long loans of 20, and
// the three year-0 statements.
inline void SeedOpeningCompany(common::Database& d, const QString& u) {
  d.insertRow("公司信息", {u, u, "", "50", "1", "广告业务", "", "", "", "", "", "", "", "", "", "", "50", ""});
  d.insertRow("公司业务标志信息", {u, "0", "0", 1, "0"});
  d.insertRow("记录现金", {u, 20});
  d.insertRow("记录应收账款", {u, "0", "4", 15, "3", 3, "0", "15", ""});
  d.insertRow("记录产成品", {u, 3, 0, 0, 0, 0});
  d.insertRow("记录原材料", {u, 3, 0, 0, 0, 0});
  d.insertRow("记录厂房", {u, 1, "大厂房", "", "购买"});
  d.insertRow("记录厂房", {u, 2, "小厂房", "", "租用"});
  const QStringList states = {"111", "112", "113", "211", "910", "910"};
  const int nets[] = {3, 3, 3, 4, 0, 0};
  for (int i = 0; i < states.size(); ++i) d.insertRow("生产线记录", {u, i + 1, states[i], nets[i], "Y", 0, "1"});
  d.insertRow("贷款融资", {"长期贷款", "20", 17, u, "1", "1", "0"});
  d.insertRow("贷款融资", {"长期贷款", "20", 21, u, "1", "1", "0"});
  d.insertRow("T综合费用明细表", {u, "0", "4", "1", "4", "0", "0", "0", "0", "0", "0", "9"});
  d.insertRow("T利润表", {u, "0", "34", "12", "22", "9", "13", "5", "8", "4", "0", "4", "1", "3"});
  d.insertRow("T资产负债表",
              {u, "0", "20", "15", "8", "6", "3", "40", "13", "0", "40", "0", "0", "1", "0", "50", "11", "3"});
}

}  // namespace statementstest
