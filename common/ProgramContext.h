#pragma once
// The program-wide state of one running program (coachdesk or teamdesk): its connection to the game
// database, the settings read at login and the company whose rows are being written or shown.
// One instance per program; tests create several on one game database to play both sides.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

#include "common/Database.h"
#include "common/DbSettings.h"
#include "common/Version.h"
#include "platform/Messages.h"

namespace common {

struct ProgramContext;

// The two closing totals of a company's automatic balance sheet as its grid shows them (资产合计
// and 负债和权益合计, 期末数, as text), computed for ViewCompany, ViewTime and ViewStep.
struct ClosingTotals {
  QString assets;
  QString liabilitiesAndEquity;
};
using ClosingTotalsCalculator = std::function<ClosingTotals(ProgramContext&)>;

struct ProgramContext {
  // Where the program lives and keeps its files.
  QString ProgramFolder;                   // config.ini lies here
  QString DataFolder;                      // the embedded game database, "zi数据备份/" and its "csv/"
  platform::Messages* messages = nullptr;  // the window's message routine (scripted in tests)

  QString ProgramVersion = kProgramVersion;
  // The program's own title, which a few boxes carry instead of the programs' caption ("" gives
  // them that caption too).
  QString ProgramTitle;
  QString DatabaseName = QStringLiteral("新zi");
  QString DatabasePassword;
  QString BackupFolder;
  QString OsProductName;
  QString ServerName;
  DbSettings ConnectionString;
  std::unique_ptr<Database> DbConnection;

  QStringList CompanyIds;   // position 0 empty, "U1".."Un" at 1..CompanyCount
  QStringList MarketNames;  // position 0 empty, "本地".."国际" at 1..5

  QString CurrentYear;
  int16_t CompanyCount = 0;
  QString OperatingYears, BoardMode, HostingSetting, PenaltyMode, MarketLeaderSetting, DatabaseVersion;
  QString TeachingMode, TeachingRule, FactoryLimit;
  QString SelectionTime, SelectionInterval, SelectionConcurrency;
  int16_t AdMultiplier = 0;
  QString AuctionFee;

  QString CurrentCompany, CurrentTime, CurrentStep, CompanyDisplayName;
  QString PresenceToken;  // this program's mark in its company's presence stamp (a team program; kept from its first
                          // login attempt on)
  QString ViewCompany, ViewTime, ViewStep;
  QString BoardViewMode, ShowInstantEquity;

  // What each write transaction of the program's connection checks first (OpenDatabase installs it
  // on every connection it opens): a team program's login still holds its company.
  WriteCheck TransactionCheck;

  // The automatic statements used as a calculator (the statements library installs it when the
  // program starts). Unset, the operation log reads both totals as empty, which compare equal.
  ClosingTotalsCalculator AutoStatementTotals;

  // The settings file beside the program.
  QString settingsFile() const;
  Database& db();  // the open connection (also one that broke: it opens again); DbError when none was opened
};

// Reads a value of the settings file: "" when the file, section or key is missing.
QString ReadIni(const ProgramContext& ctx, const QString& section, const QString& key);
// Writes a value into the settings file (kept readable by its owner only: it holds a password).
void WriteIni(const ProgramContext& ctx, const QString& section, const QString& key, const QString& value);

// "U1".."U"+CompanyCount at positions 1.., position 0 empty.
void BuildCompanyIds(ProgramContext& ctx);
// "本地", "区域", "国内", "亚洲", "国际" at positions 1..5, position 0 empty.
void InitMarketNames(ProgramContext& ctx);

// Opens the program's connection with ConnectionString and fills CompanyIds and MarketNames.
// On failure shows "数据库连接失败: " and the reason, and returns false.
bool OpenDatabase(ProgramContext& ctx);

}  // namespace common
