#include "battle/BattleModeSystem.h"

#include <cmath>
#include <cstdio>

#include "battle/BattleView.h"

namespace bw {

void BattleModeSystem::LateStart() { battleView = BattleView::Inst(); }

void BattleModeSystem::OnGiveUp() {
  battleView->services.Display().OpenResultView(battleView->rewards, true, battleSystemType(),
                                                false);
}

void BattleModeSystem::StepStageTimer(float dt) {
  if (battleView->battleState != BattleStateType::Play) return;
  elapsedTime -= dt;
  if (elapsedTime <= 0.0f) {
    elapsedTime = 0.0f;
    battleView->OnStageTimeOver();
    StageFailed();
  }
  battleView->services.Display().SetTimeText(FormatTime(elapsedTime));
}

std::string BattleModeSystem::FormatTime(float seconds) {
  // Two integer digits at least and two decimals, rounded half away from zero.
  const double hundredths = std::floor(static_cast<double>(seconds) * 100.0 + 0.5);
  const auto whole = static_cast<long long>(hundredths / 100.0);
  const auto frac = static_cast<long long>(hundredths) - whole * 100;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld.%02lld", whole, frac < 0 ? -frac : frac);
  return buf;
}

}  // namespace bw
