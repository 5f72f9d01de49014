#pragma once
// Hides its object a fixed time after each time it is shown (short-lived effects).
#include "engine/scene/Component.h"

namespace bw {

/// Each activation restarts the countdown; the object hides itself after inactiveTime.
class AutoInactive : public engine::ClonableComponent<AutoInactive> {
 public:
  /// Seconds the object stays visible.
  float inactiveTime = 1.0f;

 protected:
  void OnEnable() override;
};

}  // namespace bw
