#pragma once
// The login windows' 数据库密码 link: a label that turns red and underlined under the pointer and
// runs its handler on a click (both programs' handlers ask through common::AskDatabasePassword).
#include <QLabel>

#include "common/ui/Controls.h"

namespace common {

QLabel* DatabasePasswordLink(QWidget* parent, const QString& name, Twips at, Handler onClick);

}  // namespace common
