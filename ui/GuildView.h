#pragma once
// The guild screen: a frame with the fellow and animal tabs of the group "GuildView".
#include "ui/TabFrameView.h"

namespace bw {

/// The guild screen: the fellow and animal tabs of the group "GuildView".
class GuildView : public TabFrameView<GuildView> {
 public:
  static constexpr const char* Toggle_Group_Name = "GuildView";
  static constexpr int Tab_Count = 2;
};

}  // namespace bw
