#pragma once
// The artifact tab of the portal weapon screen.
#include "ui/ArtifactTab.h"

namespace bw {

class PortalArtifactView : public ArtifactTab<PortalArtifactView> {
 public:
  PortalArtifactView() { upgradeType = UpgradeType::PortalArtifact; }
};

}  // namespace bw
