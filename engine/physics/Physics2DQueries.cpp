// Area and ray queries over the Box2D world and the loose trees.
#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/Scene.h"

namespace bw::engine {

namespace {

// The smallest radius or box half side the query shapes get, so a zero or negative size still
// makes a shape Box2D can test. OverlapPoint uses it as the radius of its circle.
constexpr float Min_Extent = 0.005f;

b2Transform MakeTransform(Vec2 position, float degrees) {
  return b2Transform(b2Vec2(position.x, position.y), b2Rot(degrees * Deg_To_Rad));
}

/// Collects fixtures whose box overlaps a query box (the plain path).
struct Collect : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    // True keeps the Box2D query running; false would stop it at the first fixture.
    return true;
  }
};

/// The nearest accepted hit along a ray; equal fractions go to the older collider.
struct NearestHit : b2RayCastCallback {
  LayerMask mask = 0;
  bool triggers = true;
  std::optional<RaycastHit2D> hit;

  bool Accepts(const ColliderProxy& q) const {
    return (LayerBit(q.body->layer) & mask) != 0 && (triggers || !q.collider->IsTrigger());
  }
  // Records a hit and returns its fraction, which clips the ray there, so later calls bring only
  // hits as near or nearer. That is why no distance is compared here and only an exact tie needs a
  // rule.
  float Report(ColliderProxy& q, const b2Vec2& point, const b2Vec2& normal, float fraction) {
    if (hit && fraction == hit->fraction &&
        hit->collider->CreationOrder() < q.collider->CreationOrder()) {
      return fraction;
    }
    // The distance stays 0 until Raycast, which knows the ray's length, fills it in.
    hit = RaycastHit2D{q.collider, {point.x, point.y}, {normal.x, normal.y}, 0.0f, fraction};
    return fraction;
  }
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    ColliderProxy* q = ProxyOf(f);
    // To Box2D, -1 means ignore this fixture and go on with the ray unclipped.
    if (!Accepts(*q)) return -1.0f;
    return Report(*q, point, normal, fraction);
  }
};

/// Casts against one shape as b2World::RayCast does: the same hit point arithmetic.
float CastShape(NearestHit& ray, ColliderProxy& q, const b2RayCastInput& input) {
  b2RayCastOutput output;
  // On a miss, returning the current maxFraction leaves the ray as long as it was.
  if (!q.Shape()->RayCast(&output, input, q.body->Xf(), 0)) return input.maxFraction;
  const float fraction = output.fraction;
  const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
  return ray.Report(q, point, output.normal, fraction);
}

}  // namespace

// Finds candidates by bounding box, then tests the exact shapes. The shape pointer must be a
// b2Shape; it is untyped here and cast back below.
std::vector<Collider2D*> Physics2D::OverlapShape(const void* shapePtr, Vec2 position, float degrees,
                                                 LayerMask mask,
                                                 std::optional<bool> includeTriggers,
                                                 const Collider2D* exclude) {
  // Objects moved since the last sync must reach the physics records first, or the query would see
  // old placements. An unchanged epoch skips that work.
  if (impl_->syncedEpoch != scene_->TransformEpoch()) SyncPending();
  const auto* shape = static_cast<const b2Shape*>(shapePtr);
  const bool triggers = includeTriggers.value_or(queriesHitTriggers_);
  const b2Transform xf = MakeTransform(position, degrees);
  b2AABB box;
  shape->ComputeAABB(&box, xf, 0);
  std::vector<Collider2D*> out;
  // The cheap checks run before the exact overlap test. The layer check matters on the plain path,
  // where Box2D reports fixtures of every layer.
  auto consider = [&](ColliderProxy* q) {
    if (q->collider == exclude) return;
    if ((LayerBit(q->body->layer) & mask) == 0) return;
    if (!triggers && q->collider->IsTrigger()) return;
    if (!b2TestOverlap(shape, 0, q->Shape(), 0, xf, q->body->Xf())) return;
    out.push_back(q->collider);
  };
  LayerMask world = mask & impl_->WorldLayers();
  // The plain path asks Box2D's own tree, then clears the world layers so that the loop below does
  // not add the same fixtures twice. Loose bodies are not in that world, so their trees are
  // searched on both paths.
  if (!shortcuts_.filteredQueries) {
    Collect collect;
    impl_->world.QueryAABB(&collect, box);
    for (b2Fixture* f : collect.found) consider(ProxyOf(f));
    world = 0;
  }
  const LayerMask loose = mask & impl_->LooseLayers();
  for (int layer = 0; layer < Layer_Count; ++layer) {
    if ((world & LayerBit(layer)) != 0) QueryTree(impl_->worldTrees[layer], box, consider);
    if ((loose & LayerBit(layer)) != 0) QueryTree(impl_->looseTrees[layer], box, consider);
  }
  // Tree order depends on how the trees were built; creation order gives the same result on both
  // paths, and OverlapPoint relies on it to return the oldest collider.
  std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) {
    return a->CreationOrder() < b->CreationOrder();
  });
  return out;
}

