#pragma once
// The feature switches: one row of 规则库_功能可视化, each column "1" (the teams may use the
// feature) or "0". The initialisation window shows the switches of one area at a time and toggles
// one on a double click. The reset does not touch them.
#include <QString>
#include <QStringList>
#include <QVector>

#include "common/Database.h"

namespace instructor {

inline const QString kGuideArea = QStringLiteral("教学引导区");
inline const QString kExtensionArea = QStringLiteral("扩展业务区");
inline const QString kStatementArea = QStringLiteral("财务报表区");

struct FeatureSwitch {
  int position;    // column position in the table (read by position)
  QString column;  // column name (written by name)
  QString shown;   // the name the grid shows
};

// The switches of an area in grid order (rows 1..n); empty for any other text.
QVector<FeatureSwitch> FeatureArea(const QString& area);

// The row's values by column position ("" for each when the table holds no row).
QStringList ReadFeatureSwitches(common::Database& db);

// Writes "1" or "0" into the switch's column of the one row.
void SetFeatureSwitch(common::Database& db, const FeatureSwitch& feature, bool on);

}  // namespace instructor
