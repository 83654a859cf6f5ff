#pragma once
// The three development dialogs of one design (product research, market development, ISO
// certification): their items with cost, squares and finished marks, the checks of a choice and the
// investment through the engine with its operation record.
#include <QString>
#include <QVector>

#include "common/ProgramContext.h"
#include "engine/OpsDevelopment.h"
#include "rules/RuleBook.h"

namespace team {

using engine::DevelopmentKind;

// What differs between the three dialogs.
struct DevelopmentTexts {
  QString form;          // "Kdevelope", "Kmarket", "Kiso"
  QString caption;       // caption bar and tab
  QString choiceHeader;  // first column title
  QString noChoice;      // message line when nothing is ticked
  QString repeatSuffix;  // "本季度不能重复" + list + this
  QString screen;        // operation record label
  QString word;          // "产品研发", "市场研发", "认证开发" in the summary and bubbles
};
const DevelopmentTexts& TextsOf(DevelopmentKind kind);

// One row of a dialog.
struct DevelopmentRow {
  QString item;      // 项目名称: "P1", "本地", "ISO9000"
  QString caption;   // check box: "P1", "本地", "ISO9K"
  QString cost;      // cost label: the cost of one investment and "W"
  int squares = 0;   // development time, at most the eight squares of a row
  int invested = 0;  // investments so far; filled squares beyond `squares` stay hidden
  bool finished = false;
  bool enabled = true;  // disabled items take no row
  // A finished item its company never invested in came with the opening position.
  bool fromOpening() const { return finished && invested == 0; }
};
inline constexpr int kDevelopmentSquares = 8;

QVector<DevelopmentRow> LoadDevelopment(common::ProgramContext& ctx, const rules::RuleBook& book, DevelopmentKind kind);

// The message line's text for the ticked rows (same order as the rows): "" when the choice may go
// to the engine.
QString CheckDevelopmentChoice(common::ProgramContext& ctx, const rules::RuleBook& book, DevelopmentKind kind,
                               const QVector<DevelopmentRow>& rows, const QVector<bool>& ticked);

// The engine's investment for the ticked rows and the operation record, one transaction; then the
// sales and finance managers' bubbles. "" when invested, else the engine's refusal.
QString InvestInDevelopment(common::ProgramContext& ctx, const rules::RuleBook& book, DevelopmentKind kind,
                            const QVector<DevelopmentRow>& rows, const QVector<bool>& ticked);

}  // namespace team
