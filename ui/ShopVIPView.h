#pragma once
// The VIP tab of the shop: two tracks whose points become levels, each level paying Money2
// (track 1) or Money3 (track 2).
#include "ui/ScreenContext.h"
#include "ui/ToggleViewBase.h"

namespace bw {

/// The VIP tab, a sub-view of the group "ShopView".
class ShopVIPView : public ToggleViewBase<ShopVIPView> {
 public:
  /// The title of the reward popup (shown as it is).
  static constexpr const char* Reward_Title = "VIP";

  engine::Ref<engine::Text> vip1LevelText;
  engine::Ref<engine::Text> vip1ProgressText;
  engine::Ref<engine::Image> vip1BarImage;
  engine::Ref<engine::Text> vip1RewardText;
  engine::Ref<engine::Text> vip2LevelText;
  engine::Ref<engine::Text> vip2ProgressText;
  engine::Ref<engine::Image> vip2BarImage;
  engine::Ref<engine::Text> vip2RewardText;
  engine::Ref<engine::Button> vip1Button;
  engine::Ref<engine::Button> vip2Button;
  ScreenContext context;

  void BindLayout(LayoutBinder& binder) override;
  void ActiveAction() override;
  void RefreshView();
  /// Claims a level of track `vipIdx` (1 or 2); another number only redraws and saves.
  void ButtonGetReward(int vipIdx);

 protected:
  void Awake() override;
};

}  // namespace bw
