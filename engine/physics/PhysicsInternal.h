#pragma once
// Engine-internal records behind Physics2D: bodies, the colliders' proxies and the motion of
// loose bodies. It holds Box2D types, so only engine .cpp files include it.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/TriggerPairSet.h"
#include "engine/scene/Ref.h"

namespace bw::engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
struct BodyRecord;

/// The shape of a collider in its body's frame, scaled by the object's world scale.
struct ShapeData {
  b2PolygonShape polygon;
  b2CircleShape circle;
  bool isCircle = false;
  const b2Shape* Get() const {
    return isCircle ? static_cast<const b2Shape*>(&circle) : static_cast<const b2Shape*>(&polygon);
  }
};

ShapeData MakeShape(const Collider2D& c, Vec3 scale);

/// One collider in the physics world: a fixture of a Box2D body, or, on a loose body, a leaf
/// of the loose tree of its layer.
struct ColliderProxy {
  Collider2D* collider = nullptr;
  BodyRecord* body = nullptr;
  b2Fixture* fixture = nullptr;  // on a world body
  int fixtureLayer = 0;          // the layer its fixture was counted on
  int32 mirror = b2_nullNode;    // the fixture's leaf in the world tree of its layer
  ShapeData shape;               // loose only
  int32 leaf = b2_nullNode;      // loose only
  int leafLayer = 0;
  b2AABB box{};        // loose only: the shape's box at the body's placement
  uint64_t stamp = 0;  // when its fixture was last made (keeps Box2D's fixture order)

  const b2Shape* Shape() const { return fixture != nullptr ? fixture->GetShape() : shape.Get(); }
};

/// A kinematic or static body kept outside the Box2D world. It moves with the arithmetic and
/// the sleep rule Box2D applies to such a body alone in its island (a loose body never has a
/// contact), so positions match Box2D's to the bit.
struct LooseMotion {
  b2BodyType type = b2_staticBody;
  b2Transform xf;
  float rotationOf = 0.0f;  // the angle xf.q was made from
  b2Vec2 center{0.0f, 0.0f};
  float angle = 0.0f;
  b2Vec2 velocity{0.0f, 0.0f};
  float angularVelocity = 0.0f;
  float sleepTime = 0.0f;
  bool awake = false;
  bool fixedRotation = false;

  /// As b2World::CreateBody with a default definition of this type and placement.
  void Init(b2BodyType bodyType, b2Vec2 position, float radians);
  /// Takes the state of a world body that leaves the world.
  void Capture(const b2Body& body);
  void SetTransform(b2Vec2 position, float radians);
  void SetType(b2BodyType bodyType);
  void SetFixedRotation(bool flag);
  void SetAwake(bool flag);
  void SetLinearVelocity(b2Vec2 v);
  void SetAngularVelocity(float w);
  /// One step of `h` seconds; true when the body was simulated (it may have moved).
  bool Step(float h);
};

/// The physics side of one object: a Box2D body holding every collider of the object as a
/// fixture, or (for a non-dynamic body that can have no Box2D contact) a loose body.
struct BodyRecord {
  GameObject* object = nullptr;
  b2Body* body = nullptr;  // null while loose
  LooseMotion motion;      // loose only
  std::vector<ColliderProxy*> proxies;
  Vec2 position;
  float rotation = 0.0f;
  Vec3 scale{1, 1, 1};
  int layer = 0;
  uint64_t seq = 0;                  // creation number: the order of the body list
  bool hasRigidbody = false;         // on the object or a parent
  Rigidbody2D* rigidbody = nullptr;  // cached GetComponent<Rigidbody2D>() of the object
  bool rigidbodyKnown = false;

  bool Loose() const { return body == nullptr; }
  const b2Transform& Xf() const { return body != nullptr ? body->GetTransform() : motion.xf; }
  b2BodyType Type() const { return body != nullptr ? body->GetType() : motion.type; }
};

