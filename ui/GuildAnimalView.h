#pragma once
// The animal tab of the guild screen.
#include "ui/GuildTab.h"

namespace bw {

class GuildAnimalView : public GuildTab<GuildAnimalView> {
 public:
  GuildAnimalView() { upgradeType = UpgradeType::Animal; }
};

}  // namespace bw
