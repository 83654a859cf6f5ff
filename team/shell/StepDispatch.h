#pragma once
// Which window a business step opens: the office's department areas and the interactive board's
// step areas use this one table. A step is known by the first four characters of its name
// ("短期贷款3X" is 短期贷款).
#include <QString>
#include <QVector>

namespace team {

// A window to open through the Desk: its form name and argument ("" when none).
struct StepWindow {
  QString form;
  QString argument;
  bool operator==(const StepWindow&) const = default;
};

// The dialog of a step; an empty form for a step outside the table.
StepWindow StepDialog(const QString& step);
// Every dialog of the table, in its order.
QVector<StepWindow> StepDialogs();

// Whether the area of a department ("财务", "采购", "销售", "生产") opens this step.
bool AreaAccepts(const QString& department, const QString& step);

// What a click on a department's area does, given the first task of the task board ("" when the
// board is empty): the window to open (empty form: nothing) or the message to show instead.
struct AreaClick {
  StepWindow window;
  QString message;
};
inline const QString kNoTaskToDo = QStringLiteral("没有业务可做,原因可能是(与教师端经营时间不一至)!");
AreaClick ClickDepartmentArea(const QString& department, const QString& firstTask);

// A click on the interactive board `boardForm` ("godesk", "godeskXq", "godeskZv") in step area `area`
// (a production line counts as area 0): the current step's dialog, whatever the area; only the Zv
// board at 广告业务 opens the order selection seat "Netorder" once the advertising is in (`adDone`),
// except from area 6, which always opens the advertising.
StepWindow BoardClickDialog(const QString& step, const QString& boardForm, int area, bool adDone);

}  // namespace team
