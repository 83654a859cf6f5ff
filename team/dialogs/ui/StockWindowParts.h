#pragma once
// The layout the emergency purchase and the stock sale share: type, name and quantity lists, the
// amount box, the hidden value box, a note, 确认 and 取消.
#include <QString>
#include <optional>
#include <utility>

namespace rules {
struct RuleBook;
}

class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;

namespace team {

struct StockWindowParts {
  QComboBox* type = nullptr;
  QComboBox* name = nullptr;
  QComboBox* quantity = nullptr;  // "1".."30"
  QLineEdit* Text1 = nullptr;     // the value at direct cost, out of sight
  QLineEdit* Text2 = nullptr;     // 金额
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
};

// The lists are named as the window names them (the purchase has the quantity `Combo2` and the
// name `Combo3`, the sale the other way round); the name list stands before the quantity in both.
StockWindowParts AddStockWindowParts(QDialog* dialog, const QString& nameList, const QString& quantityList,
                                     const QString& note);

// A type chosen: the names of its enabled items, no name, no quantity and no amount.
void ShowItemsOfType(StockWindowParts& parts, const rules::RuleBook& book);

// The value (Text1) and the amount (Text2) of a quote; with none both are "0" once a type is chosen
// but no name, and stay empty otherwise.
void ShowQuote(StockWindowParts& parts, const std::optional<std::pair<double, double>>& valueAndAmount);

// The value of a quantity list ("" when none is chosen: 0).
int ChosenQuantity(const QComboBox* quantity);

}  // namespace team
