#pragma once
// The servant screen: a frame with the servant tab of the group "ServantView".
#include "ui/TabFrameView.h"

namespace bw {

/// The servant screen: the servant tab of the group "ServantView".
class ServantView : public TabFrameView<ServantView> {
 public:
  static constexpr const char* Toggle_Group_Name = "ServantView";
  static constexpr int Tab_Count = 1;
};

}  // namespace bw
