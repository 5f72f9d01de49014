#pragma once
// How UI components receive the pointer: the UI system finds the top-most part under the
// pointer and walks up from its object to the first component that handles the event.
#include <functional>

#include "engine/Geometry.h"
#include "engine/scene/Component.h"

namespace bw::engine {

class UiSystem;

/// One pointer event as a handler sees it (reference units).
struct PointerEventData {
  Vec2 position;
  Vec2 pressPosition;
  Vec2 delta;          // drags: movement since the last drag event
  float wheel = 0.0f;  // scrolls
  UiSystem* system = nullptr;
};

/// Implemented by components that react to the pointer.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual bool HandlesPress() const { return true; }
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  /// Down and up on the same handler without a drag in between.
  virtual void OnPointerClick(const PointerEventData&) {}
  /// A press that turned into a drag of something else.
  virtual void OnPressCancelled() {}
  virtual bool HandlesDrag() const { return false; }
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
  virtual bool HandlesScroll() const { return false; }
  virtual void OnScroll(const PointerEventData&) {}
};

/// A component that forwards clicks on its object to a callback (tab buttons, list cells).
class PointerClickHandler : public ClonableComponent<PointerClickHandler>, public IPointerHandler {
 public:
  std::function<void(const PointerEventData&)> onClick;
  std::function<void(const PointerEventData&)> onDown;
  void OnPointerDown(const PointerEventData& e) override {
    if (onDown) onDown(e);
  }
  void OnPointerClick(const PointerEventData& e) override {
    if (onClick) onClick(e);
  }
};

}  // namespace bw::engine
