/*
 * Runs cloud save and load as asynchronous requests to the games service, one at a time. A button
 * takes the lock and passes a callback; the callback gives the lock back, except after a finished
 * load, where the lock stays up until the title scene is reloaded. While the lock is held, Close
 * and both request buttons return at once. Beside this, a coroutine redraws the load button once a
 * second until the profile allows a load again.
 */
#include "services/cloud/SaveView.h"

#include <algorithm>
#include <cstdio>

#include "core/DataBaseRegistry.h"
#include "core/ServerTime.h"
#include "save/UserInfoDataBase.h"
#include "services/cloud/GoogleServiceSystem.h"
#include "services/settings/FirstRunViews.h"
#include "ui/ColorSystem.h"
#include "ui/Localization.h"
#include "ui/PopupView.h"

namespace bw {
namespace {

UserInfoDataBase& Profile() { return UserDataBase<UserInfoDataBase>::Inst(); }

void Notice(const std::string& key) {
  if (PopupView* popup = PopupView::Inst()) popup->OpenTextPopup(Translate(key), true);
}

}  // namespace

void SaveView::Open() {
  BaseViewEscapeStatic<SaveView>::Open();
  // The id of a signed-in account wins over the one stored in the profile; with neither, the text
  // keeps what it showed before.
  if (GoogleServiceSystem* games = GoogleServiceSystem::Inst(); games && games->IsSignedIn()) {
    SetPlayerId(games->Account().playerId);
  } else if (!Profile().userID.empty()) {
    SetPlayerId(Profile().userID);
  }
  CheckAllowCloundLoad();
}

void SaveView::Close() {
  if (IsLocked()) return;  // a request is running; it ends within its deadline
  BaseViewEscapeStatic<SaveView>::Close();
  // The handle is cleared as well as stopped: CheckAllowCloundLoad starts a countdown only when it
  // is empty, so the next Open can run a new one.
  if (timeCheck_) StopCoroutine(timeCheck_);
  timeCheck_ = {};
}

void SaveView::SetPlayerId(const std::string& id) {
  if (idText) SetText(*idText, "ID : " + id);
}

bool SaveView::IsLocked() const { return locked_; }

void SaveView::Lock(const std::string& key) {
  locked_ = true;
  if (LockView* lock = LockView::Inst()) lock->InitOpen(Translate(key));
}

void SaveView::Unlock() {
  locked_ = false;
  if (LockView* lock = LockView::Inst()) lock->Close();
}

void SaveView::ButtonCloudSave() {
  if (IsLocked()) return;
  Lock("SettingInfo-5");
  DataBaseRegistry::SaveUserDataAll();  // the device's copy first
  GoogleServiceSystem* games = GoogleServiceSystem::Inst();
  if (!games) {
    Unlock();
    return;
  }
  // The answer can arrive after the view is gone, so the callback holds a Ref and tests it before
  // touching any member.
  engine::Ref<engine::Component> self(this);
  games->SaveGameData([self](int result) {
    auto* view = static_cast<SaveView*>(self.Get());
    if (!view) return;
    view->Unlock();
    if (result == GoogleServiceSystem::Result_Not_Signed_In) Notice("SettingInfo-4");
  });
}

void SaveView::ButtonCloudLoad() {
  if (IsLocked()) return;
  if (!Profile().AllowCloudLoad()) {
    Notice("SettingInfo-1");
    return;
  }
  // The records are written first because the reloaded title reads them back; changes still in
  // memory would otherwise be lost.
  if (developmentRun) {
    DataBaseRegistry::SaveUserDataAll();
    OnReloadScene();
    return;
  }
  GoogleServiceSystem* games = GoogleServiceSystem::Inst();
  // This test comes before Lock, so leaving here needs no Unlock.
  if (!games) return;
  Lock("SettingInfo-2");
  engine::Ref<engine::Component> self(this);
  games->LoadGameData([self](int result) {
    auto* view = static_cast<SaveView*>(self.Get());
    if (!view) return;
    if (result == GoogleServiceSystem::Result_Done) {
      view->StartCoroutine(view->ReloadSoon());  // the lock stays up until the title
      return;
    }
    view->Unlock();
    if (result == GoogleServiceSystem::Result_Not_Signed_In) Notice("SettingInfo-4");
  });
}

engine::Routine SaveView::ReloadSoon() {
  // The short wait lets the callback that started this routine return before the scene is
  // replaced.
  co_await engine::WaitSeconds(0.1f);
  OnReloadScene();
}

void SaveView::ButtonShowLeaderboard() {
  if (GoogleServiceSystem* games = GoogleServiceSystem::Inst()) games->ShowLeaderboardUI();
}

void SaveView::OnReloadScene() {
  if (reloadTitle) reloadTitle();
}

void SaveView::ShowLoadState(bool allowed) {
  if (ColorSystem* colors = ColorSystem::Inst(); colors && cloudLoadImage) {
    SetColor(*cloudLoadImage, colors->GetToggleButtonColorBlue(allowed));
  }
  if (!cloudLoadText) return;
  if (allowed) {
    SetText(*cloudLoadText, Translate("불러오기"));
    return;
  }
  // The time left is the cooldown's end minus the server time, held at zero once that end has
  // passed. For 16325 seconds, 16325 / 3600 is 4, 272 % 60 is 32 and 16325 % 60 is 5, which shows
  // "(4h 32m 5s)". Hours are not wrapped into days.
  const double left = std::max(0.0, Profile().cloudLoadCoolTime.SecondsSince(ServerTime::UtcTime));
  const auto total = static_cast<long long>(left);
  char text[64];
  std::snprintf(text, sizeof text, "(%lldh %lldm %llds)", total / 3600, total / 60 % 60,
                total % 60);
  SetText(*cloudLoadText, text);
}

void SaveView::CheckAllowCloundLoad() {
  const bool allowed = Profile().AllowCloudLoad();
  ShowLoadState(allowed);
  // Testing the handle keeps repeated calls from starting a second countdown beside the running
  // one.
  if (!allowed && !timeCheck_) timeCheck_ = StartCoroutine(CloudLoadTimeCheck());
}

// Draws before it waits, so the time left is corrected at once and then every second. At the end,
// ShowLoadState sets the plain label first and the longer one replaces it; clearing the handle
// lets a later check start the countdown again.
engine::Routine SaveView::CloudLoadTimeCheck() {
  while (!Profile().AllowCloudLoad()) {
    ShowLoadState(false);
    co_await engine::WaitSeconds(1.0f);
  }
  ShowLoadState(true);
  if (cloudLoadText) SetText(*cloudLoadText, Translate("불러오기") + "\n(5h)");
  timeCheck_ = {};
}

void SaveView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<SaveView>::BindLayout(b);
  b.Component("closeButton", closeButton);
  b.Component("cloudSaveButton", cloudSaveButton);
  b.Component("cloudLoadButton", cloudLoadButton);
  b.Component("cloudLoadImage", cloudLoadImage);
  b.Component("cloudLoadText", cloudLoadText);
  b.Component("idText", idText);
  b.Component("leaderboardButton", leaderboardButton);
  engine::Ref<engine::Component> self(this);
  // Turns a member function into a listener that looks the view up through the Ref on each click
  // and does nothing once it is gone.
  auto on = [self](void (SaveView::*op)()) {
    return [self, op] {
      if (auto* v = static_cast<SaveView*>(self.Get())) (v->*op)();
    };
  };
  closeButton->AddListener(on(&SaveView::Close));
  cloudSaveButton->AddListener(on(&SaveView::ButtonCloudSave));
  cloudLoadButton->AddListener(on(&SaveView::ButtonCloudLoad));
  leaderboardButton->AddListener(on(&SaveView::ButtonShowLeaderboard));
}

}  // namespace bw
