#pragma once
// The staff tab of the weapon screen.
#include "ui/WeaponListTab.h"

namespace bw {

class WeaponStaffView : public WeaponListTab<WeaponStaffView> {
 public:
  WeaponStaffView() { upgradeType = UpgradeType::Staff; }
};

}  // namespace bw
