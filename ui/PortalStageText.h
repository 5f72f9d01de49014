#pragma once
// Texts the two portal stage screens share: the best stage, the enemy level and the power
// check with its colour.
#include <cstdint>
#include <string>

#include "core/Enums.h"
#include "data/StatSheet.h"
#include "engine/Geometry.h"

namespace bw {

/// "최고 도달 단계 : n".
std::string PortalHighStageText(int64_t clear);
/// "Lv.n" of the stage's enemies.
std::string PortalEnemyLevelText(BattleModeType mode, int64_t stage);
/// Whether the sheet's total dimension power reaches the stage's recommended power.
bool PortalPowerAllows(const StatSheet& stats, BattleModeType mode, int64_t stage);
/// "적정 차원력 : have / recommended".
std::string PortalPowerText(const StatSheet& stats, BattleModeType mode, int64_t stage);

}  // namespace bw
