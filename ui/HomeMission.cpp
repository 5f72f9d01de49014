/*
 * Turns a mission number into a target and compares it with the cleared stages in the battle
 * record. Adventure points are running stage numbers that GetAdventureTarget splits into area,
 * level and stage, while portal points are compared as they are. Nothing is stored between calls.
 */
#include "ui/HomeMission.h"

#include <algorithm>
#include <cstdio>

#include "core/EnumTraits.h"
#include "data/GameDataBase.h"
#include "data/MissionFormulas.h"
#include "save/UserBattleDataBase.h"
#include "ui/Localization.h"

namespace bw {

namespace {

// Rounds up, for a of 0 or more and positive b: CeilDiv(51, 50) is 2.
int64_t CeilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }

}  // namespace

// k equal to the maximum is still an open mission.
bool HomeMission::IsAllDone(int32_t k) { return k > MissionFormulas::GetMaxMissionCompleteCount(); }

AdventureMissionTarget HomeMission::GetAdventureTarget(int64_t point) {
  const int64_t p = std::clamp<int64_t>(point, 1, Stages_Per_Level * 3);
  // Point 300 gives 6 % 6 = 0, read as area 6, with level 1 and stage 50. Point 301 gives 7 % 6 =
  // 1, so area 1, level 2, stage 1.
  const int64_t area = CeilDiv(p, Stages_Per_Area) % 6;
  const int64_t stage = p % Stages_Per_Area;
  AdventureMissionTarget t;
  t.area = static_cast<AreaType>(area == 0 ? 6 : area);
  t.level = static_cast<StageLevelType>(CeilDiv(p, Stages_Per_Level));
  t.stage = stage == 0 ? Stages_Per_Area : stage;
  return t;
}

int64_t HomeMission::GetClearedCount(int32_t k, UserBattleDataBase& battle) {
  if (IsPortalMission(k)) return battle.portalNormalStageData().clearStageNum;
  const AdventureMissionTarget t = GetAdventureTarget(MissionFormulas::GetMissionCompletePoint(k));
  return battle.GetClearStageData(t.area, BattleModeType::Normal, t.level).clearStageNum;
}

bool HomeMission::CheckMissionComplete(int32_t k, UserBattleDataBase& battle) {
  if (IsAllDone(k)) return false;
  const int64_t p = MissionFormulas::GetMissionCompletePoint(k);
  const int64_t cleared = GetClearedCount(k, battle);
  return IsPortalMission(k) ? cleared >= p : cleared >= GetAdventureTarget(p).stage;
}

float HomeMission::GetMissionProgress(int32_t k, UserBattleDataBase& battle) {
  if (IsAllDone(k)) return 1.0f;
  const int64_t p = MissionFormulas::GetMissionCompletePoint(k);
  const int64_t c = GetClearedCount(k, battle);
  int64_t prev = 0;
  int64_t base = 0;
  if (IsPortalMission(k)) {
    // The mission before the first portal one holds an adventure point, so portal progress starts
    // from 0.
    prev = k == First_Portal_Mission ? 0 : MissionFormulas::GetMissionCompletePoint(k - 1);
    base = prev;
  } else if (k > 0) {
    prev = MissionFormulas::GetMissionCompletePoint(k - 1);
    // Cleared counts are per area, so the start is too. With prev = 50, p = 60 and c = 5, base is
    // 0 and progress is 5 / 10 = 0.5.
    base = prev % Stages_Per_Area;
  }
  // Equal points would otherwise divide by zero.
  if (c == base || p == prev) return 0.0f;
  const float f = static_cast<float>(c - base) / static_cast<float>(p - prev);
  // Below the mission's start (a record behind the chain) reads as no progress.
  return std::clamp(f, 0.0f, 1.0f);
}

std::string HomeMission::ProgressText(float fill) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%05.2f%%", static_cast<double>(fill * 100.0f));
  return buf;
}

std::string HomeMission::MissionTitle(int32_t k) {
  if (IsAllDone(k)) return Translate(LocKey("모든 임무를 달성했습니다."));
  const int64_t p = MissionFormulas::GetMissionCompletePoint(k);
  const std::string clear = Translate(LocKey("클리어"));
  if (IsPortalMission(k)) {
    return Translate(EnumName(BattleSystemType::Portal)) + " - " + std::to_string(p) + " " + clear;
  }
  const AdventureMissionTarget t = GetAdventureTarget(p);
  return Translate(EnumName(t.area)) + " " + std::to_string(static_cast<int>(t.level)) + " - " +
         std::to_string(t.stage) + " " + clear;
}

}  // namespace bw
