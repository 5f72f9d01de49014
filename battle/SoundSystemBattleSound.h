#pragma once
// The battle's sounds played through the scene's sound system: music by battle kind, the
// guarded level-up, potion and death sounds, and any other effect by clip name.
#include "battle/BattleServices.h"

namespace bw {

/// The default battle sound: forwards to SoundSystem::Inst() when there is one.
class SoundSystemBattleSound : public IBattleSound {
 public:
  /// "NormalBattle", "BossBattle", "AdvancedBattle", "Home", or a clip name.
  void PlayBgm(std::string_view name, float volume) override;
  /// "LevelUp", "ManaPotion", "EnemyDeath", "EnemyHit", "EnemyHitCri", "Result", or a clip name.
  void PlayEffect(std::string_view name, float volume) override;
};

}  // namespace bw
