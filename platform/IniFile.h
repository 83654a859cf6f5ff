#pragma once
// A private-profile settings file ("[section]" / "key=value" lines) read and written the way the
// classroom's settings have always been: values trimmed, cut to 511 bytes, a missing file, section or
// key reading as "". UTF-8 on disk.
#include <QString>

namespace platform {

// Whether the file exists and this account can open it for reading.
bool profileReadable(const QString& filePath);

// Value of key in section, trimmed of spaces, at most 511 bytes; "" when anything is missing.
QString readProfileString(const QString& filePath, const QString& section, const QString& key);

// Stores value under section/key, creating file, section or key as needed. Other lines are kept
// as they were. When ownerOnly is set the file is (re)written readable and writable by its owner only.
// Returns false, writing nothing, when the file cannot be written, exists but cannot be read (its
// other lines would be lost), or any text holds a line break.
bool writeProfileString(const QString& filePath, const QString& section, const QString& key, const QString& value,
                        bool ownerOnly = false);

}  // namespace platform
