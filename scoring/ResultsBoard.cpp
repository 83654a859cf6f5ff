/*
 * Builds the results board and writes it out as CSV. The grid has one row per company with its
 * equity at the end of each year, five rows of market leaders and a total score column.
 * LoadResultsBoard fills the grid from the database first. It then scores each company from its
 * finished grid row through ScoreInputsOfRow, so scoring must follow filling. ResultsCsv and
 * ExportResults only read a loaded board.
 */
#include "scoring/ResultsBoard.h"

#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>

#include "common/Numbers.h"
#include "common/ProgramContext.h"
#include "orders/MarketLeader.h"

namespace scoring {
namespace {

const char* const kLeaderRows[5] = {"本地老大", "区域老大", "国内老大", "亚洲老大", "国际老大"};
const char* const kMarkets[5] = {"本地", "区域", "国内", "亚洲", "国际"};

// A whole number written alone ("3", " 3 "), else nullopt.
std::optional<int> WholeNumber(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

// A text that starts like a formula and is not a number gets a leading apostrophe, so =A1 becomes
// '=A1 while -5 stays. A field with a comma, quote or line break is wrapped in quotes, with its
// inner quotes doubled.
QString CsvField(const QString& text) {
  QString field = text;
  static const QRegularExpression formulaStart(QStringLiteral("^[=+\\-@\\t\\r]"));
  if (formulaStart.match(field).hasMatch() && !common::ParseNumber(field)) field.prepend(u'\'');
  if (field.contains(u',') || field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n'))
    field = u'"' + field.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
  return field;
}

}  // namespace

ResultsBoard LoadResultsBoard(common::ProgramContext& ctx, const rules::分数规则& weights) {
  common::Database& db = ctx.db();
  ResultsBoard b;
  b.companies = ctx.CompanyCount;
  b.years = static_cast<int>(common::LeadingNumber(ctx.OperatingYears));
  const int n = b.companies, N = b.years;
  // The rows are a header, n companies and five leader rows. The columns are code, name, start
  // year, one per game year and total.
  b.grid = statements::StatementTable(n + 6, N + 4);
  auto& g = b.grid;

  g.setText(0, 0, QStringLiteral("编号"));
  g.setText(0, 1, QStringLiteral("名称"));
  g.setText(0, 2, QStringLiteral("起始年"));
  for (int y = 1; y <= N; ++y) g.setText(0, y + 2, QStringLiteral("第%1年").arg(y));
  g.setText(0, N + 3, QStringLiteral("总分"));
  for (int k = 0; k < 5; ++k) g.setText(n + 1 + k, 0, QString::fromUtf8(kLeaderRows[k]));

  for (int i = 1; i <= n; ++i) {
    const QString code = QStringLiteral("U%1").arg(i);
    g.setText(i, 0, code);
    const auto name = db.query(QStringLiteral("select 公司名 from 公司信息 where 公司名称 = ? limit 1"), {code});
    // A missing company name is recorded in skipped and leaves the name cell empty. The company
    // still gets its row and a score.
    if (name.isEmpty())
      b.skipped << code + QStringLiteral(": 公司信息中没有该公司");
    else
      g.setText(i, 1, name.front().value(0));
  }

  // A working year that is not a whole number counts as 0, which also fills no leader row.
  b.workingYear = WholeNumber(db.scalar(QStringLiteral("select 年度业务点 from 系统参数"))).value_or(0);
  // Leaders are filled only up to the working year, capped at the number of game years.
  if (ctx.MarketLeaderSetting == QStringLiteral("有"))
    for (int y = 1; y <= std::min(b.workingYear, N); ++y)
      for (int k = 0; k < 5; ++k)
        g.setText(n + 1 + k, y + 2, orders::MarketLeaderOf(db, QString::fromUtf8(kMarkets[k]), QString::number(y)));

  QHash<QString, QString> submitted;
  for (const auto& row : db.query(QStringLiteral("select 公司名称, 财务标志 from 公司业务标志信息")))
    if (!submitted.contains(row.value(0))) submitted.insert(row.value(0), row.value(1));
  static const QRegularExpression codeForm(QStringLiteral("^U([0-9]+)$"));
  for (const auto& row :
       db.query(QStringLiteral("select 公司名称, 经营年度, 股东资本, 利润留存, 年度净利 from T资产负债表 "
                               "order by 公司名称, 经营年度"))) {
    const auto year = WholeNumber(row.value(1));
    // The working year's sheet is left out until the company's financial flag is 1, so its equity
    // neither shows nor scores before then.
    if (year && *year == b.workingYear && submitted.value(row.value(0)) != QLatin1String("1")) continue;
    const auto number = codeForm.match(row.value(0));
    const int i = number.hasMatch() ? number.captured(1).toInt() : 0;
    // Year 0 is accepted and lands in the start-year column, column 2.
    if (i < 1 || i > n || !year || *year < 0 || *year > N) {
      b.skipped << row.value(0) + QStringLiteral(" 第") + row.value(1) + QStringLiteral("年: 成果表中没有该公司或年度");
      continue;
    }
    const double equity =
        common::LeadingNumber(row.value(2)) + common::LeadingNumber(row.value(3)) + common::LeadingNumber(row.value(4));
    g.setText(i, *year + 2, common::FormatNumber(equity));
  }

  for (int i = 1; i <= n; ++i) {
    b.scores << ComputeScore(db, weights, ScoreInputsOfRow(b, i));
    g.setText(i, N + 3, common::FormatPattern(b.scores.back().total, QStringLiteral("#")));
  }
  return b;
}

ScoreInputs ScoreInputsOfRow(const ResultsBoard& b, int row) {
  ScoreInputs in;
  in.company = b.grid.text(row, 0);
  // The scan runs from the last year column leftwards and stops at the first non-empty cell. A
  // last value in column 5 gives endYear 3. A row with no value keeps the equity and endYear that
  // ScoreInputs starts with.
  for (int col = b.totalColumn() - 1; col >= 2; --col) {
    if (b.grid.text(row, col).isEmpty()) continue;
    in.equity = b.grid.text(row, col);
    in.endYear = col - 2;
    break;
  }
  // The leader rows of that end year are passed on, so each company is scored against the leaders
  // of its last shown year.
  for (int k = 1; k <= 5; ++k) in.leaders << b.grid.text(b.companies + k, in.endYear + 2);
  return in;
}

QByteArray ResultsCsv(const ResultsBoard& b) {
  QString text;
  QStringList header = {QStringLiteral("序号")};
  for (int c = 0; c <= b.totalColumn(); ++c) header << CsvField(b.grid.text(0, c));
  text += header.join(u',') + QStringLiteral("\r\n");
  for (int i = 1; i <= b.companies; ++i) {
    QStringList line = {QString::number(i)};
    for (int c = 0; c <= b.totalColumn(); ++c) line << CsvField(b.grid.text(i, c));
    text += line.join(u',') + QStringLiteral("\r\n");
  }
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString ExportResults(const ResultsBoard& board, const QString& path) {
  QSaveFile file(path);
  // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as it
  // was. An error comes back as its text, and success as an empty string.
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  file.write(ResultsCsv(board));
  if (!file.commit()) return file.errorString();
  return QString();
}

}  // namespace scoring
