#pragma once
// The instructor's company view chooser as data and decisions: its ten items, the company list
// each item offers, and which window "展示" opens with which argument (see ViewTarget.h).
#include <QString>
#include <QStringList>
#include <QVector>

namespace views {

struct ViewItem {
  QString name;         // the item of the list
  QString description;  // shown under the list, as written
  QString form;         // the window it opens ("" for the board: chosen by the board mode)
  bool perCompany;      // offers "U1".."Un"; else the single entry "针对所有公司"
};
const QVector<ViewItem>& ViewItems();
const ViewItem* FindViewItem(const QString& name);

inline const QString kAllCompanies = QStringLiteral("针对所有公司");
inline const QString kStoredStatementsItem = QStringLiteral("历史报表");
inline const QString kNoStoredStatements = QStringLiteral("该公司还没有可以提交可查询的报表");

// The company list of an item: "U1".."U" + count, or the single entry "针对所有公司".
QStringList CompaniesForItem(const ViewItem& item, int companyCount);

// The board window of a board mode: "godesk", "godeskXq", "godeskZv"; "" for any other mode,
// which opens no board and says nothing.
QString BoardFormOfMode(const QString& boardMode);

// What "展示" does: open `form` with `argument`, or show `message`, or nothing (all empty).
struct ViewOpening {
  QString form, argument, message;
};
// item: the chosen item's name; company: the chosen company ("" when none); year: the chosen year
// of the stored statements ("" when the company has none).
ViewOpening ChooseView(const QString& item, const QString& company, const QString& year, const QString& boardMode);

}  // namespace views
