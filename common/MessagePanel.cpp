/*
 * Formats, stores and polls the messages of the class chat. SendPanelMessage writes a row of 记录消息.
 * MessagePoll::poll reads back only the newest row and turns it into the same line MessageLineText
 * builds. tick wraps poll with the server-away and server-back lines. A MessagePoll remembers the
 * lines it has returned, so repeated ticks add each line at most once.
 */
#include "common/MessagePanel.h"

#include <QDateTime>

namespace common {
namespace {

const QString kInstructor = QStringLiteral("S1");

// Tries the three stored-time layouts in turn. A text none of them reads falls back to the five
// characters from position 11, where hours and minutes sit ("2026-03-01 09:05:33+08" → "09:05"); a
// shorter text gives fewer characters or "".
QString HoursAndMinutes(const QString& sentAt) {
  const QString text = sentAt.trimmed();
  for (const QString& format : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
                                QStringLiteral("yyyy-MM-ddTHH:mm:ss")}) {
    const QDateTime time = QDateTime::fromString(text, format);
    if (time.isValid()) return time.toString(QStringLiteral("HH:mm"));
  }
  return text.mid(11, 5);
}

}  // namespace

QString MessageLineText(const QString& sender, const QString& text, const QString& sentAt) {
  return (sender == kInstructor ? QStringLiteral("教师") : QStringLiteral("用户")) + QLatin1Char('[') + sender +
         QStringLiteral("]:") + text + QStringLiteral("--") + HoursAndMinutes(sentAt);
}

bool SendPanelMessage(ProgramContext& ctx, platform::Messages& messages, const QString& text) {
  if (text.trimmed().isEmpty()) {
    messages.show(QStringLiteral("消息内容必须添写。"), platform::Icon::Information);
    return false;
  }
  const QString sender = ctx.CurrentCompany.isEmpty() ? kInstructor : ctx.CurrentCompany;
  Database& db = ctx.db();
  // A write of the sender's own: the connection's write check refuses it once another login has
  // taken the company over, as it refuses the program's other writes.
  Transaction t(db, sender);
  db.execute(QStringLiteral("insert into 记录消息(用户编号,消息内容,读取标志,目标用户,发送时间,控制标志) "
                            "values(?,?,'1','U',%1,'0')")
                 .arg(db.dialect().nowText()),
             {sender, text});
  t.commit();
  return true;
}

std::optional<QString> MessagePoll::poll(Database& db) {
  // Messages of the same second keep the order they were stored in.
  const TextRows rows = db.query(
      QStringLiteral("select 用户编号, 消息内容, 发送时间 from 记录消息 order by 发送时间 desc, 序号 desc limit 1"));
  if (rows.isEmpty()) return std::nullopt;
  const QString line = MessageLineText(rows[0][0], rows[0][1], rows[0][2]);
  // The line text is the key, so a second message with the same sender, text and minute gives an
  // identical line and is never shown.
  if (shown_.contains(line)) return std::nullopt;
  shown_.insert(line);
  return line;
}

QStringList MessagePoll::tick(ProgramContext& ctx) {
  QStringList lines;
  try {
    const std::optional<QString> line = poll(ctx.db());
    // The back line comes before the newest message of the same poll.
    if (serverAway_) lines << kServerBackLine;
    serverAway_ = false;
    if (line) lines << *line;
  } catch (const LostConnection&) {
    if (!serverAway_) lines << kServerAwayLine;
    serverAway_ = true;
  } catch (const DbError&) {
  }
  return lines;
}

}  // namespace common
