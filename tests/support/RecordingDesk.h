#pragma once
// A desk that opens nothing: it records each window asked for, as "form" or "form:argument".
#include <QStringList>

#include "common/ui/Desk.h"

namespace testsupport {

class RecordingDesk : public common::Desk {
 public:
  bool open(const QString& form, const QString& argument = QString(), QWidget* = nullptr) override {
    opened << (argument.isEmpty() ? form : form + QLatin1Char(':') + argument);
    return true;
  }
  QStringList opened;
};

}  // namespace testsupport
