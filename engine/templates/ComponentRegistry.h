#pragma once
// Makes components from their JSON description by type name, so each layer of the game can
// add its own component kinds to templates.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/templates/JsonReader.h"

namespace bw::engine {

class ComponentRegistry;
/// Registers the engine's animator and camera kinds (defined beside them).
void RegisterEngineExtras(ComponentRegistry& registry);

/// Factories of components keyed by the "type" field of a template's component entry.
class ComponentRegistry {
 public:
  /// Adds a component made from `json` to `object` and returns it.
  using Factory = std::function<Component&(GameObject& object, const JsonReader& json)>;

  /// The registry used by default; it knows the engine's own kinds (colliders, rigid body,
  /// animator, camera).
  static ComponentRegistry& Global();
  /// An empty registry (tests); call RegisterEngineKinds() to add the engine's own.
  ComponentRegistry() = default;
  void RegisterEngineKinds();

  /// Registers a kind. `make` receives the object and the component's JSON and returns the
  /// new component (usually `object.AddComponent<T>(...)`). A second registration of a name
  /// replaces the first.
  template <class T>
  void Register(const std::string& typeName,
                std::function<T&(GameObject&, const JsonReader&)> make) {
    factories_[typeName] = [make = std::move(make)](GameObject& o,
                                                    const JsonReader& j) -> Component& {
      return make(o, j);
    };
  }
  /// Registers a kind that takes no settings from JSON.
  template <class T>
  void Register(const std::string& typeName) {
    Register<T>(typeName,
                [](GameObject& o, const JsonReader&) -> T& { return o.AddComponent<T>(); });
  }
  bool Has(const std::string& typeName) const { return factories_.count(typeName) != 0; }
  std::vector<std::string> TypeNames() const;

  /// Builds the component described by `json` ({"type": ..., ...}); TemplateError naming the
  /// file and field when the type is unknown or a setting is wrong.
  Component& Create(GameObject& object, const JsonReader& json) const;

 private:
  std::map<std::string, Factory> factories_;
};

}  // namespace bw::engine
