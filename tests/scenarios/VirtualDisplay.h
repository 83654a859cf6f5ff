#pragma once
// A virtual X display for starting the real programs: an Xvfb server of the test's own (a free display
// number, its screen kept as a file so that the test can save pictures of it), and real X input
// through xdotool (XTEST events, which Qt takes as a person's keys and clicks). Every wait is bounded.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <optional>

#include "tests/support/Processes.h"

namespace testsupport {

// What the display needs on this machine; empty when all is there, else what is missing.
inline QString VirtualDisplayMissing() {
  QStringList missing;
  for (const char* tool : {"Xvfb", "xdotool"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) missing << QString::fromLatin1(tool);
  return missing.join(QStringLiteral(", "));
}

class VirtualDisplay {
 public:
  // Starts the server; false (with why()) when it did not come up or answer within the time.
  bool start() {
    server_.process.setProcessChannelMode(QProcess::SeparateChannels);
    // -displayfd 1: the server picks a free display number and writes it to its standard output.
    // -noreset: by default the server resets whenever its last client leaves (the probe below, a
    // program that ended) and refuses connections meanwhile; a program started in that moment could
    // not open the display.
    server_.process.start(
        QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
         QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
         QStringLiteral("-fbdir"), frames_.path()});
    if (!server_.process.waitForStarted(10000)) return fail(QStringLiteral("Xvfb did not start"));
    QByteArray out;
    const bool numbered = WaitUntil(
        [&] {
          server_.process.waitForReadyRead(100);
          out += server_.process.readAllStandardOutput();
          return out.contains('\n') || server_.process.state() == QProcess::NotRunning;
        },
        15000);
    bool ok = false;
    const int number = out.trimmed().toInt(&ok);
    if (!numbered || !ok)
      return fail(QStringLiteral("Xvfb gave no display number: ") +
                  QString::fromLocal8Bit(server_.process.readAllStandardError()));
    display_ = QStringLiteral(":%1").arg(number);
    // A busy machine may give the number before the server takes connections: the programs start
    // only once a client of the display has been answered.
    if (!WaitUntil([&] { return xdotool({QStringLiteral("getdisplaygeometry")}).has_value(); }, 30000))
      return fail(QStringLiteral("Xvfb on %1 did not answer").arg(display_));
    return true;
  }

  // Ends the server with a signal it handles, so that it removes its lock and socket files.
  ~VirtualDisplay() {
    if (server_.process.state() == QProcess::NotRunning) return;
    server_.process.terminate();
    server_.process.waitForFinished(5000);
  }

  const QString& display() const { return display_; }
  // Whether the server still runs and answers a client: what a failed start of a program is read with.
  QString state() const {
    if (server_.process.state() == QProcess::NotRunning)
      return QStringLiteral("Xvfb on %1 has ended: ").arg(display_) +
             QString::fromLocal8Bit(const_cast<QProcess&>(server_.process).readAllStandardError());
    return xdotool({QStringLiteral("getdisplaygeometry")}) ? QStringLiteral("Xvfb on %1 answers").arg(display_)
                                                           : QStringLiteral("Xvfb on %1 does not answer").arg(display_);
  }
  const QString& why() const { return why_; }

  // The environment of a program on this display.
  void useIn(QProcessEnvironment& env) const {
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display_);
  }

  // xdotool with these arguments (and text on its standard input); its output, or nullopt when it
  // failed (an exit code above highestGoodCode) or did not end in time.
  std::optional<QString> xdotool(const QStringList& arguments, const QByteArray& input = {},
                                 int highestGoodCode = 0) const {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    tool.setProcessEnvironment(env);
    tool.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")), arguments);
    if (!tool.waitForStarted(5000)) return std::nullopt;
    if (!input.isEmpty()) tool.write(input);
    tool.closeWriteChannel();
    if (!tool.waitForFinished(10000)) {
      tool.kill();
      tool.waitForFinished(2000);
      return std::nullopt;
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() > highestGoodCode) return std::nullopt;
    return QString::fromUtf8(tool.readAllStandardOutput());
  }

  // The visible top-level windows of this process whose titles match the pattern (an extended
  // regular expression), oldest first; nullopt when xdotool failed.
  std::optional<QStringList> windows(qint64 pid, const QString& titlePattern) const {
    // A search that finds nothing ends with code 1 and no output.
    const std::optional<QString> found =
        xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), titlePattern},
                {}, 1);
    if (!found) return std::nullopt;
    return found->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  // The newest of those windows, or "" when there is none.
  QString window(qint64 pid, const QString& titlePattern) const {
    const std::optional<QStringList> ids = windows(pid, titlePattern);
    return !ids || ids->isEmpty() ? QString() : ids->last();
  }

  // Waits until such a window shows; "" when none did in time.
  QString waitForWindow(qint64 pid, const QString& titlePattern, int ms) const {
    QString id;
    WaitUntil([&] { return !(id = window(pid, titlePattern)).isEmpty(); }, ms);
    return id;
  }

  // Waits until this window is no longer shown.
  bool waitGone(qint64 pid, const QString& titlePattern, const QString& id, int ms) const {
    return WaitUntil(
        [&] {
          const std::optional<QStringList> ids = windows(pid, titlePattern);
          return ids && !ids->contains(id);
        },
        ms);
  }

  // A left click at a point of the window (pixels from its top left corner).
  bool click(const QString& window, QPoint at) const {
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
                    QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")})
        .has_value();
  }

  // Brings the window on top of the others and gives it the keyboard (there is no window manager
  // to do either).
  bool focus(const QString& window) const {
    return xdotool(
               {QStringLiteral("windowraise"), window, QStringLiteral("windowfocus"), QStringLiteral("--sync"), window})
        .has_value();
  }

  // Types the text into the window that has the keyboard; the text travels on xdotool's standard
  // input, never on its command line.
  bool type(const QString& text) const {
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("--file"),
                    QStringLiteral("-")},
                   text.toUtf8())
        .has_value();
  }

  bool key(const QString& name) const { return xdotool({QStringLiteral("key"), name}).has_value(); }

  // Where the window lies on the screen; nullopt when xdotool could not tell.
  std::optional<QRect> geometry(const QString& window) const {
    const std::optional<QString> shell =
        xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    if (!shell) return std::nullopt;
    QHash<QString, int> values;
    for (const QString& line : shell->split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      values.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1).toInt());
    if (!values.contains(QStringLiteral("WIDTH")) || !values.contains(QStringLiteral("HEIGHT"))) return std::nullopt;
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
  }

  // The screen as the server holds it (an XWD image of 32-bit pixels kept in -fbdir).
  QImage screen() const {
    QFile file(QDir(frames_.path()).filePath(QStringLiteral("Xvfb_screen0")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    if (data.size() < 100) return {};
    const auto field = [&](int i) { return qFromBigEndian<quint32>(data.constData() + 4 * i); };
    const quint32 headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7),
                  bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    const qint64 pixels = qint64(headerSize) + qint64(colours) * 12;
    if (bitsPerPixel != 32 || byteOrder != 0 || pixels + qint64(bytesPerLine) * height > data.size()) return {};
    // Least significant byte first, 32 bits a pixel: blue, green, red, unused, as QImage's RGB32.
    QImage image(reinterpret_cast<const uchar*>(data.constData() + pixels), int(width), int(height), int(bytesPerLine),
                 QImage::Format_RGB32);
    return image.copy();
  }

 private:
  bool fail(const QString& why) {
    why_ = why;
    return false;
  }

  QTemporaryDir frames_;
  Started server_;
  QString display_;
  QString why_;
};

}  // namespace testsupport
