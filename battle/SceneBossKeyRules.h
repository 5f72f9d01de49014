#pragma once
// The boss key rules a battle in the game is given: the boss screen's when the scene has one
// (with the stat sheet it opened with), else the same rules on the loaded battle progress and
// the loaded game data's stat sheet.
#include "data/StatSheet.h"
#include "rules/BossKeys.h"

namespace bw {

/// Built by the battle scene and handed to the adventure mode.
class SceneBossKeyRules : public rules::IBossKeyRules {
 public:
  SceneBossKeyRules();
  void RefreshAllKeyCount() override;
  int32_t GetMaxBossKeyCount(AreaType areaType) override;

 private:
  rules::IBossKeyRules& Rules();
  StatSheet built_;
  rules::BossKeyRules loaded_;
};

}  // namespace bw
