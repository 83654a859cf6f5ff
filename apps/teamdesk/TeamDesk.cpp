#include "apps/teamdesk/TeamDesk.h"

#include "common/ui/ShowFormCentered.h"
#include "instructor/init/ui/Regcompany.h"
#include "ruleeditor/ui/Ruleset.h"
#include "scoring/ui/Form4.h"
#include "scoring/ui/analyze1.h"
#include "statements/ui/ReportAuto.h"
#include "team/dialogs/ui/DevelopmentDialog.h"
#include "team/dialogs/ui/Form15.h"
#include "team/dialogs/ui/Form16.h"
#include "team/dialogs/ui/Form5.h"
#include "team/dialogs/ui/OrderJiaoHuo.h"
#include "team/dialogs/ui/OrderYuancailiao.h"
#include "team/dialogs/ui/ShopBuy.h"
#include "team/dialogs/ui/ShopSell.h"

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
  } else if (openProductionDialog(form, argument, parent)) {
  } else {
    ctx_.messages->show(common::MissingWindowMessage(form), platform::Icon::Information);
    return false;
  }
  return true;
}

// The dialogs of production, logistics and development.
bool TeamDesk::openProductionDialog(const QString& form, const QString& argument, QWidget* parent) {
  auto show = [](auto& window) {
    window.Form_Load();
    common::ShowFormCentered(&window, QStringLiteral("1"));
  };
  const struct {
    const char* form;
    team::DevelopmentKind kind;
  } development[] = {{"Kdevelope", team::DevelopmentKind::Products},
                     {"Kmarket", team::DevelopmentKind::Markets},
                     {"Kiso", team::DevelopmentKind::Certificates}};
  for (const auto& d : development)
    if (form == QLatin1String(d.form)) {
      team::DevelopmentDialog window(ctx_, book_, d.kind, parent);
      show(window);
      return true;
    }
  if (form == QLatin1String("OrderYuancailiao")) {
    team::OrderYuancailiao window(ctx_, book_, parent);
    show(window);
  } else if (form == QLatin1String("OrderJiaoHuo")) {
    team::OrderJiaoHuo window(ctx_, book_, parent);
    show(window);
  } else if (form == QLatin1String("ShopBuy")) {
    team::ShopBuy window(ctx_, book_, parent);
    show(window);
  } else if (form == QLatin1String("ShopSell")) {
    team::ShopSell window(ctx_, book_, parent);
    show(window);
  } else if (form == QLatin1String("Form5")) {
    team::Form5 window(ctx_, book_, parent);
    window.v当前厂房 = argument;
    show(window);
  } else if (form == QLatin1String("Form15")) {
    team::Form15 window(ctx_, book_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else if (form == QLatin1String("Form16")) {
    team::Form16 window(ctx_, book_, parent);
    common::ShowFormCentered(&window, QStringLiteral("1"));
  } else {
    return false;
  }
  return true;
}

}  // namespace teamapp
