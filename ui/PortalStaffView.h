#pragma once
// The staff tab of the portal weapon screen.
#include "ui/WeaponListTab.h"

namespace bw {

class PortalStaffView : public WeaponListTab<PortalStaffView> {
 public:
  PortalStaffView() { upgradeType = UpgradeType::PortalStaff; }
};

}  // namespace bw