std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D& collider, LayerMask mask,
                                                    std::optional<bool> includeTriggers) {
  const Transform& t = collider.Object().GetTransform();
  // The scale is already built into the shape, so only position and rotation are passed on. The
  // collider itself is excluded, as it would overlap its own shape.
  ShapeData shape = MakeShape(collider, t.LossyScale());
  return OverlapShape(shape.Get(), t.Position().XY(), t.Rotation(), mask, includeTriggers,
                      &collider);
}

std::vector<Collider2D*> Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask,
                                                  std::optional<bool> includeTriggers) {
  b2CircleShape circle;
  circle.m_radius = std::max(radius, Min_Extent);
  return OverlapShape(&circle, center, 0.0f, mask, includeTriggers, nullptr);
}

std::vector<Collider2D*> Physics2D::OverlapBox(Vec2 center, Vec2 size, float angleDegrees,
                                               LayerMask mask,
                                               std::optional<bool> includeTriggers) {
  b2PolygonShape box;
  // SetAsBox takes half sides: a size of 2 by 0 becomes 1 by 0.005.
  box.SetAsBox(std::max(size.x * 0.5f, Min_Extent), std::max(size.y * 0.5f, Min_Extent));
  return OverlapShape(&box, center, angleDegrees, mask, includeTriggers, nullptr);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask,
                                    std::optional<bool> includeTriggers) {
  // A point has no area to overlap with, so a tiny circle stands in for it; colliders within 0.005
  // units of the point can count as well.
  auto found = OverlapCircle(point, Min_Extent, mask, includeTriggers);
  return found.empty() ? nullptr : found.front();
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance,
                                               LayerMask mask,
                                               std::optional<bool> includeTriggers) {
  if (impl_->syncedEpoch != scene_->TransformEpoch()) SyncPending();
  const Vec2 dir = direction.Normalized();
  // Without a direction or a positive length there is no ray. Written as a negation, the test also
  // turns away a NaN distance.
  if (dir.SqrLength() == 0.0f || !(distance > 0.0f)) return std::nullopt;
  // Keeps the end point finite when the caller passes an infinite distance.
  distance = std::min(distance, 1.0e6f);
  NearestHit ray;
  ray.mask = mask;
  ray.triggers = includeTriggers.value_or(queriesHitTriggers_);
  const Vec2 end = origin + dir * distance;
  b2RayCastInput input;
  input.p1.Set(origin.x, origin.y);
  input.p2.Set(end.x, end.y);
  input.maxFraction = 1.0f;
  LayerMask world = mask & impl_->WorldLayers();
  if (!shortcuts_.filteredQueries) {
    // The same NearestHit serves this cast and the tree casts below, so a hit found here already
    // shortens the ray for the loose bodies.
    impl_->world.RayCast(&ray, input.p1, input.p2);
    world = 0;
  }
  const LayerMask loose = mask & impl_->LooseLayers();
  auto cast = [&](const b2DynamicTree& tree) {
    // Hits beyond the nearest one so far cannot win.
    input.maxFraction = ray.hit ? ray.hit->fraction : 1.0f;
    // b2DynamicTree::RayCast calls a member named RayCastCallback, which a lambda cannot offer,
    // hence the local struct.
    struct Cast {
      const b2DynamicTree* tree;
      NearestHit* ray;
      float RayCastCallback(const b2RayCastInput& in, int32 id) {
        ColliderProxy& q = *static_cast<ColliderProxy*>(tree->GetUserData(id));
        return ray->Accepts(q) ? CastShape(*ray, q, in) : -1.0f;
      }
    } callback{&tree, &ray};
    tree.RayCast(&callback, input);
  };
  for (int layer = 0; layer < Layer_Count; ++layer) {
    if ((world & LayerBit(layer)) != 0) cast(impl_->worldTrees[layer]);
    if ((loose & LayerBit(layer)) != 0) cast(impl_->looseTrees[layer]);
  }
  // The direction has unit length, so a hit at fraction 0.25 of a ray 20 long is 5 units away.
  if (ray.hit) ray.hit->distance = ray.hit->fraction * distance;
  return ray.hit;
}

}  // namespace bw::engine
