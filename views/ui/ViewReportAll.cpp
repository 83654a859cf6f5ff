/*
 * Fills the shared report grid with one statement of every company for one year: the year list
 * starts with the opening position, the headers are the company ids, and each column is loaded for
 * the id in its own header cell.
 */
#include "views/ui/ViewReportAll.h"

#include <QComboBox>

#include "platform/ui/Grid.h"

namespace views {

ViewReportAll::ViewReportAll(common::ProgramContext& ctx, QWidget* parent)
    : ReportGridWindow(ctx, QStringLiteral("ViewReportAll"), QStringLiteral("各公司财务报表"), QStringLiteral("年度："),
                       14805, parent) {
  QStringList years = {QStringLiteral("初始年度")};
  for (int i = 1; i <= ctx.OperatingYears.toInt(); ++i) years << QStringLiteral("第%1年").arg(i);
  load(years);
}

int ViewReportAll::chosenYear() const {
  const QString text = Combo1->currentText();
  // The opening position is year 0, and "第2年" gives 2.
  if (text == QStringLiteral("初始年度")) return 0;
  return text.mid(1, text.size() - 2).toInt();
}

QString ViewReportAll::listTitle() const { return Combo1->currentText(); }

QStringList ViewReportAll::headers() const { return ctx_.CompanyIds.mid(1, ctx_.CompanyCount); }

QStringList ViewReportAll::column(Statement statement, int col) {
  return ComparisonColumn(ctx_.db(), statement, Grid1->TextMatrix(0, col), chosenYear());
}

}  // namespace views
