/*
 * Runs the save upgrade steps on the loaded records and acts on what they report. The steps fill a
 * context with compensations, each of which goes up as a reward popup; a flagged profile is then
 * wiped and loaded anew, and at the end the records are saved. The records have to be loaded
 * before the check is called.
 */
#include "services/startup/StartupVersionCheck.h"

#include "core/ServerClock.h"
#include "core/ServerTime.h"
#include "data/GameDataBase.h"
#include "engine/PreferenceStore.h"
#include "rules/VersionSteps.h"
#include "save/DataBaseRoot.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "save/VersionChecker.h"
#include "ui/PopupView.h"
#include "ui/ScreenText.h"
#include "ui/SpriteSystem.h"

namespace bw {

namespace {

void ShowCompensation(const rules::Compensation& c) {
  PopupView* popup = PopupView::Inst();
  if (popup == nullptr) return;
  SpriteSystem* sprites = SpriteSystem::Inst();
  Sprite icon;
  if (sprites && !c.uiIcon.empty()) icon = sprites->GetUIIcon(c.uiIcon);
  if (sprites && !icon) icon = sprites->GetMoneyIcon(c.money);  // no picture of its own yet
  popup->OpenItemRewardPopup(FindText(c.title), c.amount, icon, c.outlined);
}

/// Deletes every stored entry and loads fresh records in place of the flagged ones.
void WipeProfile(const StartupVersionCheckHooks& hooks) {
  if (engine::IPreferenceStore* store = DataBaseRoot::Store()) store->DeleteAll();
  // The store is already empty here, so loading cannot bring the flagged values back.
  DataBaseRoot::userDataBaseList.clear();
  DataBaseRoot::LoadUserData();
  if (hooks.log) hooks.log("version check: a profile flagged by the anti-cheat was wiped");
  // A missing cloudSaveFresh hook counts as not signed in, so the title is loaded again.
  const bool cloud = hooks.cloudSaveFresh && hooks.cloudSaveFresh();
  if (!cloud && hooks.reloadTitle) hooks.reloadTitle();
}

}  // namespace

int RunStartupVersionCheck(const StartupVersionCheckHooks& hooks) {
  rules::VersionStepContext context{UserInfoDataBase::Inst(),
                                    UserBattleDataBase::Inst(),
                                    VersionChecker::Inst(),
                                    GameDataBase::Inst(),
                                    ServerTime::UtcTime,
                                    DeviceUtcNow(),
                                    {},
                                    0};
  const bool wipe = rules::RunVersionCheck(context, hooks.bugUserIds);
  for (const rules::Compensation& c : context.popups) ShowCompensation(c);
  if (wipe) WipeProfile(hooks);
  // Without a store the save is skipped silently; a failed save is only logged and leaves the
  // return value alone.
  if (DataBaseRoot::Store() != nullptr && !DataBaseRoot::SaveUserDataAll() && hooks.log)
    hooks.log("version check: the records could not be written");
  return static_cast<int>(context.popups.size());
}

}  // namespace bw
