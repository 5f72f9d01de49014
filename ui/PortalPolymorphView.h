#pragma once
// The portal form screen: the 32 portal forms, each granted (no currency) once its portal
// stage is cleared, in order, and worn from here. Opened from the portal screen, to which it
// returns when it closes.
#include <functional>

#include "ui/BaseViewEscapeStatic.h"
#include "ui/PolymorphListView.h"

namespace bw {

/// The portal form screen (family PortalPolymorph); a back-key view.
class PortalPolymorphView : public PolymorphListView<BaseViewEscapeStatic<PortalPolymorphView>> {
 public:
  PortalPolymorphView() { upgradeType = UpgradeType::PortalPolymorph; }

  engine::Ref<engine::Button> closeButton;
  /// Opens the portal screen when this one closes; unset while the game has none.
  std::function<void()> openPortalScreen;

  void BindLayout(LayoutBinder& binder) override;
  void Open() override;
  /// Closes, then goes back to the portal screen.
  void Close() override;
};

}  // namespace bw
