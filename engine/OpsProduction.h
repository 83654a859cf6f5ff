#pragma once
// What one move of a production line needs besides its new state: the check that the company holds
// the materials, semi-products and cash the move takes, the output of a finished batch into stock,
// the journal of the next batch, and the clearing of a slot (a leased line returned against its rent,
// a bought line sold at no more than its residual value). AdvanceProductionLines calls them inside
// its transaction; the stock and cash movements of a batch itself are made there.
#include <QString>
#include <QStringList>

#include "engine/Engine.h"

namespace engine {

// What a move consumes: units of R1..R5 and of the semi-products P1..P5, as the line graph stores
// them (texts read by their leading number; a consumption counts only when above 0).
struct LineConsumption {
  QStringList raw;    // R1..R5
  QStringList parts;  // P1..P5
};

// "" when the company holds every material and semi-product the move consumes and cash for its cost,
// else the refusal (raw materials R1 to R5 first, then semi-products P1 to P5, then cash). Writes
// nothing.
QString CheckLineMaterials(Engine& e, const QString& cost, const LineConsumption& use);

// A finished batch: one unit of the product (P1..P5) into stock and the journal row "产成品入库".
// Nothing when the product is "".
void StoreLineOutput(Engine& e, const QString& product, const QString& currentState, const QString& line,
                     const QString& lineType, const QString& factory);

// The journal of the batch a move starts: one "原材料消耗" row per item consumed, then "下批生产" and,
// when the cost is above 0, "直接人工". A move consuming nothing writes nothing here.
void StartNextBatch(Engine& e, const QString& nextProduct, const QString& cost, const QString& lineType,
                    const QString& line, const LineConsumption& use, const QString& factory);

// Clears the slot of a line: a leased line (原值 0) pays its type's rent, a bought line is sold for
// its net value but at most its residual value, the rest booked as "其他费用". The slot then holds
// the target state with no value, 建成时间 = CurrentTime and 标识 = the move's 能动性.
// "" when cleared, else the refusal (the rent of a leased line above the cash; nothing written).
QString SettleLineLeaseOrSale(Engine& e, const QString& netValue, const QString& price, int typeIndex,
                              const QString& line, const QString& targetState, const QString& active,
                              const QString& residual, const QString& factory);

}  // namespace engine
