#pragma once
// A screen-space drawing surface on the 1280x720 reference canvas. Its object's subtree is
// drawn and receives pointer input while the canvas is enabled; switching the canvas off
// hides a whole screen without touching its objects. A canvas below another one draws
// separately, in its own order, and is hidden with any canvas above it.
#include "engine/scene/Component.h"

namespace bw::engine {

/// The root of a UI layer.
class Canvas : public ClonableComponent<Canvas> {
 public:
  /// Higher orders draw later and get pointer input first; equal orders keep tree order.
  int sortingOrder = 0;

  /// Enabled, active, and no canvas above it is switched off.
  bool Visible() const;
};

}  // namespace bw::engine
