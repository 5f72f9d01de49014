/*
 * Follows magics through the object pools and their sounds through the sound system. A cast shows
 * objects from named pools, and they are hidden for reuse when the magic ends or the hero is
 * cleared. InUse counts the members shown and GetCount the members a pool holds, while the sound
 * tests count plays by name.
 */
#include <gtest/gtest.h>

#include "MagicTestSupport.h"
#include "battle/skills/PlayerSkill3.h"
#include "ui/SoundSystem.h"

using namespace bw;
using namespace bw::test;

namespace {
// A pool that is not listed here is not checked, so a magic's new child pool has to be added.
const char* const All_Pools[] = {"Sk1", "Sk2", "Sk3",  "Sk4",   "Sk5",   "Sk6",   "Sk7",
                                 "Sk8", "Sk9", "Sk10", "Sk4_2", "Sk8_2", "Sk10_2"};
}

TEST(MagicPool, EveryMagicGoesBackToItsPoolWhenItEnds) {
  for (int magic = 1; magic <= 10; ++magic) {
    for (bool awakened : {false, true}) {
      MagicField m(magic, awakened, {-1.0f, 0.0f, 2.0f});
      m.CastAt(0.0f);
      m.Step();
      int used = 0;
      for (const char* pool : All_Pools) used += m.InUse(pool);
      // Makes sure the cast took something from a pool, or the zero counts below would mean
      // nothing.
      EXPECT_GE(used, 1) << "magic " << magic;
      m.Seconds(4.0);
      for (const char* pool : All_Pools) {
        EXPECT_EQ(m.InUse(pool), 0)
            << "magic " << magic << (awakened ? " awakened, " : ", ") << pool;
      }
      // A second cast reuses the hidden objects instead of making new ones.
      int before = 0;
      for (const char* pool : All_Pools) before += m.Pool().GetCount(pool);
      m.CastAt(0.0f);
      m.Seconds(4.0);
      int after = 0;
      for (const char* pool : All_Pools) after += m.Pool().GetCount(pool);
      EXPECT_EQ(after, before) << "magic " << magic;
    }
  }
}

TEST(MagicPool, ClearingTheHeroHidesMagicsInFlight) {
  MagicField m(5, true, {0.0f});
  m.CastAt(0.0f);
  m.Step();
  // The awakened magic sends two waves at once.
  EXPECT_EQ(m.InUse("Sk5"), 2);
  m.Hero().ClearPlayer();
  EXPECT_EQ(m.InUse("Sk5"), 0);
  m.Seconds(1.0);
  EXPECT_EQ(m.Hits(0), 0) << "hidden waves stop moving and hitting";
}

TEST(MagicPool, TheHerosCastFrameTakesTheRealMagicOfTheSlot) {
  MagicField m(3, false, {0.0f});
  m.Hero().curAttackElapsedTime = 1.0f;
  m.Hero().maxMp = m.Hero().curMp = m.Hero().skillMps[0] * Farcount::BigDouble(2.0);
  // Goes through the hero's attack animation, where MagicField::Cast calls the throw event
  // directly.
  m.Hero().OnSetTouchPosition({0.0f, Ground_Y + 0.4f, 0.0f});
  m.Seconds(0.3);  // the attack animation reaches its cast frame
  engine::GameObject* obj = m.Pool().GetMembers("Sk3").front().Get();
  ASSERT_NE(obj, nullptr);
  EXPECT_TRUE(obj->ActiveSelf());
  EXPECT_NE(obj->GetComponent<PlayerSkill3>(), nullptr);
  m.Seconds(1.0);
  EXPECT_EQ(m.Hits(0), 1);
}

TEST(MagicSounds, CastImpactAndChildSoundsPlayThroughTheSoundSystem) {
  MagicField m(4, true, {0.0f, 1.0f, 2.0f});
  SoundSystem& sound = m.f->battle->Sound();
  m.CastAt(0.0f);
  m.Seconds(1.0);
  EXPECT_EQ(sound.PlayCount("Magic4Cast"), 1);
  EXPECT_GE(sound.PlayCount("Magic4Impact"), 1);
  EXPECT_GE(sound.PlayCount("Magic4Child"), 1);
}

TEST(MagicSounds, NoEffectPlaysWithEffectsOffInTheProfile) {
  MagicField m(8, true, {0.0f, 1.0f});
  BattleFixture::Info().soundEffectOn = false;
  SoundSystem& sound = m.f->battle->Sound();
  // Has the sound system take up the changed profile flag before the cast.
  sound.RefreshFxOnOff();
  m.CastAt(0.0f);
  m.Seconds(1.0);
  // All seven hits still land, so the silence does not come from a magic that failed.
  EXPECT_EQ(m.Hits(0), 7);
  EXPECT_EQ(sound.TotalPlays(), 0);
  EXPECT_TRUE(sound.duplicateAudioCounts.empty());
}

TEST(MagicSounds, TenEnemiesDyingInOneStepPlayTheDeathSoundOnce) {
  MagicField m(8, false, {-2.0f, -1.5f, -1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f});
  for (EnemyBehavior* e : m.enemies) e->curHp = e->maxHp = m.Hero().skillDamages[0];
  SoundSystem& sound = m.f->battle->Sound();
  m.CastAt(0.0f);
  m.Seconds(0.5);
  EXPECT_TRUE(m.View().enemys.empty());
  EXPECT_EQ(sound.PlayCount(sound.dieSound), 1);
}
