#pragma once
// ViewReportAllYear ("所有年度财务报表"): one stored statement of one company for every year, a
// column per year from the opening position (第0年) to 第9年; the company and statement are chosen.
#include "views/ui/ReportGridWindow.h"

namespace views {

class ViewReportAllYear : public ReportGridWindow {
 public:
  ViewReportAllYear(common::ProgramContext& ctx, QWidget* parent = nullptr);

 protected:
  QString listTitle() const override;
  QStringList headers() const override;
  QStringList column(Statement statement, int col) override;
};

}  // namespace views
