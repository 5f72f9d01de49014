#pragma once
// The sword tab of the weapon screen.
#include "ui/WeaponListTab.h"

namespace bw {

class WeaponSwordView : public WeaponListTab<WeaponSwordView> {
 public:
  WeaponSwordView() { upgradeType = UpgradeType::Sword; }
};

}  // namespace bw
