/*
 * Decides whether a canvas shows: it must be active itself, and a disabled canvas on any ancestor
 * hides it.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/GameObject.h"

namespace bw::engine {

bool Canvas::Visible() const {
  if (!IsActiveAndEnabled()) return false;
  for (const GameObject* o = Object().Parent(); o != nullptr; o = o->Parent()) {
    if (const Canvas* c = o->GetComponent<Canvas>(); c && !c->Enabled()) return false;
  }
  return true;
}

}  // namespace bw::engine
