#pragma once
// Lookups of the widgets inside list rows built from layouts: a missing part gives nullptr,
// so a row drawn from a damaged layout shows less rather than failing.
#include <string_view>

#include "engine/scene/GameObject.h"

namespace bw {

/// The n-th (1-based) child of `root`, or nullptr.
inline engine::GameObject* RowAt(engine::GameObject* root, int n) {
  if (root == nullptr || n < 1 || static_cast<size_t>(n) > root->ChildCount()) return nullptr;
  return &root->Child(static_cast<size_t>(n - 1));
}

/// The component T on the object at `path` below `root` ("" for `root` itself), or nullptr.
template <class T>
T* PartAt(engine::GameObject* root, std::string_view path) {
  if (root == nullptr) return nullptr;
  engine::GameObject* o = path.empty() ? root : root->Find(path);
  return o != nullptr ? o->GetComponent<T>() : nullptr;
}

}  // namespace bw
