#pragma once
// The development dialogs Kdevelope (产品研发业务), Kmarket (市场开拓业务) and Kiso (ISO认证业务), one
// design built from its kind: a row per item with its check box, cost, a row of squares for the
// development time (invested quarters filled) and a finished mark; a red message line; 确认 and 取消.
#include <QDialog>
#include <QVector>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"
#include "team/dialogs/Development.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QFrame;

namespace team {

class DevelopmentDialog : public QDialog {
  Q_OBJECT

 public:
  DevelopmentDialog(common::ProgramContext& ctx, const rules::RuleBook& book, DevelopmentKind kind,
                    QWidget* parent = nullptr);

  void Form_Load();
  void Command1_Click();
  void Command2_Click() { reject(); }

  // Row n (0-based) of the item table: its container, check box, cost, squares panel, squares, the
  // label behind the panel and the finished mark.
  struct Row {
    QFrame* pic = nullptr;
    QCheckBox* check = nullptr;
    QLabel* cost = nullptr;
    QWidget* panel = nullptr;
    QVector<QLabel*> squares;
    QLabel* opening = nullptr;
    QLabel* finished = nullptr;
  };
  QVector<Row> rows;
  QLabel* v错误提示 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 private:
  void buildRow(int n, int top);

  int headerY_ = 0;  // shown rows follow the header without gaps
  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
  DevelopmentKind kind_;
  QVector<DevelopmentRow> loaded_;
};

}  // namespace team
