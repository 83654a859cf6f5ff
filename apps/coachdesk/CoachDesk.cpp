#include "apps/coachdesk/CoachDesk.h"

#include "common/ui/FPassWord.h"
#include "common/ui/ShowFormCentered.h"
#include "instructor/control/ui/Back.h"
#include "instructor/control/ui/BotCompaniesWindow.h"
#include "instructor/control/ui/Form19.h"
#include "instructor/control/ui/Form7.h"
#include "instructor/control/ui/frmSetYW.h"
#include "instructor/init/ui/sysini0_Main.h"
#include "statements/ui/ReportAuto.h"
#include "statements/ui/ReportFirst.h"

namespace coach {

QString MissingWindowMessage(const QString& form) {
  return QStringLiteral("本程序尚未提供窗口 %1").arg(form);
}

bool CoachDesk::open(const QString& form, const QString& argument, QWidget* parent) {
  if (form == QLatin1String("ReportAuto")) {
    statements::OpenReportAuto(ctx_, book_, argument, parent);
  } else if (form == QLatin1String("ReportFirst")) {
    statements::OpenReportFirst(ctx_, book_, parent);
  } else if (form == QStringLiteral("sysini0_主界面")) {
    instructor::sysini0_主界面 window(ctx_, book_, *this, parent);
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("Form7")) {
    Form7 window(ctx_, book_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("Form19")) {
    Form19 window(ctx_, book_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("Back")) {
    Back window(ctx_, parent);
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("frmSetYW")) {
    frmSetYW window(ctx_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QStringLiteral("人机设置")) {
    BotCompaniesWindow window(ctx_, book_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("FPassWord")) {
    common::FPassWord window(ctx_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else {
    ctx_.messages->show(MissingWindowMessage(form), platform::Icon::Information);
    return false;
  }
  return true;
}

}  // namespace coach
