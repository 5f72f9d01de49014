/*
 * Translates the battle's sound names into calls on the scene's sound system, which is looked up
 * on each call; with none present both methods do nothing. Names are compared exactly, including
 * case, and one that matches no fixed name, even by a typing error, is passed on as a clip name.
 */
#include "battle/SoundSystemBattleSound.h"

#include <string>

#include "ui/SoundSystem.h"

namespace bw {

void SoundSystemBattleSound::PlayBgm(std::string_view name, float volume) {
  SoundSystem* s = SoundSystem::Inst();
  if (s == nullptr) return;
  if (name == "NormalBattle") {
    s->PlayBgm(s->normalBattleBgm, volume);
  } else if (name == "BossBattle") {
    s->PlayBgm(s->bossBattleBgm, volume);
  } else if (name == "AdvancedBattle") {
    s->PlayBgm(s->advancedBattleBgm, volume);
  } else if (name == "Home") {
    s->PlayBgm(s->homeBgm, volume);
  } else {
    s->PlayBgm(std::string(name), volume);
  }
}

void SoundSystemBattleSound::PlayEffect(std::string_view name, float volume) {
  SoundSystem* s = SoundSystem::Inst();
  if (s == nullptr) return;
  if (name == "LevelUp") {
    s->PlayLevelUpSound(volume);
  } else if (name == "ManaPotion") {
    s->PlayManaPotionSound(volume);
  } else if (name == "EnemyDeath") {
    s->PlayDieSound(volume);
  } else if (name == "EnemyHit") {
    s->PlayEnemyNormalHitSound(volume);
  } else if (name == "EnemyHitCri") {
    s->PlayEnemyHitCriSound(volume);
  } else if (name == "Result") {
    // Unlike the named effects above, this one has no method of its own and plays the clip held by
    // the sound system.
    s->PlayOneShot(s->resultSound, volume);
  } else {
    s->PlayOneShot(std::string(name), volume);
  }
}

}  // namespace bw
