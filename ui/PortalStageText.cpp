/*
 * Formats the stage, enemy level and power texts from PortalStageFormulas and a stat sheet. The
 * power check and the power text read the same two values, so the numbers shown are the ones
 * compared.
 */
#include "ui/PortalStageText.h"

#include "data/GameDataBase.h"
#include "data/PortalStageFormulas.h"
#include "ui/ScreenText.h"

namespace bw {

using Farcount::BigDouble;

namespace {

// A sheet without this stat counts as zero power, so callers need no check of their own.
BigDouble TotalDimensionPower(const StatSheet& stats) {
  auto it = stats.find(StatType::TotalDimensionPower);
  return it != stats.end() ? it->second : BigDouble(0.0, 0);
}

}  // namespace

std::string PortalHighStageText(int64_t clear) {
  return FormatText("{0} : {1}", {FindText(LocKey("최고 도달 단계")), std::to_string(clear)});
}

std::string PortalEnemyLevelText(BattleModeType mode, int64_t stage) {
  return "Lv." + PortalStageFormulas::CalculatePortalEnemyLevel(mode, stage).ToString();
}

// Meeting the recommended power exactly is enough, since the comparison is >=.
bool PortalPowerAllows(const StatSheet& stats, BattleModeType mode, int64_t stage) {
  return TotalDimensionPower(stats) >=
         PortalStageFormulas::CalculatePortalAppropriateAntiDPower(mode, stage);
}

std::string PortalPowerText(const StatSheet& stats, BattleModeType mode, int64_t stage) {
  return FormatText(
      "{0} : {1} / {2}",
      {FindText(LocKey("적정 차원력")), TotalDimensionPower(stats).ToString(),
       PortalStageFormulas::CalculatePortalAppropriateAntiDPower(mode, stage).ToString()});
}

}  // namespace bw
