#pragma once
// Input as the game sees it: the mouse and a touch are the same pointer, positions are in
// reference units, keys are named ("Escape", "Return", "Backspace", "A", "F12", ...).
#include <string>
#include <utility>

#include "engine/Geometry.h"

namespace bw::engine {

enum class InputEventType {
  PointerDown,
  PointerUp,
  PointerMove,
  Wheel,
  KeyDown,
  KeyUp,
  TextInput,
  CloseRequested,
  FocusLost,
  FocusGained,
  Minimized,
  Restored,
};

/// One input or window event. Only the fields of its type are meaningful.
struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  /// Pointer events: position in reference units (may lie outside the canvas, on a bar).
  Vec2 position;
  /// Pointer events: whether the pointer is on the canvas and not on a black bar.
  bool onCanvas = true;
  /// Wheel events: positive scrolls the content up (the wheel turned away from the player).
  float wheel = 0.0f;
  /// Key events: the key name. Text events: the typed UTF-8 text.
  std::string key;
  std::string text;
  bool repeat = false;

  static InputEvent Pointer(InputEventType type, Vec2 position) {
    InputEvent e;
    e.type = type;
    e.position = position;
    return e;
  }
  static InputEvent Key(InputEventType type, std::string name) {
    InputEvent e;
    e.type = type;
    e.key = std::move(name);
    return e;
  }
  static InputEvent Text(std::string text) {
    InputEvent e;
    e.type = InputEventType::TextInput;
    e.text = std::move(text);
    return e;
  }
  static InputEvent Window(InputEventType type) {
    InputEvent e;
    e.type = type;
    return e;
  }
};

}  // namespace bw::engine
