#pragma once
// The one way a window opens another: by the other window's form name ("ReportAuto", "Ruleset",
// "sysini1_财务", ...) and an argument (a company code, a mode; "" when none). Each program holds
// its own list of windows in one implementation (apps/coachdesk, apps/teamdesk); tests pass a
// recording one. A window that needs no form name of another folder (its own sub-windows) opens
// them itself.
#include <QString>

class QWidget;

namespace common {

class Desk {
 public:
  virtual ~Desk() = default;
  // Opens the window above parent; a modal window returns once closed. False, after the program
  // has said so, when this program holds no window of that name (yet).
  virtual bool open(const QString& form, const QString& argument = QString(), QWidget* parent = nullptr) = 0;
};

// What a program says of a window it does not hold yet.
inline QString MissingWindowMessage(const QString& form) { return QStringLiteral("本程序尚未提供窗口 %1").arg(form); }

}  // namespace common
