#pragma once
// A titled frame of the order windows, named and placed in twips like the controls in it.
#include "common/ui/Controls.h"

class QGroupBox;

namespace orders {

QGroupBox* GroupFrame(QWidget* parent, const QString& name, const QString& caption, common::Twips at);

}  // namespace orders
