#pragma once
// Binds a view's fields to the objects and widgets of its layout by name, with messages that
// name the layout file and the JSON path of the binding.
#include <set>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/templates/JsonReader.h"
#include "ui/UiComponentKinds.h"

namespace bw {

/// One view's binding pass over a built layout.
class LayoutBinder {
 public:
  /// `bindings` may be null (a layout without a ViewBindings entry binds nothing).
  LayoutBinder(engine::GameObject& root, const ViewBindings* bindings, std::string file);

  /// A required object field.
  void Object(const std::string& field, engine::Ref<engine::GameObject>& out) {
    out = Find(field, true);
  }
  /// A required widget field: the component T on the named object.
  template <class T>
  void Component(const std::string& field, engine::Ref<T>& out) {
    out = Get<T>(field, true);
  }
  /// Optional fields stay unset when the layout does not name them.
  void OptionalObject(const std::string& field, engine::Ref<engine::GameObject>& out) {
    if (engine::GameObject* o = Find(field, false)) out = o;
  }
  template <class T>
  void OptionalComponent(const std::string& field, engine::Ref<T>& out) {
    if (T* c = Get<T>(field, false)) out = c;
  }
  /// Throws when the layout names a field no view asked for (a misspelt field name).
  void Finish() const;

 private:
  engine::GameObject* Find(const std::string& field, bool required);
  template <class T>
  T* Get(const std::string& field, bool required) {
    engine::GameObject* o = Find(field, required);
    if (o == nullptr) return nullptr;
    T* c = o->GetComponent<T>();
    if (c == nullptr)
      Fail(field, "object \"" + PathOf(field) + "\" has no widget of the kind this field needs");
    return c;
  }
  std::string PathOf(const std::string& field) const;
  [[noreturn]] void Fail(const std::string& field, const std::string& message) const;

  engine::GameObject* root;
  const ViewBindings* bindings;
  std::string file;
  std::set<std::string> used;
};

}  // namespace bw
