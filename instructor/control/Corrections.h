#pragma once
// The instructor's corrections of the companies' positions: bankruptcy and disqualification marks,
// the year's advertising taken back, equity raised together with share capital and cash, a new
// password. The window shows LoadCorrections and hands the edited copy back to ApplyCorrections,
// which writes only what the instructor changed.
#include <QString>
#include <QVector>

namespace common {
struct ProgramContext;
}
namespace rules {
struct RuleBook;
}

namespace instructor {

struct CorrectionRow {
  QString company;
  QString equity;    // current equity as the automatic statements compute it
  QString cash;      // 记录现金.现金
  QString capital;   // 公司信息.股本
  QString increase;  // typed: equity, share capital and cash rise by its leading number
  QString password;  // typed: a new password ("" leaves it)
  bool bankrupt = false;
  bool disqualified = false;
  bool advertised = false;  // the year's advertising is in; cleared, it is taken back
};

struct CorrectionsForm {
  QVector<CorrectionRow> rows;  // every company but "S1", in company-number order
};

CorrectionsForm LoadCorrections(common::ProgramContext& ctx, const rules::RuleBook& book);

// Applies the differences between the form as loaded and as edited, in one transaction, against
// the values stored now (a team's cash movement or advertising made after loading survives). ""
// when applied, else why nothing was written.
QString ApplyCorrections(common::ProgramContext& ctx, const rules::RuleBook& book, const CorrectionsForm& loaded,
                         const CorrectionsForm& edited);

}  // namespace instructor
