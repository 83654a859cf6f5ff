#include "apps/teamdesk/TeamDesk.h"

#include "common/ui/ShowFormCentered.h"
#include "instructor/init/ui/Regcompany.h"
#include "statements/ui/ReportAuto.h"

namespace teamapp {

bool TeamDesk::open(const QString& form, const QString& argument, QWidget* parent) {
  if (form == QLatin1String("ReportAuto")) {
    statements::OpenReportAuto(ctx_, book_, argument.isEmpty() ? ctx_.CurrentCompany : argument, parent);
  } else if (form == QLatin1String("Regcompany")) {
    instructor::Regcompany window(ctx_, files_, parent);
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else {
    ctx_.messages->show(common::MissingWindowMessage(form), platform::Icon::Information);
    return false;
  }
  return true;
}

}  // namespace teamapp
