/*
 * Answers boss key questions by choosing, on each call, between the boss screen's rules and a
 * fallback built on the loaded battle progress and stat sheet.
 */
#include "battle/SceneBossKeyRules.h"

#include "data/GameDataBase.h"
#include "save/UserBattleDataBase.h"
#include "ui/BossStageSelectView.h"

namespace bw {

SceneBossKeyRules::SceneBossKeyRules()
    : loaded_([]() -> UserBattleDataBase& { return UserBattleDataBase::Inst(); },
              [this]() -> const StatSheet* {
                const GameDataBase* data = GameDataBase::Inst();
                if (data == nullptr) return nullptr;
                // Kept in a member so that the returned pointer stays valid after the lambda ends;
                // each call overwrites the sheet.
                built_ = data->GetAllStats();
                return &built_;
              }) {}

rules::IBossKeyRules& SceneBossKeyRules::Rules() {
  if (BossStageSelectView* screen = BossStageSelectView::Inst()) return *screen;
  return loaded_;
}

void SceneBossKeyRules::RefreshAllKeyCount() { Rules().RefreshAllKeyCount(); }

int32_t SceneBossKeyRules::GetMaxBossKeyCount(AreaType areaType) {
  return Rules().GetMaxBossKeyCount(areaType);
}

}  // namespace bw
