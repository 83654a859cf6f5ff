#pragma once
// The status line of a seat window. The seat covers the office's message panel, so while the server
// is away the line says so itself (a frozen clock would say nothing); once a second gets through it
// shows the window's own text again.
#include <QString>

class QLabel;

namespace selection {

class StatusLine {
 public:
  explicit StatusLine(QLabel* label);
  // The window's own text and style sheet; shown unless the server is away.
  void setText(const QString& text, const QString& styleSheet);
  void setServerAway(bool away);

 private:
  void show();

  QLabel* label_;
  QString text_, styleSheet_;
  bool away_ = false;
};

}  // namespace selection
