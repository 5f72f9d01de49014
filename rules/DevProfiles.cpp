/*
 * Writes progress straight into the player's records, skipping the costs and conditions of normal
 * play. Small setters each change one kind of progress, and several take a flag that either fills
 * or empties it. ApplyDevProfile combines them with direct writes to build a whole late-game or
 * mid-game state. Its later steps overwrite earlier ones in places, so their order matters.
 */
#include "rules/DevProfiles.h"

#include <array>

#include "core/EnumTraits.h"
#include "data/AchievementFormulas.h"
#include "data/ArtifactFormulas.h"
#include "data/MagicFormulas.h"
#include "data/PolymorphFormulas.h"
#include "data/PortalArtifactFormulas.h"
#include "data/PortalWeaponFormulas.h"
#include "data/ServantFormulas.h"
#include "data/StageFormulas.h"
#include "data/StatUpgradeFormulas.h"
#include "data/WeaponFormulas.h"

namespace bw::rules {
namespace {

constexpr int64_t Normal_Stages_Per_Level = 50;
constexpr int64_t Bosses_Per_Level = 3;
constexpr int32_t Portal_Sets_Below_Full = 5;
constexpr int32_t Stat_Upgrade_Count = 4;

// Visits each area with each stage level, so the fill and clear actions cover the same set of
// records.
template <class Fn>
void ForEachAreaLevel(Fn fn) {
  for (AreaType area : EnumValues<AreaType>()) {
    for (StageLevelType level : EnumValues<StageLevelType>()) fn(area, level);
  }
}

void SetLevel(UserInfoDataBase& p, UpgradeType type, int32_t idx, int64_t level) {
  p.GetUpgradeData(type, idx).level = level;
}

// Clears the list before filling it, so repeating the action creates no duplicates. A null set,
// meaning none was found for that area and level, leaves the list empty.
void MakeAll(List<int32_t>& made, const EquipmentSetData* set) {
  made.Clear();
  if (set == nullptr) return;
  for (const auto& piece : set->equipmentDatas) made.Add(piece.idx);
}

// Sets the best and the selected stage separately, because callers do not always want the
// selection one past the best.
void SetInvasion(UserBattleDataBase& battle, int64_t best, int64_t chosen,
                 const std::array<int64_t, 3>& bossClears) {
  auto& inv = battle.devildomInvasionStageData();
  inv.clearStageNum = best;
  inv.selectStageNum = chosen;
  // Boss numbers start at 1 but the array at 0, so boss 3 takes `bossClears[2]`.
  for (size_t boss = 1; boss <= bossClears.size(); ++boss)
    inv.GetBossData(static_cast<int64_t>(boss)).clearCount = bossClears[boss - 1];
}

}  // namespace

void AddAllMoneys(UserInfoDataBase& profile, const BigDouble& value) {
  // Money1 is part of this loop too, so it receives `value` as well as the large extra amount
  // below.
  for (MoneyType m : EnumValues<MoneyType>()) profile.AddMoney(m, value);
  profile.AddMoney(MoneyType::Money1, BigDouble(9.0, 300));
}

void RemoveAllMoneys(UserInfoDataBase& profile) {
  for (MoneyType m : EnumValues<MoneyType>()) profile.moneys.Set(m, BigDouble(0.0));
}

void StageNormalAllClear(UserBattleDataBase& battle, bool add) {
  ForEachAreaLevel([&](AreaType area, StageLevelType level) {
    battle.GetClearStageData(area, BattleModeType::Normal, level).clearStageNum =
        add ? Normal_Stages_Per_Level : 0;
  });
}

void StageBossAllClear(UserBattleDataBase& battle, bool add) {
  ForEachAreaLevel([&](AreaType area, StageLevelType level) {
    battle.GetClearStageData(area, BattleModeType::Boss, level).clearStageNum =
        add ? Bosses_Per_Level : 0;
  });
}

void AddAllEquipment(const DevRecords& r, bool add) {
  ForEachAreaLevel([&](AreaType area, StageLevelType level) {
    auto& made = r.battle.GetEquipmentData(area, level).makedList;
    if (add) {
      MakeAll(made, r.data.FindEquipmentSetData(area, level));
    } else {
      made.Clear();
    }
  });
}

void AddAllPortalEquipment(const DevRecords& r, bool add, bool full) {
  for (const EquipmentSetData& set : r.data.portalEquipmentSetDatas) {
    auto& made = r.battle.GetPortalEquipmentData(set.idx).makedList;
    // When adding without `full`, sets above the limit fall to the else branch and are emptied,
    // not left alone: set 5 is made and set 6 loses its pieces.
    if (add && (full || set.idx <= Portal_Sets_Below_Full)) {
      MakeAll(made, &set);
    } else {
      made.Clear();
    }
  }
}

void AddAchievements(UserInfoDataBase& profile, int64_t point) {
  for (AchievementType a : EnumValues<AchievementType>())
    profile.AddAchievementCount(a, BigDouble(static_cast<double>(point)));
}

void SetMagicLevel(UserInfoDataBase& profile, int64_t level) {
  for (int32_t m = 1; m <= MagicFormulas::GetMagicCount(); ++m) {
    SetLevel(profile, UpgradeType::Magic, m, level);
    // The selected level is stored apart from the owned one, so both are written to keep them
    // equal.
    profile.selectSkillLevels.Set(m, level);
  }
}

void AddMagicExp(UserInfoDataBase& profile, const BigDouble& exp) {
  for (int32_t m = 1; m <= MagicFormulas::GetMagicCount(); ++m) profile.AddMagicExp(m, exp);
}

void ChangePolymorph(UserInfoDataBase& profile, bool right) {
  const int32_t now = profile.equipedPolymorphIdx();
  // Stepping left from 3 gives 2; from 1 or below it gives 1.
  profile.SetEquipedPolymorphIdx(right ? now + 1 : (now > 1 ? now - 1 : 1));
}

void AddStatLevel(UserInfoDataBase& profile, int64_t num) {
  profile.GetUpgradeData(UpgradeType::Stat, 1).level += num;
}

void BossKeyTimeSetAdd(UserBattleDataBase& battle, const DateTime& now) {
  for (auto& stage : battle.clearStageData) {
    // Moves only the clock, by 179.5 × 60 = 10,770 seconds into the past. Key counts change when
    // the keys are next regenerated, and RefreshAllKeyCount does that for beaten bosses only.
    for (auto& boss : stage.bossClearDatas) boss.keyAddTime = now.AddSeconds(-179.5 * 60.0);
  }
}

void BossKeyTimeSetReturn(UserBattleDataBase& battle, const DateTime& now) {
  for (auto& stage : battle.clearStageData) {
    for (auto& boss : stage.bossClearDatas) boss.keyAddTime = now.AddSeconds(5.0);
  }
}

void AddPLevel(UserBattleDataBase& battle, bool add) {
  // Going down from 2 gives 1, and 1 stays 1.
  battle.plevel = add ? battle.plevel + 1 : (battle.plevel > 1 ? battle.plevel - 1 : 1);
  // Cleared in both directions, so experience gathered at the old level does not count towards the
  // new one.
  battle.plevelExp = BigDouble(0.0);
}

void AllStageClear(const DevRecords& r) {
  StageNormalAllClear(r.battle, true);
  // Selects stage 406, one past the best; the portal stages and portal bosses below follow the
  // same pattern.
  SetInvasion(r.battle, 405, 406, {27, 27, 26});
  auto& portal = r.battle.portalNormalStageData();
  portal.clearStageNum = 255;
  portal.selectStageNum = 256;
  auto& portalBoss = r.battle.portalBossStageData();
  portalBoss.clearStageNum = 19;
  portalBoss.selectStageNum = 20;
  r.battle.bossRushStageDataM2().clearStageNum = 20;
  r.battle.bossRushStageDataM3().clearStageNum = 25;
  r.profile.vip1Exp = 10;
  r.profile.vip2Exp = 10;
}

void SetMissionComCount(UserInfoDataBase& profile, int32_t count) {
  profile.missionCompleteCount = count;
}

void SetClearPortalStageNum(UserBattleDataBase& battle, int64_t stageNum) {
  // Only the cleared count changes; the selected portal stage stays where it was.
  battle.portalNormalStageData().clearStageNum = stageNum;
}

void ApplyDevProfile(const DevRecords& r, DevProfile kind, int64_t fullMagicLevel) {
  const bool full = kind == DevProfile::Full;
  UserInfoDataBase& p = r.profile;
  UserBattleDataBase& b = r.battle;
  p.level = StageFormulas::GetMaxPlayerLevel();
  // Brings the stats to their normal maximum first. Stat 1 is then replaced by the profile's own
  // level, so that line has to stay after this loop.
  for (int32_t s = 1; s <= Stat_Upgrade_Count; ++s)
    SetLevel(p, UpgradeType::Stat, s, StatUpgradeFormulas::MaxNormalStatUpgradeLevel(s));
  SetLevel(p, UpgradeType::Stat, 1, full ? 1400 : 1100);
  // `fullMagicLevel` has no effect on the Middle profile, which uses 110.
  SetMagicLevel(p, full ? fullMagicLevel : 110);
  for (int32_t w = 1; w <= WeaponFormulas::GetWeaponCount(); ++w) {
    SetLevel(p, UpgradeType::Staff, w, WeaponFormulas::GetMaxWeaponUpgradeLevel());
    SetLevel(p, UpgradeType::Sword, w, WeaponFormulas::GetMaxWeaponUpgradeLevel());
  }
  for (int32_t a = 1; a <= ArtifactFormulas::GetArtifactCount(); ++a)
    SetLevel(p, UpgradeType::Artifact, a, ArtifactFormulas::GetMaxArtifactUpgradeLevel(a));
  AddAllEquipment(r, true);

  const int64_t bossClears = full ? 75 : 45;
  // Full selects the stage after its best, 601 after 600, while Middle selects its best stage,
  // 500, again.
  SetInvasion(b, full ? 600 : 500, full ? 601 : 500, {bossClears, bossClears, bossClears});
  b.devildomInvasionStageData().keyCount = 4;

  for (int32_t m = 1; m <= PolymorphFormulas::GetMaxPolymorphCount(); ++m) p.AddPolymorph(m);
  for (AchievementType a : EnumValues<AchievementType>()) {
    // Assigns the maximum completion count outright, unlike AddAchievements, which adds to the
    // progress count.
    p.GetAchievementData(a).completeCount =
        BigDouble(static_cast<double>(AchievementFormulas::GetAchievementMaxCompleteCount(a)));
  }
  // Fills the normal stages only; the cleared counts of the adventure bosses keep their previous
  // values.
  StageNormalAllClear(b, true);
  for (const FellowData& f : r.data.fellowDatas)
    SetLevel(p, UpgradeType::Fellow, f.idx, static_cast<int64_t>(f.statDatas.size()));
  for (const FellowData& f : r.data.animalDatas)
    SetLevel(p, UpgradeType::Animal, f.idx, static_cast<int64_t>(f.statDatas.size()));
  for (UpgradeType t : {UpgradeType::PortalStaff, UpgradeType::PortalSword}) {
    for (int32_t w = 1; w <= PortalWeaponFormulas::GetPortalWeaponCount(t); ++w)
      SetLevel(p, t, w, PortalWeaponFormulas::GetMaxPortalWeaponUpgradeLevel(t));
  }
  for (int32_t a = 1; a <= PortalArtifactFormulas::GetPortalArtifactCount(); ++a)
    SetLevel(p, UpgradeType::PortalArtifact, a, 0);
  // `full` is false for both profiles, so each ends with sets up to 5 made and higher ones empty.
  AddAllPortalEquipment(r, true, false);

  b.plevel = full ? 600 : 100;
  b.plevelExp = BigDouble(0.0);
  auto& portalBoss = b.portalBossStageData();
  portalBoss.keyCount = 4;
  portalBoss.clearStageNum = 19;
  portalBoss.selectStageNum = 20;
  auto& portal = b.portalNormalStageData();
  // Both profiles select the stage right after the last cleared one: 5700 after 5699, or 10 after
  // 9.
  portal.clearStageNum = full ? 5699 : 9;
  portal.selectStageNum = full ? 5700 : 10;
  p.servantUpgradeLevel = ServantFormulas::GetServantCount();
  p.equipedServantIdx = 1;
  // Middle skips this block, so rush keys and progress already in the record remain, including
  // those from a Full profile applied earlier.
  if (full) {
    for (BossRushType t : EnumValues<BossRushType>()) b.bossRushStageData(t).keyCount = 3;
    b.bossRushStageDataM2().clearStageNum = 20;
    b.bossRushStageDataM3().clearStageNum = 25;
  }
}

}  // namespace bw::rules
