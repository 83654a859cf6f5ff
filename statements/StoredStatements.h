#pragma once
// The stored statements (T综合费用明细表, T利润表, T资产负债表) read back as saved: one row of one
// company and year by column position (0 公司名称, 1 经营年度, items from 2 on), and the years a
// company has stored.
#include <QStringList>
#include <QVector>
#include <optional>

namespace common {
class Database;
}

namespace statements {

// table: "T利润表", "T资产负债表" or "T综合费用明细表". nullopt when no row or more than one matches.
std::optional<QStringList> ExactlyOneStatementRow(common::Database& db, const QString& table, const QString& company,
                                                  int year);
// The first row that matches (several rows of one year are possible); nullopt when none does.
std::optional<QStringList> FirstStatementRow(common::Database& db, const QString& table, const QString& company,
                                             int year);

// The years of the stored income statements (of one company, or of all when company is ""), whole
// numbers in ascending order, each once.
QVector<int> StoredStatementYears(common::Database& db, const QString& company = QString());

}  // namespace statements
