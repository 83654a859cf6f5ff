#pragma once
// The opening stocks and raw-material orders of the template company U1, as the logistics centre
// set-up shows and saves them: stocks of R1..R5 and P1..P5 and the orders of R1..R5 that arrive in
// quarter 1 and in quarter 2 of the first year.
#include <QString>
#include <array>

#include "common/ProgramContext.h"

namespace instructor {

struct LogisticsTemplate {
  std::array<QString, 5> rawStock;               // R1..R5
  std::array<QString, 5> productStock;           // P1..P5
  std::array<std::array<QString, 5>, 2> orders;  // [0] due in quarter 1, [1] in quarter 2; R1..R5
};

// U1's stocks and the quantity of U1's first order of each material due at 1 and at 2, as stored.
// An order keeps the quarter it is due in, so a second save writes it there again.
LogisticsTemplate LoadLogisticsTemplate(common::Database& db);

inline const QString kLogisticsSaved = QStringLiteral("物流中心初始化完毕");

// The save: every company gets the shown stocks and exactly the shown orders (an order cell above
// 0 writes one order, ordered at 0, due at its quarter); every other raw-material order of every
// company is removed. Typed numbers are parsed first (a text that is no number refuses the save).
// Asks first when a company has moved. One transaction; shows kLogisticsSaved. Returns whether
// it saved.
bool SaveLogisticsTemplate(common::ProgramContext& ctx, const LogisticsTemplate& position);

}  // namespace instructor
