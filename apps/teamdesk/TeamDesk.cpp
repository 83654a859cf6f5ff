#include "apps/teamdesk/TeamDesk.h"

#include "common/ui/ShowFormCentered.h"
#include "instructor/init/ui/Regcompany.h"
#include "ruleeditor/ui/Ruleset.h"
#include "scoring/ui/Form4.h"
#include "scoring/ui/analyze1.h"
#include "statements/ui/ReportAuto.h"
#include "team/seat/ui/Netorder.h"

namespace teamapp {

bool TeamDesk::open(const QString& form, const QString& argument, QWidget* parent) {
  if (form == QLatin1String("ReportAuto")) {
    statements::OpenReportAuto(ctx_, book_, argument.isEmpty() ? ctx_.CurrentCompany : argument, parent);
  } else if (form == QLatin1String("Regcompany")) {
    instructor::Regcompany window(ctx_, files_, parent);
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("Ruleset")) {
    ruleeditor::Ruleset window(ctx_, book_, *this, parent);
    window.flag = argument;  // "1": the team reads the rule book, it saves nothing
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("Form4")) {
    scoring::Form4 window(ctx_, book_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("analyze1")) {
    scoring::analyze1 window(ctx_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("Netorder")) {
    // The company's seat in the networked order selection.
    team::Netorder window(ctx_, book_, parent);
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else {
    ctx_.messages->show(common::MissingWindowMessage(form), platform::Icon::Information);
    return false;
  }
  return true;
}

}  // namespace teamapp
