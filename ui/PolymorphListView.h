#pragma once
// The behaviour shared by the two form screens (the hero screen's polymorph tab and the portal
// form screen): fixed rows, row n form n, and the detail panel of the selected form with its
// buy/obtain and equip buttons. Whether a form may be had and worn is the polymorph rules'.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Enums.h"
#include "core/ILateStart.h"
#include "ui/ScreenContext.h"
#include "ui/UiWidgets.h"

namespace bw {

class LayoutBinder;

/// A form list on the view base `Base` (a tab view or a back-key view).
template <class Base>
class PolymorphListView : public Base, public ILateStart {
 public:
  /// The rows; row n (1-based) is form n, a button with "Icon" and "Number" children.
  engine::Ref<engine::GameObject> contentsRootTrans;
  engine::Ref<engine::GameObject> upgradeRootTrans;
  int32_t curSelectIdx = 1;
  /// Polymorph or PortalPolymorph.
  UpgradeType upgradeType = UpgradeType::Polymorph;

  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Button> infoButton;
  engine::Ref<engine::Text> powerText;
  /// The portal form's stage to clear (portal forms only).
  engine::Ref<engine::Text> requirementText;
  /// The Money2 and Money3 prices (shop forms only).
  engine::Ref<engine::Text> price1Text;
  engine::Ref<engine::Text> price2Text;
  engine::Ref<engine::Button> upgradeButton;
  engine::Ref<engine::Text> upgradeLabel;
  engine::Ref<engine::Button> equipButton;
  engine::Ref<engine::Text> equipLabel;

  ScreenContext context;

  void BindLayout(LayoutBinder& binder) override;
  /// Gives the rows their icons and connects them and the panel's buttons (once).
  void LateStart() override;

  void RefreshView();
  void RefreshContents(int n);
  void RefreshUpgradeInfo(int n);
  void ButtonDetailInfo(int n);
  void ButtonInfo();
  void ButtonUpgrade();
  void ButtonEquip();

  int32_t FormCount() const;
  bool IsOwned(int32_t n) const;
  bool IsPortal() const { return upgradeType == UpgradeType::PortalPolymorph; }
  /// "{family} - {n}" in the player's language.
  std::string FormName(int32_t n) const;

 protected:
  void Notice(std::string_view key);

 private:
  void RefreshShopPanel(int n, bool owned);
  void RefreshPortalPanel(int n, bool owned);
  bool lateStarted_ = false;
};

}  // namespace bw
