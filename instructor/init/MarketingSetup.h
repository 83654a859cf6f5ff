#pragma once
// The finished developments of the template company U1 (products P1..P5, the five markets, the two
// ISO certificates), as the marketing centre set-up shows and saves them.
#include <QString>
#include <array>

#include "common/ProgramContext.h"

namespace instructor {

struct DevelopmentFlags {
  std::array<bool, 5> products{};  // P1..P5
  std::array<bool, 5> markets{};   // 本地市场, 区域市场, 国内市场, 亚洲市场, 国际市场
  std::array<bool, 2> iso{};       // ISO9000, ISO14000
};

// U1's flags: a flag is finished when it holds exactly "1". Without a row every flag is unfinished.
DevelopmentFlags LoadDevelopmentTemplate(common::Database& db);

inline const QString kMarketingSaved = QStringLiteral("营销中心数据初始化完毕");

// One update of every company's 记录研发 row: "1" for a finished flag, "" for any other. Asks first
// when a company has moved; shows kMarketingSaved. Returns whether it saved.
bool SaveDevelopmentTemplate(common::ProgramContext& ctx, const DevelopmentFlags& flags);

}  // namespace instructor
