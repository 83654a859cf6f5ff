#pragma once
// ViewReportAll ("各公司财务报表"): one stored statement of every company for one year, a column
// per company; the year ("初始年度" is the opening position) and the statement are chosen.
#include "views/ui/ReportGridWindow.h"

namespace views {

class ViewReportAll : public ReportGridWindow {
 public:
  ViewReportAll(common::ProgramContext& ctx, QWidget* parent = nullptr);

  // The chosen year: 0 for "初始年度", else the number in "第n年".
  int chosenYear() const;

 protected:
  QString listTitle() const override;
  QStringList headers() const override;
  QStringList column(Statement statement, int col) override;
};

}  // namespace views
