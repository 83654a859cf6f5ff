#pragma once
// The business chain 业务链: the 33 steps every company walks through in a game year. Its rows are
// kept once, in the standard data (data/standard/业务链.tsv), which builds the standard game database
// and is compiled into this library; every game reset writes the same rows again.
#include <QStringList>
#include <QVector>

#include "common/Database.h"

namespace instructor {

// The 33 rows, each the nine values of 业务链 in column order (序号, 业务名称, 后继, 后继季度,
// 应收账款位置, 短期贷款位置, 应付账款位置, 业务部门, 真实季度), blanks removed.
const QVector<QStringList>& BusinessChainRows();

// set业务链: replaces every row of 业务链 by the rows above (inside the caller's transaction, when
// there is one). The caller reloads 厂房规则 afterwards.
void WriteBusinessChain(common::Database& db);

}  // namespace instructor
