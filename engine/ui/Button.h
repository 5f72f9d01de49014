#pragma once
// A button: click listeners, and the tint of its object's image for the normal, pressed and
// disabled states.
#include <functional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace bw::engine {

/// A clickable UI part; the Graphic on the same object shows its state.
class Button : public ClonableComponent<Button>, public IPointerHandler {
 public:
  Color normalColor = Color::White();
  Color pressedColor{0.72f, 0.72f, 0.78f, 1.0f};
  Color disabledColor{1.0f, 1.0f, 1.0f, 0.5f};

  void AddListener(std::function<void()> listener) {
    listeners.push_back({std::move(listener), {}});
  }
  /// A listener that belongs to `owner`, a component of the button's hierarchy that adds it
  /// when it wakes: a copy of the button made together with `owner` leaves it out, because
  /// the owner's copy adds its own (the copied one would still call the original).
  void AddListener(std::function<void()> listener, Component& owner) {
    listeners.push_back({std::move(listener), Ref<Component>(owner)});
  }
  void RemoveAllListeners() { listeners.clear(); }
  bool Interactable() const { return interactable; }
  void SetInteractable(bool on);
  bool Pressed() const { return pressed; }
  /// Runs the listeners as a click would (nothing when not interactable).
  void Click();

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnPressCancelled() override;

 protected:
  void OnEnable() override { RefreshTint(); }
  void RemapReferences(const CloneMap& map) override;

 private:
  void RefreshTint();
  struct Listener {
    std::function<void()> run;
    Ref<Component> owner;  // empty: the listener belongs to no component and is always copied
  };
  std::vector<Listener> listeners;
  bool interactable = true;
  bool pressed = false;
};

}  // namespace bw::engine
