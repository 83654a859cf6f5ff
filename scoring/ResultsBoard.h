#pragma once
// The yearly results board: every company's equity at the end of each year, the market leaders of
// each year and each company's final score, as the board's grid shows them.
#include <QString>
#include <QStringList>
#include <QVector>

#include "scoring/Score.h"
#include "statements/StatementTable.h"

namespace common {
struct ProgramContext;
}

namespace scoring {

struct ResultsBoard {
  int companies = 0;    // n
  int years = 0;        // N
  int workingYear = 0;  // 系统参数.年度业务点
  // (n + 6) rows x (N + 4) columns: row 0 "编号", "名称", "起始年", "第1年".."第N年", "总分";
  // rows 1..n the companies U1..Un (code, name, equities by year, total); rows n+1..n+5 the leaders
  // of 本地, 区域, 国内, 亚洲, 国际 by year.
  statements::StatementTable grid;
  QVector<ScoreSheet> scores;  // U1..Un
  QStringList skipped;         // data the board has no cell for, one line each

  int totalColumn() const { return years + 3; }
};

// Reads the board; the working year's equity of a company shows only once its 财务标志 is "1".
// Leaders show only when ctx.MarketLeaderSetting is "有".
ResultsBoard LoadResultsBoard(common::ProgramContext& ctx, const rules::分数规则& weights);

// What the score of board row `row` (1..n) is computed from: the latest equity the row shows, its
// year, and that year's leader cells.
ScoreInputs ScoreInputsOfRow(const ResultsBoard& board, int row);

// The comma-separated export: "序号" and the column titles, then one line per company. UTF-8 with a
// byte-order mark, CR LF, fields quoted where they hold a comma, a quote or a line break, and a text
// that a spreadsheet would take for a formula led by an apostrophe.
QByteArray ResultsCsv(const ResultsBoard& board);

// Writes the export to path (aside, then renamed into place). "" on success, else the reason.
QString ExportResults(const ResultsBoard& board, const QString& path);

}  // namespace scoring
