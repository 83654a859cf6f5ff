/*
 * Reads the feedback server's connection settings from the settings file and sends one feedback
 * row over a connection opened only for that row, then turns each outcome into the sentence the
 * window shows. FeedbackEndpoint builds the settings that SendFeedback takes. The length check
 * runs before the endpoint check, so a short text is refused even when no server is set.
 */
#include "instructor/control/Feedback.h"

#include "common/Database.h"
#include "common/ProgramContext.h"

namespace instructor {

namespace {
// Counted in Unicode code points through toUcs4, so a character outside the basic plane counts
// once, not as two UTF-16 units.
constexpr int kMinimumCharacters = 10;
const QString kSection = QStringLiteral("Feedback");
}  // namespace

std::optional<common::DbSettings> FeedbackEndpoint(const common::ProgramContext& ctx) {
  const QString host = common::ReadIni(ctx, kSection, QStringLiteral("Host")).trimmed();
  if (host.isEmpty()) return std::nullopt;
  common::DbSettings s;
  s.backend = common::Backend::Postgres;
  s.host = host;
  bool ok = false;
  const int port = common::ReadIni(ctx, kSection, QStringLiteral("Port")).toInt(&ok);
  // A port that is not a number, or that lies outside 1..65535, leaves s.port as DbSettings set
  // it.
  if (ok && port > 0 && port < 65536) s.port = port;
  const QString database = common::ReadIni(ctx, kSection, QStringLiteral("Database"));
  // An empty Database or User falls back to "feedback"; the password is taken as written, even
  // when empty.
  s.database = database.isEmpty() ? QStringLiteral("feedback") : database;
  const QString user = common::ReadIni(ctx, kSection, QStringLiteral("User"));
  s.user = user.isEmpty() ? QStringLiteral("feedback") : user;
  s.password = common::ReadIni(ctx, kSection, QStringLiteral("Password"));
  return s;
}

FeedbackResult SendFeedback(const std::optional<common::DbSettings>& endpoint, const FeedbackText& feedback) {
  // A nine-character text gives TooShort whether or not a server is configured.
  if (feedback.text.toUcs4().size() < kMinimumCharacters) return FeedbackResult::TooShort;
  if (!endpoint) return FeedbackResult::NotConfigured;
  try {
    common::Database db(*endpoint);
    QString error;
    if (!db.open(&error)) return FeedbackResult::Failed;
    // The date is the server's own current-time expression spliced into the SQL rather than a
    // bound value, so the client's clock never enters the row.
    db.execute(
        QStringLiteral("insert into 反馈建议(软件版本, 版本号, 提交学校, 提交日期, 提交内容) values(?, ?, ?, %1, ?)")
            .arg(db.dialect().nowText()),
        {feedback.product, feedback.version, feedback.school, feedback.text});
  } catch (const common::DbError&) {
    // A DbError from connecting or inserting becomes Failed; exceptions of other types pass
    // through.
    return FeedbackResult::Failed;
  }
  return FeedbackResult::Sent;
}

QString FeedbackMessage(FeedbackResult result) {
  switch (result) {
    case FeedbackResult::Sent:
      return QStringLiteral("谢谢您的反馈建议，我们会尽快处理。");
    case FeedbackResult::TooShort:
      return QStringLiteral("请输入超过10个字的反馈建议内容");
    case FeedbackResult::NotConfigured:
      return QStringLiteral("没有设置反馈建议的服务器，未提交反馈建议");
    case FeedbackResult::Failed:
      // Failed breaks out so the network message after the switch answers it.
      break;
  }
  return QStringLiteral("请检查网络，未提交反馈建议");
}

}  // namespace instructor
