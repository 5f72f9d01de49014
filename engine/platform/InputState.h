#pragma once
// The input of the current frame for code that polls: which keys went down or up in this
// frame, which are held, and where the pointer is.
#include <set>
#include <string>

#include "engine/platform/InputEvent.h"

namespace bw::engine {

/// Per-frame key and pointer state, fed with the frame's events.
class InputState {
 public:
  /// Forgets the presses and releases of the previous frame.
  void BeginFrame() {
    down.clear();
    up.clear();
  }
  void Apply(const InputEvent& e) {
    switch (e.type) {
      case InputEventType::KeyDown:
        if (!e.repeat) down.insert(e.key);
        held.insert(e.key);
        break;
      case InputEventType::KeyUp:
        up.insert(e.key);
        held.erase(e.key);
        break;
      case InputEventType::PointerDown:
        pointerHeld = true;
        pointer = e.position;
        break;
      case InputEventType::PointerUp:
        pointerHeld = false;
        pointer = e.position;
        break;
      case InputEventType::PointerMove:
        pointer = e.position;
        break;
      case InputEventType::FocusLost:
        held.clear();  // the releases will not reach us
        pointerHeld = false;
        break;
      default:
        break;
    }
  }
  /// The key went down in this frame ("Escape", "Return", "A", ...).
  bool KeyDown(const std::string& key) const { return down.count(key) != 0; }
  /// The key was released in this frame (the back key acts on release).
  bool KeyUp(const std::string& key) const { return up.count(key) != 0; }
  bool KeyHeld(const std::string& key) const { return held.count(key) != 0; }
  Vec2 PointerPosition() const { return pointer; }
  bool PointerHeld() const { return pointerHeld; }

 private:
  std::set<std::string> down, up, held;
  Vec2 pointer;
  bool pointerHeld = false;
};

}  // namespace bw::engine