/// Two overlapping colliders by creation number (a < b). The pointers are only trusted in
/// the step that found the pair; later the ids are looked up through weak references.
struct TriggerPair {
  uint64_t a = 0, b = 0;
  Collider2D* ca = nullptr;
  Collider2D* cb = nullptr;
  bool operator<(const TriggerPair& o) const { return a != o.a ? a < o.a : b < o.b; }
  bool operator==(const TriggerPair& o) const { return a == o.a && b == o.b; }
};

/// A collider that is in some trigger contact: how it is reached later and in how many.
struct KnownCollider {
  Ref<Collider2D> ref;
  int pairs = 0;
};

struct Physics2D::Impl {
  b2World world{b2Vec2(0.0f, -9.81f)};
  /// A static body without fixtures. Moving it only tells Box2D to look for new contacts at
  /// the start of the next step, which is what moving or adding a fixture to a loose body did
  /// while such bodies lived in the world.
  b2Body* marker = nullptr;
  std::vector<std::unique_ptr<BodyRecord>> bodies;  // order of first collider
  std::array<b2DynamicTree, Layer_Count> looseTrees;
  /// World fixtures by layer, for queries (Box2D's own tree mixes every layer).
  std::array<b2DynamicTree, Layer_Count> worldTrees;
  std::array<int, Layer_Count> looseCount{};  // leaves per layer
  std::array<int, Layer_Count> worldCount{};  // world fixtures per layer
  TriggerPairSet contacts;                    // trigger contacts that stand
  uint64_t triggerStamp = 0;
  std::vector<TriggerPair> entered, exited;
  std::unordered_map<uint64_t, KnownCollider> known;  // colliders in contacts, by id
  std::vector<GameObject*> dirty;  // objects moved since the last sync (null: destroyed)
  size_t dirtyHoles = 0;
  std::vector<BodyRecord*> scratch;
  std::vector<GameObject*> walk;
  std::vector<TriggerPair> now;
  uint64_t syncedEpoch = ~0ull;
  uint64_t nextSeq = 1;
  uint64_t nextStamp = 1;
  bool newContactsMarked = false;

  Impl();
  ~Impl();
  LayerMask worldLayers = 0;  // layers with world fixtures
  LayerMask looseLayers = 0;  // layers with loose leaves
  LayerMask WorldLayers() const { return worldLayers; }
  LayerMask LooseLayers() const { return looseLayers; }
  void CountWorld(int layer, int delta) {
    worldCount[layer] += delta;
    worldLayers =
        worldCount[layer] > 0 ? worldLayers | LayerBit(layer) : worldLayers & ~LayerBit(layer);
  }
  void CountLoose(int layer, int delta) {
    looseCount[layer] += delta;
    looseLayers =
        looseCount[layer] > 0 ? looseLayers | LayerBit(layer) : looseLayers & ~LayerBit(layer);
  }
  /// Layers that have held a solid fixture of a dynamic body: only colliders on layers
  /// touching one of these can have a Box2D contact.
  LayerMask dynamicSolidLayers = 0;
  bool placeAll = false;  // a layer gained its first such fixture, or the matrix changed
  void MarkNewContacts() {
    if (newContactsMarked) return;  // Box2D keeps one flag until its next step
    marker->SetTransform(b2Vec2_zero, 0.0f);
    newContactsMarked = true;
  }
};

inline ColliderProxy* ProxyOf(b2Fixture* f) {
  // Box2D keeps user data as an integer.
  return reinterpret_cast<ColliderProxy*>(  // NOLINT(performance-no-int-to-ptr)
      f->GetUserData().pointer);
}

/// Calls fn(ColliderProxy*) for every leaf of `tree` whose box overlaps `box`.
template <class Fn>
void QueryTree(const b2DynamicTree& tree, const b2AABB& box, Fn& fn) {
  struct Query {
    const b2DynamicTree* tree;
    Fn* fn;
    bool QueryCallback(int32 id) {
      (*fn)(static_cast<ColliderProxy*>(tree->GetUserData(id)));
      return true;
    }
  } query{&tree, &fn};
  tree.Query(&query, box);
}

}  // namespace bw::engine
