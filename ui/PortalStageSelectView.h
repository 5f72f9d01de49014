#pragma once
// The portal hub: opens after the last adventure level and leads to the portal's equipment,
// stage screens, weapons, polymorphs and resource upgrade; each of those reopens it on closing.
#include <functional>
#include <map>
#include <string>

#include "ui/BaseViewEscapeStatic.h"

namespace bw {

class PortalStageSelectView : public BaseViewEscapeStatic<PortalStageSelectView> {
 public:
  /// The clears of Snow Level3 normal stages that open the portal.
  static constexpr int64_t Open_Clear_Count = 50;

  engine::Ref<engine::Button> closeButton;

  /// Refused with "PortalHint-6" until the last adventure level is cleared.
  void Open() override;
  /// Whether the portal is open for this profile.
  static bool IsUnlocked();
  /// What a portal screen calls when it closes: the hub opens again (when the portal is open;
  /// developer paths reach the screens without it).
  static void Reopen();

  void ButtonOpenPortalEquipments();
  void ButtonOpenPortalNormalStageSelectView();
  void ButtonOpenPortalBossStageSelectView();
  void ButtonOpenPortalWeaponView();
  void ButtonOpenPortalPolymorphView();
  void ButtonOpenPortalResUpgradeView();

  /// The screens the hub leads to, set by whoever builds them: "PortalEquipment",
  /// "PortalNormalStage", "PortalBossStage", "PortalWeapon", "PortalPolymorph",
  /// "PortalResUpgrade". A screen without an opener is not in the game yet.
  void SetOpener(const std::string& screen, std::function<void()> open);

  void BindLayout(LayoutBinder& binder) override;

 private:
  /// Closes the hub and opens `screen`, or says the screen is coming.
  void OpenSub(const std::string& screen);
  std::map<std::string, std::function<void()>> openers_;
};

}  // namespace bw
