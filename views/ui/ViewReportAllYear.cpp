#include "views/ui/ViewReportAllYear.h"

#include <QComboBox>

namespace views {

ViewReportAllYear::ViewReportAllYear(common::ProgramContext& ctx, QWidget* parent)
    : ReportGridWindow(ctx, QStringLiteral("ViewReportAllYear"), QStringLiteral("所有年度财务报表"),
                       QStringLiteral("公司："), 13050, parent) {
  load(ctx.CompanyIds.mid(1, ctx.CompanyCount));
}

// After a choice of company the title carries "公司" (a click on a statement leaves it out).
QString ViewReportAllYear::listTitle() const { return Combo1->currentText() + QStringLiteral("公司"); }

QStringList ViewReportAllYear::headers() const {
  QStringList years;
  for (int i = 0; i < kYearColumns; ++i) years << QStringLiteral("第%1年").arg(i);
  return years;
}

QStringList ViewReportAllYear::column(Statement statement, int col) {
  return ComparisonColumn(ctx_.db(), statement, Combo1->currentText(), col - 1);
}

}  // namespace views
