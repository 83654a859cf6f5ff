#pragma once
// A typed secret (a password) asked through the message routine: on screen the characters are
// masked; any other routine (scripted, unattended) answers as its input() does.
#include <QString>
#include <optional>

#include "platform/Messages.h"

namespace platform {

std::optional<QString> AskSecret(Messages& messages, const QString& prompt, const QString& caption = kDefaultCaption,
                                 const QString& initial = QString());

}  // namespace platform
