#pragma once
// The sword tab of the portal weapon screen (each sword made once).
#include "ui/WeaponListTab.h"

namespace bw {

class PortalSwordView : public WeaponListTab<PortalSwordView> {
 public:
  PortalSwordView() { upgradeType = UpgradeType::PortalSword; }
};

}  // namespace bw
