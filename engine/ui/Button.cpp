/*
 * Turns pointer events into a pressed state and listener calls; each change of state ends in
 * RefreshTint, which hands one colour to the Graphics on the button's object.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace bw::engine {

void Button::SetInteractable(bool on) {
  interactable = on;
  if (!on) pressed = false;
  RefreshTint();
}

void Button::Click() {
  if (!interactable) return;
  // A listener may change the list (close a screen, rebuild buttons): run a copy.
  std::vector<Listener> run = listeners;
  for (auto& l : run) {
    if (l.run) l.run();
  }
}

void Button::RemapReferences(const CloneMap& map) {
  // An owner found in the map was cloned in the same operation, so its listener goes. Listeners
  // without an owner, or with one outside the copied part, stay.
  std::erase_if(listeners, [&](const Listener& l) {
    const Component* owner = l.owner.Get();
    return owner != nullptr && map.Find(owner) != nullptr;
  });
}

void Button::OnPointerDown(const PointerEventData&) {
  pressed = interactable;
  RefreshTint();
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed = false;
  RefreshTint();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::OnPressCancelled() {
  pressed = false;
  RefreshTint();
}

void Button::RefreshTint() {
  Color tint = !interactable ? disabledColor : (pressed ? pressedColor : normalColor);
  for (Graphic* g : Object().GetComponents<Graphic>()) g->SetTint(tint);
}

}  // namespace bw::engine
