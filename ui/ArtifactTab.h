#pragma once
// The artifact tabs (artifacts, portal artifacts): a fixed list, row n artifact n, and the
// detail panel of the selected one. Prices, caps and gates are the artifact rules'.
#include <cstdint>
#include <string_view>

#include "core/Enums.h"
#include "core/ILateStart.h"
#include "ui/ScreenContext.h"
#include "ui/ToggleViewBase.h"

namespace bw {

/// The behaviour shared by the two artifact tabs; T is the tab's own class.
template <class T>
class ArtifactTab : public ToggleViewBase<T>, public ILateStart {
 public:
  /// The rows; row n (1-based) is artifact n, a button with "Icon" and "Level" children.
  engine::Ref<engine::GameObject> contentsRootTrans;
  engine::Ref<engine::GameObject> upgradeRootTrans;
  int32_t curSelectIdx = 1;
  UpgradeType upgradeType = UpgradeType::Artifact;

  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Button> infoButton;
  engine::Ref<engine::Text> powerText;
  engine::Ref<engine::Image> price1Icon;
  engine::Ref<engine::Text> price1Text;
  engine::Ref<engine::Button> upgradeButton;
  engine::Ref<engine::Text> upgradeLabel;

  ScreenContext context;

  void BindLayout(LayoutBinder& binder) override;
  void ActiveAction() override;
  void InactiveAction() override;
  /// Gives the rows their icons and connects them and the panel's buttons (once).
  void LateStart() override;

  void RefreshView();
  void RefreshContents(int n);
  void RefreshUpgradeInfo(int n);
  void ButtonDetailInfo(int n);
  void ButtonInfo();
  void ButtonUpgrade();

  int64_t LevelOf(int32_t n) const;

 private:
  void Notice(std::string_view key);
  bool lateStarted_ = false;
};

}  // namespace bw
