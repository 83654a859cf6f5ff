#pragma once
// The operating system's product name, as a person would name it ("Debian GNU/Linux 12 (bookworm)"):
// PRETTY_NAME of os-release.
#include <QString>
#include <QStringList>

namespace platform {

// PRETTY_NAME of the first readable os-release file ("/etc/os-release", then "/usr/lib/os-release"),
// marked " Server" unless it says so already: Linux limits no incoming connections, as only a server
// edition of the original platform does.
QString OsProductName();

// PRETTY_NAME of the first readable file, in order; "Linux" when the file names none (the os-release
// default); "Error" when no file can be read.
QString OsProductNameFrom(const QStringList& files);

}  // namespace platform
