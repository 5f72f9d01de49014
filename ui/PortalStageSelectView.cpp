/*
 * Gates the portal hub behind battle progress and turns its button presses into calls of openers
 * registered by screen name. Whoever builds the screens fills the opener map through SetOpener,
 * which replaces an earlier entry of the same name. A press goes through OpenSub, which closes the
 * hub and runs the opener. When the other screen closes, it can call Reopen to come back.
 */
#include "ui/PortalStageSelectView.h"

#include "save/UserBattleDataBase.h"
#include "ui/Localization.h"
#include "ui/PopupView.h"

namespace bw {
namespace {

void Notice(const char* key) {
  if (PopupView* popup = PopupView::Inst()) popup->OpenTextPopup(Translate(key));
}

}  // namespace

// The record is read anew on each call, so fresh clears count at once. With the threshold at 50, a
// clearStageNum of 49 is refused and 50 passes.
bool PortalStageSelectView::IsUnlocked() {
  auto& battle = UserDataBase<UserBattleDataBase>::Inst();
  return battle.GetClearStageData(AreaType::Snow, BattleModeType::Normal, StageLevelType::Level3)
             .clearStageNum >= Open_Clear_Count;
}

// Checks the lock before calling Open, so a return from a screen reached without the unlock stays
// silent instead of showing the hint popup.
void PortalStageSelectView::Reopen() {
  if (PortalStageSelectView* hub = Inst(); hub && IsUnlocked()) hub->Open();
}

void PortalStageSelectView::Open() {
  if (!IsUnlocked()) {
    Notice("PortalHint-6");
    return;
  }
  BaseViewEscapeStatic<PortalStageSelectView>::Open();
}

void PortalStageSelectView::SetOpener(const std::string& screen, std::function<void()> open) {
  openers_[screen] = std::move(open);
}

void PortalStageSelectView::OpenSub(const std::string& screen) {
  auto it = openers_.find(screen);
  // A name that was not registered and an empty function are treated alike. The return comes
  // before Close, so the hub stays open behind the notice.
  if (it == openers_.end() || !it->second) {
    Notice("ComingSoonNotice");
    return;
  }
  // The hub closes before the opener runs, so the next screen opens after the hub's own closing
  // work is done.
  Close();
  it->second();
}

void PortalStageSelectView::ButtonOpenPortalEquipments() { OpenSub("PortalEquipment"); }
void PortalStageSelectView::ButtonOpenPortalNormalStageSelectView() {
  OpenSub("PortalNormalStage");
}
void PortalStageSelectView::ButtonOpenPortalBossStageSelectView() { OpenSub("PortalBossStage"); }
void PortalStageSelectView::ButtonOpenPortalWeaponView() { OpenSub("PortalWeapon"); }
void PortalStageSelectView::ButtonOpenPortalPolymorphView() { OpenSub("PortalPolymorph"); }
void PortalStageSelectView::ButtonOpenPortalResUpgradeView() { OpenSub("PortalResUpgrade"); }

void PortalStageSelectView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<PortalStageSelectView>::BindLayout(b);
  b.Component("closeButton", closeButton);
  engine::Ref<engine::Component> self(this);
  // Wraps a member function as a listener that holds a component reference instead of a bare this.
  // A press does nothing when the reference yields null.
  auto on = [self](void (PortalStageSelectView::*op)()) {
    return [self, op] {
      if (auto* v = static_cast<PortalStageSelectView*>(self.Get())) (v->*op)();
    };
  };
  closeButton->AddListener(on(&PortalStageSelectView::Close));
  const std::pair<const char*, void (PortalStageSelectView::*)()> buttons[] = {
      {"ButtonOpenPortalEquipments", &PortalStageSelectView::ButtonOpenPortalEquipments},
      {"ButtonOpenPortalNormalStageSelectView",
       &PortalStageSelectView::ButtonOpenPortalNormalStageSelectView},
      {"ButtonOpenPortalBossStageSelectView",
       &PortalStageSelectView::ButtonOpenPortalBossStageSelectView},
      {"ButtonOpenPortalWeaponView", &PortalStageSelectView::ButtonOpenPortalWeaponView},
      {"ButtonOpenPortalPolymorphView", &PortalStageSelectView::ButtonOpenPortalPolymorphView},
      {"ButtonOpenPortalResUpgradeView", &PortalStageSelectView::ButtonOpenPortalResUpgradeView},
  };
  for (const auto& [name, op] : buttons) {
    engine::Ref<engine::Button> button;
    b.Component(name, button);
    button->AddListener(on(op));
  }
}

}  // namespace bw
