/*
 * Exercises OsProductNameFrom, which takes the first readable file of a list in os-release format
 * and returns its PRETTY_NAME. The value may be double-quoted with backslash escapes,
 * single-quoted or bare. A file without PRETTY_NAME gives "Linux", and no readable file gives
 * "Error". The second test reads the real machine and expects a server edition.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/OsProductName.h"

namespace {

TEST(OsProductName, PrettyNameOfTheFirstReadableFile) {
  QTemporaryDir dir;
  const auto write = [&](const QString& name, const QByteArray& content) {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return f.fileName();
  };
  struct Case {
    QByteArray content;
    QString name;
  };
  const Case cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", "Debian GNU/Linux 12 (bookworm)"},
      {"PRETTY_NAME='Ubuntu Server 22.04'\n", "Ubuntu Server 22.04"},
      {"PRETTY_NAME=Plain\n", "Plain"},
      {"PRETTY_NAME=\"Say \\\"hi\\\" \\\\ now\"\n", "Say \"hi\" \\ now"},
      {"NAME=Something\n", "Linux"},  // os-release's default
  };
  for (const Case& c : cases) {
    const QString path = write(QStringLiteral("os-release"), c.content);
    // The missing path comes first, so each case also shows that an unreadable file is skipped for
    // the next one.
    EXPECT_EQ(platform::OsProductNameFrom({dir.filePath("missing"), path}), c.name) << c.content.toStdString();
  }
  EXPECT_EQ(platform::OsProductNameFrom({dir.filePath("missing")}), "Error");
}

// Linux limits no incoming connections: this machine reports itself as a server edition, so the
// instructor's start-up gives no connection-limit warning.
TEST(OsProductName, ThisMachineCountsAsAServerEdition) {
  const QString name = platform::OsProductName();
  EXPECT_TRUE(name.contains(QLatin1String("Server"))) << name.toStdString();
  // The live name must begin with what the two standard os-release paths give.
  EXPECT_TRUE(name.startsWith(platform::OsProductNameFrom({"/etc/os-release", "/usr/lib/os-release"})));
}

}  // namespace
