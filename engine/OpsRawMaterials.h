#pragma once
// Raw materials R1..R5: orders placed at a 原料订单 step arrive some quarters later and are booked
// when the company leaves the 短期贷款 step of that quarter (paid in cash or as payables, by the
// payables mode of the financing rules); payables fall due at a later 短期贷款 step. Also the two
// stock routines every operation moves raw materials and finished products with.
#include <QString>

#include "engine/Engine.h"

namespace engine {

// Quarters between ordering a material and its arrival: 1 for R1 and R2, 2 for R3, R4 and R5;
// 0 for a name outside R1..R5.
int RawMaterialLeadTime(const QString& material);

// The quantities of R1..R5 joined by ":" (a part "" orders nothing of that material; missing parts
// count as ""). Each filled part becomes one 原材料业务 row due after the material's lead time, and
// its journal row, in one transaction. False, with nothing written, for a blank argument, a part
// that is not a whole number of units (0 or more) or a filled part beyond the fifth; else True.
bool OrderRawMaterials(Engine& e, const QString& quantities);

// One 原材料业务 row: 公司, 材料名称, 数量, 下单时间, 到期时间, 完毕标志, 付款方式.
void InsertRawMaterialOrder(Engine& e, const QString& company, const QString& material, const QString& quantity,
                            const QString& orderTime, const QString& arrivalTime, const QString& doneFlag,
                            const QString& paymentWay);

// A payable for that many units of the material, due after term quarters, with its journal row.
void RegisterPayable(Engine& e, double quantity, int term, const QString& material);

// Signed change ("+" or "-"; any other sign changes nothing) of CurrentCompany's stocks R1..R5 /
// P1..P5. No check: the callers check the stock beforehand.
void AddRawStock(Engine& e, const QString& sign, double r1, double r2, double r3, double r4, double r5);
void AddProductStock(Engine& e, const QString& sign, double p1, double p2, double p3, double p4, double p5);

}  // namespace engine
