#pragma once
// The logic of the message panel, the chat of a class: every running program stores the messages
// typed into it in 记录消息 and polls that table once a second for the newest message, which it
// shows once. Every message is for everybody.
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/ProgramContext.h"
#include "platform/Messages.h"

namespace common {

// The line shown for a message: "教师" for the instructor S1, else "用户"; then "[" + sender + "]:",
// the text, "--" and the hours and minutes of the sending time ("2026-03-01 09:05:33" → "09:05").
QString MessageLineText(const QString& sender, const QString& text, const QString& sentAt);

// Stores the typed text (untrimmed) as a message of CurrentCompany, or of "S1" when no company is
// current, stamped with the server's clock, in a write transaction of the sender (so a connection's
// write check applies: a team program whose company another login took is refused). A text of
// blanks only is refused with "消息内容必须添写。" and false. A failing statement raises DbError.
bool SendPanelMessage(ProgramContext& ctx, platform::Messages& messages, const QString& text);

// The panel's lines about the game's server: one when it cannot be reached, one when it answers again.
inline const QString kServerAwayLine = QStringLiteral("连接不上数据库服务器，正在重试……");
inline const QString kServerBackLine = QStringLiteral("数据库服务器已重新连上");

// What the panel has shown so far, and one poll of the table.
class MessagePoll {
 public:
  // The line of the newest message when this panel has not shown that line yet (it is then
  // counted as shown); nullopt when the table is empty or the line was shown before. Messages
  // older than the newest at the time of a poll are never shown.
  std::optional<QString> poll(Database& db);
  // The panel's one-second poll: the lines to add. A lost server is said once (kServerAwayLine) and
  // its return once (kServerBackLine), however many polls fail in between; other failures add
  // nothing (the next poll tries again).
  QStringList tick(ProgramContext& ctx);

  bool wasShown(const QString& line) const { return shown_.contains(line); }

 private:
  QSet<QString> shown_;
  bool serverAway_ = false;
};

}  // namespace common
