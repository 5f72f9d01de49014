/*
 * Builds components from JSON by looking up the "type" field in a map of factories.
 * RegisterEngineKinds() fills the map with the colliders and the rigid body, then
 * RegisterEngineExtras() adds to it. Create() runs the matching factory, which adds the component
 * to the object and applies its settings, and afterwards sets the enabled flag that all kinds
 * share.
 */
#include "engine/templates/ComponentRegistry.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace bw::engine {
namespace {

template <class T>
void ReadColliderBase(T& c, const JsonReader& j) {
  c.SetOffset(j.Vector2("offset", {}));
  c.SetIsTrigger(j.Bool("isTrigger", false));
}

BodyType ParseBodyType(const JsonReader& j) {
  const std::string s = j.String("bodyType", "Dynamic");
  if (s == "Dynamic") return BodyType::Dynamic;
  if (s == "Kinematic") return BodyType::Kinematic;
  if (s == "Static") return BodyType::Static;
  // No return follows, so this relies on FailAt() not coming back. The comparison is exact:
  // "dynamic" ends up here too.
  j.FailAt("bodyType", "expected \"Dynamic\", \"Kinematic\" or \"Static\", not \"" + s + "\"");
}

}  // namespace

ComponentRegistry& ComponentRegistry::Global() {
  // Built on the first call; the lambda finishes before any caller gets the reference, so the
  // engine kinds are already registered by then.
  static ComponentRegistry registry = [] {
    ComponentRegistry r;
    r.RegisterEngineKinds();
    return r;
  }();
  return registry;
}

void ComponentRegistry::RegisterEngineKinds() {
  Register<BoxCollider2D>("BoxCollider2D",
                          [](GameObject& o, const JsonReader& j) -> BoxCollider2D& {
                            auto& c = o.AddComponent<BoxCollider2D>(j.Vector2("size", {1, 1}));
                            ReadColliderBase(c, j);
                            return c;
                          });
  Register<CircleCollider2D>("CircleCollider2D",
                             [](GameObject& o, const JsonReader& j) -> CircleCollider2D& {
                               auto& c = o.AddComponent<CircleCollider2D>(j.Float("radius", 0.5f));
                               ReadColliderBase(c, j);
                               return c;
                             });
  Register<CapsuleCollider2D>(
      "CapsuleCollider2D", [](GameObject& o, const JsonReader& j) -> CapsuleCollider2D& {
        const std::string dir = j.String("direction", "Vertical");
        // Checked before AddComponent(), so a misspelt direction leaves the object without a new
        // collider.
        if (dir != "Vertical" && dir != "Horizontal") {
          j.FailAt("direction", "expected \"Vertical\" or \"Horizontal\", not \"" + dir + "\"");
        }
        auto& c = o.AddComponent<CapsuleCollider2D>(j.Vector2("size", {0.5f, 1.0f}),
                                                    dir == "Vertical"
                                                        ? CapsuleCollider2D::Direction::Vertical
                                                        : CapsuleCollider2D::Direction::Horizontal);
        ReadColliderBase(c, j);
        return c;
      });
  Register<Rigidbody2D>("Rigidbody2D", [](GameObject& o, const JsonReader& j) -> Rigidbody2D& {
    // The body type is parsed as an argument, hence before the component is added.
    auto& rb = o.AddComponent<Rigidbody2D>(ParseBodyType(j));
    rb.SetGravityScale(j.Float("gravityScale", 1.0f));
    rb.SetFreezeRotation(j.Bool("freezeRotation", false));
    rb.SetVelocity(j.Vector2("velocity", {}));
    return rb;
  });
  // Runs last, so a name registered there again would replace the factory above.
  RegisterEngineExtras(*this);
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
  std::vector<std::string> out;
  // The map is ordered, so the names come out sorted.
  for (const auto& [name, f] : factories_) out.push_back(name);
  return out;
}

Component& ComponentRegistry::Create(GameObject& object, const JsonReader& json) const {
  if (!json.Value().is_object()) json.Fail("a component must be an object with a \"type\"");
  const std::string type = json.RequireString("type");
  auto it = factories_.find(type);
  if (it == factories_.end()) json.FailAt("type", "unknown component type \"" + type + "\"");
  Component& c = it->second(object, json);
  // Set here rather than in the factories, so kinds registered by other layers get "enabled"
  // without reading it themselves.
  c.SetEnabled(json.Bool("enabled", true));
  return c;
}

}  // namespace bw::engine
