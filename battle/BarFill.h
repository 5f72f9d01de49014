#pragma once
// The fill of a bar image (a hit-point bar): a share from 0 to 1. Drawing reads it.
#include "engine/scene/Component.h"

namespace bw {

/// A filled image of a bar; `fillAmount` 0 is empty, 1 full.
class BarFill : public engine::ClonableComponent<BarFill> {
 public:
  float fillAmount = 1.0f;
};

}  // namespace bw
