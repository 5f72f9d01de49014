#pragma once
// The artifact tab of the weapon screen.
#include "ui/ArtifactTab.h"

namespace bw {

class WeaponArtifactView : public ArtifactTab<WeaponArtifactView> {
 public:
  WeaponArtifactView() { upgradeType = UpgradeType::Artifact; }
};

}  // namespace bw
