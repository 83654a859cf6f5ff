#pragma once
// What a board is drawn for: the company, its quarter counter and business step, the view mode and
// whether the current equity is shown. The opener fills one of these and hands it to the board;
// nothing on the board reads or changes the program's own company, time or step, so a board opened
// for another company leaves the logged-in one untouched.
#include <QString>

namespace common {
class Database;
struct ProgramContext;
}  // namespace common

namespace board {

// The three drawings of the board (the 盘面模式 setting): they differ in geometry and a few panels.
enum class BoardLayout { Kx, Xq, Zv };

struct BoardContext {
  QString company;            // "U" and the company number
  QString time;               // the company's quarter counter (公司信息.当前时间)
  QString step;               // the company's business step (公司信息.当前业务)
  QString viewMode;           // "基本" (view only) or "动推" (board clicks open the step's dialog)
  QString showInstantEquity;  // "显示" shows the current equity

  bool interactive() const;  // viewMode is exactly "动推"
  bool showsEquity() const;  // showInstantEquity is exactly "显示"
};

// The program's own company, time and step with its view mode and equity setting (a team's own board).
BoardContext OwnBoardContext(const common::ProgramContext& ctx);

// The view-only board of any company as the instructor opens it: the company's own quarter counter
// and step from 公司信息, mode "基本", the equity shown. A company without a row gets empty values.
BoardContext CompanyBoardContext(common::Database& db, const QString& company);

// The first four characters of a step name: the step without its quarter suffix ("短期贷款2X" ->
// "短期贷款"); steps are recognised by these.
QString StepKind(const QString& step);

}  // namespace board
