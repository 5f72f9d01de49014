#pragma once
// The late-start pass: once the saved records are loaded, every component below the main
// system object and the main canvas that has a LateStart gets it, inactive ones included.
#include "engine/scene/GameObject.h"

namespace bw {

/// A component that takes part in the late-start pass.
class ILateStart {
 public:
  virtual ~ILateStart() = default;
  virtual void LateStart() = 0;
};

/// Calls LateStart on every component below `root` (itself included), inactive ones too,
/// depth first in child order.
inline void RunLateStart(engine::GameObject& root) {
  for (ILateStart* c : root.GetComponentsInChildren<ILateStart>(true)) c->LateStart();
}

}  // namespace bw
