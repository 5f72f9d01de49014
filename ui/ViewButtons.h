#pragma once
// Small lookups over the rows of a screen: the buttons that are the children of a container,
// and the labels and images found by name below a row.
#include <functional>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "ui/UiWidgets.h"

namespace bw {

/// Calls `fn(button, i)` for every child (index i from 0) of `root` that holds a button.
inline void ForEachChildButton(const engine::GameObject& root,
                               const std::function<void(engine::Button&, int)>& fn) {
  for (size_t i = 0; i < root.ChildCount(); ++i) {
    if (auto* button = root.Child(i).GetComponent<engine::Button>())
      fn(*button, static_cast<int>(i));
  }
}

/// The component T on the object at `path` below `root`, or null.
template <class T>
T* FindBelow(const engine::GameObject& root, std::string_view path) {
  engine::GameObject* o = root.Find(path);
  return o != nullptr ? o->GetComponent<T>() : nullptr;
}

/// Sets the text of the label at `path` below `root` when there is one.
inline void SetTextBelow(const engine::GameObject& root, std::string_view path, std::string text) {
  if (auto* t = FindBelow<engine::Text>(root, path)) SetText(*t, std::move(text));
}

}  // namespace bw
