#pragma once
// The production-line state graph: the states a line slot can be in (生产线样本) and the moves
// between them with what each costs, consumes and yields (生产线规则), generated from the line types
// and the product recipes. Every line operation of both programs follows these two tables.
//
// State codes are three characters: "910" the empty slot; i k 8 a line of type i under construction
// in period k; 9 1 i an idle line of a type without changeover, 9 p i an idle line set up for
// product p; i p c a line producing product p in period c of the batch; i p 9 a line changing over
// to product p. i is the type's number (1..5), p the product's position (1..5) among the product
// rows ordered by name.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include "common/Database.h"

namespace rules {

// One line type as the rule editor's line frame holds it (row i of the frame, or the stored row of
// 规则库_生产线 with that 资产编号).
struct LineTypeInput {
  int number = 0;                // i: 1..5
  QString name;                  // the type's name (手工, 半自动, ...)
  bool enabled = false;          // only enabled types get states and moves
  double price = 0;              // purchase price, paid in equal instalments over the build periods
  double installPeriods = 0;     // K: build periods, a whole number 1..9
  double productionPeriods = 0;  // C: periods of one batch, a whole number 1..3
  double changeoverPeriods = 0;  // T: 0 (no changeover) or 1
  QString changeoverFee;         // paid for a changeover, written as given
};

// The recipe of one product, eleven texts as stored: processing fee, units of R1..R5, units of P1..P5.
using Recipe = QStringList;

struct LineState {
  QString 代号, 类型, 在产品, 转制品, 位置, 图形, 在线产品, 解释;
  QVariantList row() const;  // the columns of 生产线样本 in order
};

struct LineTransition {
  int 序号 = 0;
  QString 前接, 后继, 能动性, 业务类型, 财务支出, 产品产出;
  QStringList R消耗;  // R1..R5
  QString 产品类型;
  QStringList P消耗;  // P1..P5
  QString 状态;
  QVariantList row() const;  // the columns of 生产线规则 in order
};

struct LineGraph {
  QVector<LineState> states;
  QVector<LineTransition> transitions;
};

// "" when the types and the number of products make a sound graph, else the reason: an enabled
// type whose number is not 1..5 or is taken, whose name is empty or taken, whose K is not a whole
// number 1..9, C not a whole number 1..3 or T not 0 or 1; more than five products.
QString CheckLineGraphRules(const QVector<LineTypeInput>& types, int productCount);

// Builds the graph: "" and the graph, or the reason of CheckLineGraphRules and no graph.
QString BuildLineGraph(const QVector<LineTypeInput>& types, const QVector<Recipe>& recipes, LineGraph* graph);

// The line types as 规则库_生产线 stores them, in 资产编号 order, numbered by their 资产编号.
QVector<LineTypeInput> ReadLineTypes(common::Database& db);
// The product recipes, the rows of 规则库_产品研发 ordered by 产品名称 (product p is row p).
QVector<Recipe> ReadRecipes(common::Database& db);

// Replaces 生产线样本 and 生产线规则 by the graph and turns every line of every company into an empty
// slot ("910", no value, free to act, never built), all in one transaction.
void WriteLineGraph(common::Database& db, const LineGraph& graph);

// The whole regeneration: reads the recipes, builds the graph from the given types and writes it.
// Returns "" when done, or the reason the rules make no sound graph (then nothing is written).
// A database failure raises DbError and leaves the tables as they were.
QString GenerateLineGraph(common::Database& db, const QVector<LineTypeInput>& types);

}  // namespace rules
