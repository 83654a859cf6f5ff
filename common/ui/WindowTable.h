#pragma once
// A program's desk as one table of its windows: form name → how that window opens. A name outside
// the table answers with the message saying the program does not hold that window.
#include <QHash>
#include <QStringList>
#include <functional>

#include "common/ProgramContext.h"
#include "common/ui/Desk.h"
#include "common/ui/ShowFormCentered.h"

namespace common {

class WindowTable : public Desk {
 public:
  explicit WindowTable(ProgramContext& ctx) : ctx_(ctx) {}

  bool open(const QString& form, const QString& argument = QString(), QWidget* parent = nullptr) override {
    const auto window = windows_.constFind(form);
    if (window == windows_.constEnd()) {
      ctx_.messages->show(MissingWindowMessage(form), platform::Icon::Information);
      return false;
    }
    (*window)(argument, parent);
    return true;
  }
  // Whether the program holds a window of that name.
  bool holds(const QString& form) const { return windows_.contains(form); }
  QStringList forms() const { return windows_.keys(); }

 protected:
  using Opener = std::function<void(const QString& argument, QWidget* parent)>;
  void add(const QString& form, Opener opener) { windows_.insert(form, std::move(opener)); }

 private:
  ProgramContext& ctx_;
  QHash<QString, Opener> windows_;
};

// Shows a window modally, centred.
inline void ShowModal(QWidget* window) { ShowFormCentered(window, QStringLiteral("1")); }

// Loads a window, then shows it modally, centred.
template <class Window>
void LoadAndShowModal(Window& window) {
  window.Form_Load();
  ShowModal(&window);
}

}  // namespace common
