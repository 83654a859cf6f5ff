#include "apps/coachdesk/CoachDesk.h"

#include "board/ui/OpenBoard.h"
#include "common/ui/ShowFormCentered.h"
#include "instructor/init/ui/sysini0_Main.h"
#include "ruleeditor/ui/Ruleset.h"
#include "scoring/ui/Form4.h"
#include "scoring/ui/analyze1.h"
#include "statements/ui/ReportAuto.h"
#include "statements/ui/ReportFirst.h"

namespace coach {

bool CoachDesk::open(const QString& form, const QString& argument, QWidget* parent) {
  if (form == QLatin1String("ReportAuto")) {
    statements::OpenReportAuto(ctx_, book_, argument, parent);
  } else if (form == QLatin1String("ReportFirst")) {
    statements::OpenReportFirst(ctx_, book_, parent);
  } else if (board::IsBoardForm(form)) {
    // godesk, godeskXq, godeskZv: the chosen company's board, view only.
    board::OpenCompanyBoard(ctx_, book_, *this, form, argument, parent);
  } else if (form == QLatin1String("Ruleset")) {
    ruleeditor::Ruleset window(ctx_, book_, *this, parent);
    window.flag = argument;  // "2" editable, "1" read-only
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QStringLiteral("sysini0_主界面")) {
    instructor::sysini0_主界面 window(ctx_, book_, *this, parent);
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("Form4")) {
    scoring::Form4 window(ctx_, book_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("analyze1")) {
    scoring::analyze1 window(ctx_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else {
    ctx_.messages->show(common::MissingWindowMessage(form), platform::Icon::Information);
    return false;
  }
  return true;
}

}  // namespace coach
