#pragma once
// The polymorph tab of the hero screen: the 35 forms, bought in order with Money2 and Money3
// once the Mine's first level is cleared, and worn from here.
#include "ui/PolymorphListView.h"
#include "ui/ToggleViewBase.h"

namespace bw {

/// The hero screen's polymorph tab (family Polymorph).
class SorvikPolymorphView : public PolymorphListView<ToggleViewBase<SorvikPolymorphView>> {
 public:
  SorvikPolymorphView() { upgradeType = UpgradeType::Polymorph; }
  /// Tells the player the forms open after the Mine (the tab still shows), then redraws.
  void ActiveAction() override;
};

}  // namespace bw
