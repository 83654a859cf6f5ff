#pragma once
// What the office window shows, read from the game database: the company's title, cash, department,
// clock and task board, the board settings with the navigation bar they pack, and the feature
// switches of the extension panel.
#include <QString>
#include <QStringList>
#include <QVector>

#include "common/ProgramContext.h"

namespace team {

// The steps the company still has to go through in the current quarter, from the step it stands at,
// each by its first four characters (empty when the step is not in the chain).
QStringList QuarterTasks(common::Database& db, const QString& step, const QString& time);

struct OfficeView {
  QString title;       // 公司名, else the code + "公司"
  QString cashText;    // "现金:" + cash + "W"
  QString department;  // 业务部门 of the current step ("" when none)
  int quarter = 0;     // of CurrentTime, for the clock
  int year = 0;
  QStringList tasks;  // the task board
};

// The office of the context's company (CurrentCompany, CurrentTime, CurrentStep).
OfficeView ReadOffice(common::ProgramContext& ctx);

// The cash label: prefix ("现金:" on loading and activation, "现金：" after the secretary's advance)
// + the company's cash + "W".
QString CashText(common::Database& db, const QString& company, const QString& prefix = QStringLiteral("现金:"));

// The navigation icons in the order of the feature switches 0 to 5; the password icon comes last.
inline const QStringList kNavIcons{QStringLiteral("Nav导航盘面"), QStringLiteral("Nav导航报表"),
                                   QStringLiteral("Nav导航流程"), QStringLiteral("Nav导航间谍"),
                                   QStringLiteral("Nav导航动推"), QStringLiteral("NAV导航信息化")};
inline const QString kPasswordIcon = QStringLiteral("Nav导航密码");

struct BoardSettings {
  // The icons shown, from the right end of the bar leftwards (position 0 rightmost), no gaps, the
  // password icon always last.
  QStringList navBar;
  // The picture of the 信息化 icon: "Xq", "Zv" (also for Yb) or "Kx" (any other board mode).
  QString bridgePicture;
};

// Re-reads BoardMode, HostingSetting, PenaltyMode and MarketLeaderSetting into the context, the
// navigation switches and 即时权益 (ShowInstantEquity "显示" or "不显示").
BoardSettings LoadBoardSettings(common::ProgramContext& ctx);

// The sixteen extension icons, in the order of their grey overlays 灰度(0) to 灰度(15).
struct ExtensionIcon {
  QString icon;     // "GD经营规则"
  QString caption;  // "经营规则"
  QString form;     // the window it opens through the Desk
  QString argument;
};
const QVector<ExtensionIcon>& ExtensionIcons();
// The argument of the factory-sale icon: a completed deal books and pays the year's rents at once.
inline const QString kRentsAfterSale = QStringLiteral("租金");

// Which extension icons are greyed (true = covered, unusable). After the year's statements only
// 经营规则, 市场预测, 订单查阅, 成果展示 and 数据分析 stay usable; before, the feature switches decide.
QVector<bool> GreyedExtensions(common::Database& db, bool statementsSubmitted);

}  // namespace team
