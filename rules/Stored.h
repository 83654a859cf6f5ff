#pragma once
// How the loaders read the rule tables: the first row a query returns, and stored values turned
// into the numbers or texts the rule objects hold.
#include <QString>
#include <QVariant>
#include <optional>

#include "common/Database.h"
#include "rules/MaybeValue.h"

namespace rules::stored {

// The first row of the statement's result; nullopt when it returns none.
std::optional<common::ValueRow> FirstRow(common::Database& db, const QString& sql, const QVariantList& params = {});

// The leading-number conversion of a stored value (null and "" give 0).
double Number(const QVariant& value);

// Column `index` of a row, null when the row is shorter.
QVariant At(const common::ValueRow& row, int index);

}  // namespace rules::stored
