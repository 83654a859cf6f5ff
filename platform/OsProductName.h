#pragma once
// The operating system's product name, as a person would name it ("Debian GNU/Linux 12 (bookworm)"):
// PRETTY_NAME of os-release.
#include <QString>
#include <QStringList>

namespace platform {

// PRETTY_NAME of the first readable os-release file ("/etc/os-release", then "/usr/lib/os-release");
// "Linux" when the file names none (the os-release default); "Error" when no file can be read.
QString OsProductName();

// The same from the given files, in order (for tests and other systems' layouts).
QString OsProductNameFrom(const QStringList& files);

}  // namespace platform
