#pragma once
// The 2D physics world of a scene: bodies follow their objects, triggers report enter and
// exit after each step, and queries find colliders by area or ray on a layer mask.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/scene/Ref.h"

namespace bw::engine {

class Scene;
class GameObject;
class Collider2D;
class Rigidbody2D;
struct BodyRecord;
struct ColliderProxy;

/// A set of layers (bit n = layer n).
using LayerMask = uint32_t;
inline constexpr LayerMask All_Layers = 0xFFFFu;
inline constexpr int Layer_Count = 16;
constexpr LayerMask LayerBit(int layer) {
  return layer >= 0 && layer < Layer_Count ? 1u << layer : 0u;
}

/// The nearest hit of a ray.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0.0f;
  float fraction = 0.0f;
};

/// Shortcuts the physics world takes; all on by default. Tests turn them off to compare the
/// results with the plain ways they replace.
struct PhysicsShortcuts {
  /// Syncs only the bodies under objects that moved, instead of every body. Exact.
  bool dirtySync = true;
  /// Non-dynamic bodies that can have no Box2D contact (only triggers, or solid colliders on
  /// layers that touch no layer holding a solid collider of a dynamic body) move outside
  /// Box2D's solver (by Box2D's own rules), in trees of their own. Exact for every body it
  /// moves and for dynamic bodies standing on static colliders; where a dynamic body starts
  /// touching several moving solid bodies in one step, Box2D may solve those contacts in
  /// another order (its broad-phase tree no longer holds the loose bodies), a difference in
  /// the last bits.
  bool looseTriggers = true;
  /// Queries test the layer of a candidate before its shape. Exact.
  bool filteredQueries = true;
};

/// The physics world of one scene (Box2D underneath, hidden from the game).
class Physics2D {
 public:
  explicit Physics2D(Scene& scene);
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;
  ~Physics2D();

  /// Whether colliders on layers a and b touch (both ways). All pairs collide at first.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;
  /// The layers that a collider on `layer` touches.
  LayerMask CollisionMask(int layer) const;
  void SetGravity(Vec2 gravity);
  Vec2 Gravity() const;
  /// Whether queries report triggers when the call does not say (default true).
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

  /// Enabled colliders on `layerMask` overlapping `collider` (itself excluded), in
  /// creation order. With `includeTriggers` false, trigger colliders are left out.
  std::vector<Collider2D*> OverlapCollider(const Collider2D& collider, LayerMask layerMask,
                                           std::optional<bool> includeTriggers = {});
  std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, LayerMask layerMask,
                                         std::optional<bool> includeTriggers = {});
  /// A box of `size` centred at `center`, turned by `angleDegrees`.
  std::vector<Collider2D*> OverlapBox(Vec2 center, Vec2 size, float angleDegrees,
                                      LayerMask layerMask,
                                      std::optional<bool> includeTriggers = {});
  Collider2D* OverlapPoint(Vec2 point, LayerMask layerMask,
                           std::optional<bool> includeTriggers = {});
  /// The nearest collider on `layerMask` along the ray, within `distance`.
  std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance,
                                      LayerMask layerMask,
                                      std::optional<bool> includeTriggers = {});

  PhysicsShortcuts Shortcuts() const { return shortcuts_; }
  /// Switches shortcuts; bodies move between Box2D and the loose trees at once.
  void SetShortcuts(PhysicsShortcuts shortcuts);

  /// Brings every body to its object's current placement (queries do this themselves).
  void SyncTransforms();
  /// One step: bodies from transforms, simulation, transforms from moving bodies, then
  /// trigger enter/exit callbacks. Called by the scene once per fixed step.
  void Step(float dt);
  /// Number of colliders with a live body (for tests and benchmarks).
  size_t BodyCount() const;
  /// Trigger contacts that stand after the last step.
  size_t TriggerContactCount() const;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class GameObject;
  struct Impl;

  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void RefreshCollider(Collider2D& collider);
  void RefreshBody(Rigidbody2D& body);
  /// A rigid body was attached to or is leaving its object (the cached one may change).
  void RigidbodyChanged(Rigidbody2D& body);
  /// The object's placement or layer changed: its bodies and its children's sync next time.
  void MarkDirty(GameObject& object);
  void ForgetDirty(GameObject& object);
  /// Syncs what changed since the last sync (everything without the dirty-sync shortcut).
  void SyncPending();
  void UpdateTriggers();
  void FindTriggerPairs(BodyRecord& rec, ColliderProxy& p);
  void SyncBody(BodyRecord& rec);
  bool WantsLoose(const BodyRecord& rec) const;
  /// Whether a collider of this kind on a body of this Box2D type may live outside Box2D.
  bool CanBeLoose(int type, int layer, bool trigger) const;
  /// A solid collider of a dynamic body is on `layer`.
  void NoteDynamicSolid(int layer);
  /// Moves bodies between Box2D and the loose trees when the layers they could touch changed.
  void PlaceAllIfNeeded();
  /// Moves the body into or out of the Box2D world when its kind says so.
  void Place(BodyRecord& rec);
  void MoveIn(BodyRecord& rec);
  void MoveOut(BodyRecord& rec);
  void MakeFixture(ColliderProxy& p);
  void DropFixture(ColliderProxy& p);
  void MakeLeaf(ColliderProxy& p);
  void DropLeaf(ColliderProxy& p);
  void MoveLeaves(BodyRecord& rec, Vec2 displacement);
  void MoveMirrors(BodyRecord& rec);
  void Deliver(const Ref<Collider2D>& to, const Ref<Collider2D>& other, bool enter);
  std::vector<Collider2D*> OverlapShape(const void* shape, Vec2 position, float degrees,
                                        LayerMask mask, std::optional<bool> includeTriggers,
                                        const Collider2D* exclude);

  Scene* scene_;
  std::unique_ptr<Impl> impl_;
  PhysicsShortcuts shortcuts_;
  std::array<LayerMask, Layer_Count> matrix_{};
  bool queriesHitTriggers_ = true;
};

}  // namespace bw::engine
