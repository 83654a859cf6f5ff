#pragma once
// The feedback of the help panel: one row into the table 反馈建议 of a feedback database that the
// settings file names (section "Feedback": Host, Port, Database, User, Password), reached through a
// connection of its own; the game database is not touched.
#include <QString>
#include <optional>

#include "common/DbSettings.h"

namespace common {
struct ProgramContext;
}

namespace instructor {

struct FeedbackText {
  QString product;  // 软件版本
  QString version;  // 版本号
  QString school;   // 提交学校
  QString text;     // 提交内容
};

// The feedback database of the settings file; nullopt when no host is set.
std::optional<common::DbSettings> FeedbackEndpoint(const common::ProgramContext& ctx);

enum class FeedbackResult { Sent, TooShort, NotConfigured, Failed };

// Sends the text (at least 10 characters, as typed) with the server's clock as 提交日期.
FeedbackResult SendFeedback(const std::optional<common::DbSettings>& endpoint, const FeedbackText& feedback);

// What the window says of each result.
QString FeedbackMessage(FeedbackResult result);

}  // namespace instructor
