#pragma once
// The DuPont tree of one company and year: return on equity broken down into its drivers, as the
// captions of the tree's nineteen value labels. Later ratios are computed from the captions of the
// earlier ones (rounded to three decimals where a caption is), as the tree shows them.
#include <QMap>
#include <QString>
#include <QStringList>

namespace common {
class Database;
}

namespace scoring {

inline const QString kNotComputed = QStringLiteral("未计算");

// The names of the nineteen value labels, from the top of the tree down.
const QStringList& DuPontLabels();

// Caption of every label by its name ("L净资产收益率", "L销售净利率", ...). A ratio whose divisor is 0
// reads "未计算", like every ratio computed from it.
QMap<QString, QString> DuPontFigures(common::Database& db, const QString& company, int year);

}  // namespace scoring
