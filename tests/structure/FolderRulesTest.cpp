// The folder rules of the source tree: each folder includes only the folders listed before it (the
// order of use), a headless core includes no window of any folder and no Qt Gui or Widgets header,
// no window file holds SQL text, and nothing outside tests/ and bench/ includes tests/.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// The order of use: a folder may include itself and the folders before it.
const QStringList kFolderOrder{"platform", "common", "rules",      "statements", "engine",
                               "board",    "orders", "selection",  "ruleeditor", "views",
                               "scoring",  "team",   "instructor", "scenario",   "apps"};

struct SourceFile {
  QString path;  // relative to the source root, with "/"
  QString text;
};

QVector<SourceFile> Sources() {
  const QDir root(QStringLiteral(MERIDEX_SOURCE_DIR));
  QVector<SourceFile> files;
  QDirIterator it(root.path(), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString relative = root.relativeFilePath(it.next());
    if (relative.startsWith(QLatin1String("build")) || relative.startsWith(QLatin1Char('.'))) continue;
    QFile file(it.filePath());
    if (!file.open(QIODevice::ReadOnly)) continue;
    files.push_back({relative, QString::fromUtf8(file.readAll())});
  }
  return files;
}

QString TopFolder(const QString& path) { return path.section(QLatin1Char('/'), 0, 0); }
bool IsWindowFile(const QString& path) { return path.contains(QLatin1String("/ui/")); }

// The project headers a file includes ("folder/...").
QStringList ProjectIncludes(const QString& text) {
  static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"),
                                          QRegularExpression::MultilineOption);
  QStringList found;
  for (auto m = include.globalMatch(text); m.hasNext();) found << m.next().captured(1);
  return found;
}

// Whether a file may include that header under the folder rules; "" when it may, else why not.
QString IncludeBreach(const QString& file, const QString& header) {
  const QString from = TopFolder(file), to = TopFolder(header);
  if (to == QLatin1String("tests"))
    return from == QLatin1String("tests") || from == QLatin1String("bench") ? QString()
                                                                            : QStringLiteral("includes tests/");
  if (from == QLatin1String("tests") || from == QLatin1String("bench")) return {};
  const int fromRank = kFolderOrder.indexOf(from), toRank = kFolderOrder.indexOf(to);
  if (toRank < 0) return {};  // not a folder of ours (a generated header, a library)
  if (fromRank < 0) return QStringLiteral("lies in no subsystem folder");
  if (toRank > fromRank) return QStringLiteral("includes %1, a folder after %2").arg(to, from);
  // The programs (apps/) are windows throughout; a folder's core never includes a window.
  if (from != QLatin1String("apps") && !IsWindowFile(file) && IsWindowFile(header))
    return QStringLiteral("a core file includes a window file");
  return {};
}

// Qt headers that bring widgets or painting into a file.
bool IsGuiHeader(const QString& text) {
  static const QRegularExpression gui(
      QStringLiteral(
          R"(^\s*#\s*include\s+<(QtWidgets/|QtGui/|QWidget|QDialog|QLabel|QPushButton|QLineEdit|QComboBox|QTableWidget|)"
          R"(QApplication|QGuiApplication|QMessageBox|QFileDialog|QPainter|QPixmap|QImage|QColor|QFont|QIcon|QCursor|)"
          R"(QScreen|QMainWindow|QTextEdit|QAbstractButton|QFrame|QInputDialog|QPalette))"),
      QRegularExpression::MultilineOption);
  return gui.match(text).hasMatch();
}

// A string literal that holds a SQL statement.
bool HoldsSql(const QString& text) {
  static const QRegularExpression sql(
      QStringLiteral(R"re("[^"\n]*\b(select\s+\S.*\bfrom\b|insert\s+into\b|update\s+\S+\s+set\b|delete\s+from\b|)re"
                     R"re(create\s+(table|index|view)\b|drop\s+(table|view)\b))re"),
      QRegularExpression::CaseInsensitiveOption);
  return sql.match(text).hasMatch();
}

bool IsCoreLibraryFile(const QString& path) {
  const QString top = TopFolder(path);
  return kFolderOrder.contains(top) && top != QLatin1String("apps") && !IsWindowFile(path);
}

TEST(FolderRules, TheRulesSeeWhatTheyCheck) {
  // The checks themselves, on made-up lines, so that a rule that never fires is noticed.
  EXPECT_EQ(IncludeBreach("engine/Ops.cpp", "statements/Getters.h"), "");
  EXPECT_NE(IncludeBreach("statements/Getters.cpp", "engine/Ops.h"), "");
  EXPECT_NE(IncludeBreach("statements/Getters.cpp", "statements/ui/ReportAuto.h"), "");
  EXPECT_EQ(IncludeBreach("statements/ui/ReportAuto.cpp", "common/ui/Controls.h"), "");
  EXPECT_NE(IncludeBreach("scenario/Player.cpp", "tests/support/GameDb.h"), "");
  EXPECT_EQ(IncludeBreach("bench/year_bench.cpp", "tests/support/GameDb.h"), "");
  EXPECT_TRUE(IsGuiHeader("#include <QWidget>\n"));
  EXPECT_TRUE(IsGuiHeader("#include <QtWidgets/QLabel>\n"));
  EXPECT_FALSE(IsGuiHeader("#include <QString>\n"));
  EXPECT_TRUE(HoldsSql(R"(q("select 现金 from 记录现金 where 公司 = ?"))"));
  EXPECT_TRUE(HoldsSql(R"(q("update 公司信息 set 密码 = ?"))"));
  EXPECT_FALSE(HoldsSql(R"(label("请选择一个公司"))"));
}

TEST(FolderRules, EachFolderIncludesOnlyFoldersBeforeIt) {
  const QVector<SourceFile> files = Sources();
  ASSERT_FALSE(files.isEmpty());
  QStringList breaches;
  for (const SourceFile& f : files)
    for (const QString& header : ProjectIncludes(f.text)) {
      const QString why = IncludeBreach(f.path, header);
      if (!why.isEmpty()) breaches << QStringLiteral("%1 -> %2: %3").arg(f.path, header, why);
    }
  EXPECT_TRUE(breaches.isEmpty()) << breaches.join('\n').toStdString();
}

TEST(FolderRules, CoresHoldNoWindowsAndWindowsNoSql) {
  QStringList breaches;
  for (const SourceFile& f : Sources()) {
    if (IsCoreLibraryFile(f.path) && IsGuiHeader(f.text))
      breaches << f.path + QStringLiteral(": a Qt Gui or Widgets header in a core");
    if (IsWindowFile(f.path) && HoldsSql(f.text)) breaches << f.path + QStringLiteral(": SQL text in a window file");
  }
  EXPECT_TRUE(breaches.isEmpty()) << breaches.join('\n').toStdString();
}

}  // namespace
