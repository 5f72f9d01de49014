/*
 * Switches the main scene between normal play and a low-power mode, and keeps the elapsed time and
 * cancel count on the overlay current. OnPowerSaving handles both directions: it first moves
 * state_, which also holds the sound switches to restore, and then applies the new state to frame
 * rate, volume, cameras, canvases, sprites and timer. Touches of the cancel button count towards
 * leaving and end in the same method.
 */
#include "services/settings/PowerSavingSystem.h"

#include "battle/BattleView.h"
#include "battle/EnemyBehavior.h"
#include "core/ServerClock.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/Localization.h"
#include "ui/SoundSystem.h"

namespace bw {
namespace {

void ShowSprites(engine::GameObject& root, bool shown) {
  for (engine::SpriteRenderer* s : root.GetComponentsInChildren<engine::SpriteRenderer>(true))
    s->SetEnabled(shown);
}

void SetCamera(engine::GameObject* obj, bool on) {
  if (obj == nullptr) return;
  obj->SetActive(on);
  if (auto* cam = obj->GetComponent<engine::Camera>()) cam->SetEnabled(on);
}

}  // namespace

void PowerSavingSystem::BindOverlay(LayoutBinder& b) {
  b.Component("nameText", nameText);
  b.Component("timeText", timeText);
  b.Component("cancelCountText", cancelCountText);
  b.Component("cancelButton", cancelButton);
  engine::Ref<engine::Component> self(this);
  AddClick(*cancelButton, [self] {
    if (auto* p = static_cast<PowerSavingSystem*>(self.Get())) p->ButtonCancelSaving();
  });
}

DateTime PowerSavingSystem::Now() const { return now ? now() : DeviceUtcNow(); }

void PowerSavingSystem::OnPowerSaving(bool saving) {
  SoundSystem* sound = SoundSystem::Inst();
  if (saving) {
    // Enter must get the sound switches before they are set to false below, because leaving
    // restores them from state_. Without a SoundSystem both are passed as true. When Enter returns
    // false, nothing further is touched.
    if (!state_.Enter(sound ? sound->bgmOn : true, sound ? sound->fxOn : true)) return;
  } else {
    if (!state_.saving) return;
    state_.Leave();
  }
  if (setFrameRate) setFrameRate(saving ? Saving_Frame_Rate : normalFrameRate);
  if (audio) audio->SetMasterVolume(saving ? 0.0f : 1.0f);

  SetCamera(gameCamera.Get(), !saving);
  if (gameCanvas) {
    if (auto* c = gameCanvas->GetComponent<engine::Canvas>()) c->SetEnabled(!saving);
  }
  SetCamera(mainCamera.Get(), saving);
  if (mainCanvas) mainCanvas->SetEnabled(saving);
  for (auto& c : offCavass) {
    if (c) c->SetEnabled(!saving);
  }
  // These two read state_.saving and take no parameter, so they must run after Enter or Leave. The
  // battle can also call them through IPowerSaving to apply the current mode to its sprites again.
  EnableMapSprites();
  EnableEnemySprites();
  if (nameText) SetText(*nameText, Translate("PowerSavingHint-1"));

  if (saving) {
    if (sound) {
      sound->bgmOn = false;
      sound->fxOn = false;
      sound->PlayBgm();
    }
    startTime = Now();
    RefreshCancelCount();
    RefreshTime();
    // A running timer is stopped first, since ElapsedTime loops without an exit and a second one
    // would refresh the same text.
    if (elapsed_) StopCoroutine(elapsed_);
    elapsed_ = StartCoroutine(ElapsedTime());
  } else {
    if (sound) {
      sound->bgmOn = state_.bgm;
      sound->fxOn = state_.fx;
      sound->PlayBgm();
    }
    if (elapsed_) StopCoroutine(elapsed_);
    elapsed_ = {};
  }
}

void PowerSavingSystem::ButtonCancelSaving() {
  const bool leave = state_.Touch();
  RefreshCancelCount();
  if (leave) OnPowerSaving(false);
}

void PowerSavingSystem::RefreshCancelCount() {
  if (cancelCountText)
    SetText(*cancelCountText,
            rules::CancelCountText(Translate("PowerSavingHint-2"), state_.cancelCount));
}

void PowerSavingSystem::RefreshTime() {
  // A start at Unix second 1000 and a clock at 1065 pass 65 to ElapsedText.
  if (timeText)
    SetText(*timeText, rules::ElapsedText(Now().ToUnixSeconds() - startTime.ToUnixSeconds()));
}

engine::Routine PowerSavingSystem::ElapsedTime() {
  while (true) {
    RefreshTime();
    co_await engine::WaitSeconds(1.0f);
  }
}

void PowerSavingSystem::EnableMapSprites() {
  BattleView* battle = BattleView::Inst();
  if (battle && battle->mapObj) ShowSprites(*battle->mapObj, !state_.saving);
}

void PowerSavingSystem::EnableEnemySprites() {
  BattleView* battle = BattleView::Inst();
  if (battle == nullptr) return;
  for (EnemyBehavior* e : battle->enemys) {
    if (e != nullptr) ShowSprites(e->Object(), !state_.saving);
  }
}

}  // namespace bw
