#pragma once
// The fellow tab of the guild screen.
#include "ui/GuildTab.h"

namespace bw {

class GuildFellowView : public GuildTab<GuildFellowView> {
 public:
  GuildFellowView() { upgradeType = UpgradeType::Fellow; }
};

}  // namespace bw
