/*
 * Resolves each dependency of a screen on request: a pointer set in the context wins, otherwise
 * the singleton is used. Nothing is cached, so a singleton that appears later is picked up by the
 * next call.
 */
#include "ui/ScreenContext.h"

#include "ui/ObjectPool.h"
#include "ui/PopupView.h"

namespace bw {

UserInfoDataBase& ScreenContext::Profile() const {
  return profile != nullptr ? *profile : UserInfoDataBase::Inst();
}

UserBattleDataBase& ScreenContext::Progress() const {
  return progress != nullptr ? *progress : UserBattleDataBase::Inst();
}

const GameDataBase* ScreenContext::Data() const {
  return data != nullptr ? data : GameDataBase::Inst();
}

PopupView* ScreenContext::Popups() const { return popups != nullptr ? popups : PopupView::Inst(); }

ObjectPool* ScreenContext::Pools() const { return pools != nullptr ? pools : ObjectPool::Inst(); }

// Goes through Data(), so a context with its own game data also gets its stats from that data.
StatSheet ScreenContext::BuildStats() const {
  const GameDataBase* d = Data();
  return d != nullptr ? d->GetAllStats() : StatSheet{};
}

}  // namespace bw
