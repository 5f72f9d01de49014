#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentAccess.h"
#include "engine/scene/Scene.h"

namespace bw::engine {

struct BodyRecord;

/// One collider's fixture in the world.
struct ColliderProxy {
  Collider2D* collider = nullptr;
  BodyRecord* body = nullptr;
  b2Fixture* fixture = nullptr;
};

/// The Box2D body of one object: every collider of the object is a fixture on it.
struct BodyRecord {
  GameObject* object = nullptr;
  b2Body* body = nullptr;
  std::vector<ColliderProxy*> proxies;
  Vec2 position;
  float rotation = 0.0f;
  Vec3 scale{1, 1, 1};
  int layer = 0;
  bool hasRigidbody = false;  // on the object or a parent
};

namespace {

constexpr float Min_Extent = 0.005f;

/// The shape of a collider in its body's frame, scaled by the object's world scale.
struct ShapeData {
  b2PolygonShape polygon;
  b2CircleShape circle;
  bool isCircle = false;
  const b2Shape* Get() const {
    return isCircle ? static_cast<const b2Shape*>(&circle) : static_cast<const b2Shape*>(&polygon);
  }
};

ShapeData MakeShape(const Collider2D& c, Vec3 scale) {
  ShapeData s;
  const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
  const b2Vec2 center(c.Offset().x * scale.x, c.Offset().y * scale.y);
  switch (c.Shape()) {
    case ColliderShape::Box: {
      const Vec2 size = static_cast<const BoxCollider2D&>(c).Size();
      s.polygon.SetAsBox(std::max(size.x * sx * 0.5f, Min_Extent),
                         std::max(size.y * sy * 0.5f, Min_Extent), center, 0.0f);
      break;
    }
    case ColliderShape::Circle: {
      s.isCircle = true;
      s.circle.m_p = center;
      s.circle.m_radius =
          std::max(static_cast<const CircleCollider2D&>(c).Radius() * std::max(sx, sy), Min_Extent);
      break;
    }
    case ColliderShape::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider2D&>(c);
      const bool vertical = cap.GetDirection() == CapsuleCollider2D::Direction::Vertical;
      const float w = std::max(cap.Size().x * sx, Min_Extent * 4);
      const float h = std::max(cap.Size().y * sy, Min_Extent * 4);
      const float across = vertical ? w : h, along = vertical ? h : w;
      const float radius = across * 0.5f;
      if (along <= across) {
        s.isCircle = true;
        s.circle.m_p = center;
        s.circle.m_radius = radius;
        break;
      }
      // A thin core box with a rounded skin is a capsule for overlap tests.
      const float core = along * 0.5f - radius;
      s.polygon.SetAsBox(vertical ? Min_Extent : core + Min_Extent,
                         vertical ? core + Min_Extent : Min_Extent, center, 0.0f);
      s.polygon.m_radius = radius - Min_Extent;
      break;
    }
  }
  return s;
}

b2Transform MakeTransform(Vec2 position, float degrees) {
  return b2Transform(b2Vec2(position.x, position.y), b2Rot(degrees * Deg_To_Rad));
}

ColliderProxy* ProxyOf(b2Fixture* f) {
  return reinterpret_cast<ColliderProxy*>(f->GetUserData().pointer);
}

/// Collects fixtures whose box overlaps a query box.
struct Collect : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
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

}  // namespace

struct Physics2D::Impl {
  b2World world{b2Vec2(0.0f, -9.81f)};
  std::vector<std::unique_ptr<BodyRecord>> bodies;  // order of first collider
  std::unordered_map<const GameObject*, BodyRecord*> byObject;
  std::vector<TriggerPair> contacts;  // sorted
  std::unordered_map<uint64_t, Ref<Collider2D>> known;  // triggers' partners, by id
  uint64_t syncedEpoch = ~0ull;

  ~Impl() {
    for (auto& rec : bodies) {
      for (ColliderProxy* p : rec->proxies) {
        p->collider->proxy_ = nullptr;
        delete p;
      }
    }
  }
};

Physics2D::Physics2D(Scene& scene) : scene_(&scene), impl_(std::make_unique<Impl>()) {
  matrix_.fill(All_Layers);
}

Physics2D::~Physics2D() = default;

void Physics2D::SetLayerCollision(int a, int b, bool collide) {
  if (LayerBit(a) == 0 || LayerBit(b) == 0) return;
  if (collide) {
    matrix_[a] |= LayerBit(b);
    matrix_[b] |= LayerBit(a);
  } else {
    matrix_[a] &= ~LayerBit(b);
    matrix_[b] &= ~LayerBit(a);
  }
  for (auto& rec : impl_->bodies) {
    for (ColliderProxy* p : rec->proxies) {
      b2Filter filter = p->fixture->GetFilterData();
      filter.maskBits = p->collider->IsTrigger() ? 0 : static_cast<uint16_t>(matrix_[rec->layer]);
      p->fixture->SetFilterData(filter);
    }
  }
}

bool Physics2D::LayersCollide(int a, int b) const {
  return LayerBit(a) != 0 && (matrix_[a] & LayerBit(b)) != 0;
}

LayerMask Physics2D::CollisionMask(int layer) const {
  return LayerBit(layer) != 0 ? matrix_[layer] : 0;
}

void Physics2D::SetGravity(Vec2 g) { impl_->world.SetGravity(b2Vec2(g.x, g.y)); }

Vec2 Physics2D::Gravity() const {
  b2Vec2 g = impl_->world.GetGravity();
  return {g.x, g.y};
}

size_t Physics2D::BodyCount() const {
  size_t n = 0;
  for (auto& rec : impl_->bodies) n += rec->proxies.size();
  return n;
}

namespace {

b2BodyType ResolveType(const GameObject& obj, bool& hasRigidbody) {
  const Rigidbody2D* rb = obj.GetComponent<Rigidbody2D>();
  if (rb != nullptr && rb->IsActiveAndEnabled()) {
    hasRigidbody = true;
    switch (rb->GetBodyType()) {
      case BodyType::Dynamic: return b2_dynamicBody;
      case BodyType::Kinematic: return b2_kinematicBody;
      case BodyType::Static: return b2_staticBody;
    }
  }
  hasRigidbody = obj.Parent() != nullptr && obj.Parent()->GetComponentInParent<Rigidbody2D>();
  // A collider under a moving parent follows its own transform as a kinematic body.
  return hasRigidbody ? b2_kinematicBody : b2_staticBody;
}

void ApplyRigidbody(b2Body& body, const GameObject& obj) {
  const Rigidbody2D* rb = obj.GetComponent<Rigidbody2D>();
  const bool live = rb != nullptr && rb->IsActiveAndEnabled();
  body.SetFixedRotation(live && rb->FreezeRotation());
  body.SetGravityScale(live ? rb->GravityScale() : 0.0f);
}

void MakeFixture(ColliderProxy& p, BodyRecord& rec, LayerMask mask) {
  ShapeData shape = MakeShape(*p.collider, rec.scale);
  b2FixtureDef def;
  def.shape = shape.Get();
  def.density = 1.0f;
  def.friction = 0.4f;
  def.isSensor = p.collider->IsTrigger();
  def.filter.categoryBits = static_cast<uint16_t>(LayerBit(rec.layer));
  // Triggers make no Box2D contacts: their overlaps are found by our own pass.
  def.filter.maskBits = p.collider->IsTrigger() ? 0 : static_cast<uint16_t>(mask);
  def.userData.pointer = reinterpret_cast<uintptr_t>(&p);
  p.fixture = rec.body->CreateFixture(&def);
}

}  // namespace

void Physics2D::AddCollider(Collider2D& collider) {
  if (collider.proxy_ != nullptr) return;
  GameObject& obj = collider.Object();
  BodyRecord* rec = nullptr;
  if (auto it = impl_->byObject.find(&obj); it != impl_->byObject.end()) {
    rec = it->second;
  } else {
    auto owned = std::make_unique<BodyRecord>();
    rec = owned.get();
    rec->object = &obj;
    rec->position = obj.GetTransform().Position().XY();
    rec->rotation = obj.GetTransform().Rotation();
    rec->scale = obj.GetTransform().LossyScale();
    rec->layer = obj.Layer();
    b2BodyDef def;
    def.type = ResolveType(obj, rec->hasRigidbody);
    def.position.Set(rec->position.x, rec->position.y);
    def.angle = rec->rotation * Deg_To_Rad;
    rec->body = impl_->world.CreateBody(&def);
    ApplyRigidbody(*rec->body, obj);
    impl_->byObject[&obj] = rec;
    impl_->bodies.push_back(std::move(owned));
  }
  auto* proxy = new ColliderProxy{&collider, rec, nullptr};
  MakeFixture(*proxy, *rec, matrix_[rec->layer]);
  rec->proxies.push_back(proxy);
  collider.proxy_ = proxy;
}

void Physics2D::RemoveCollider(Collider2D& collider) {
  ColliderProxy* proxy = collider.proxy_;
  if (proxy == nullptr) return;
  collider.proxy_ = nullptr;
  BodyRecord* rec = proxy->body;
  rec->body->DestroyFixture(proxy->fixture);
  rec->proxies.erase(std::find(rec->proxies.begin(), rec->proxies.end(), proxy));
  delete proxy;
  if (rec->proxies.empty()) {
    impl_->world.DestroyBody(rec->body);
    impl_->byObject.erase(rec->object);
    auto& list = impl_->bodies;
    list.erase(std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == rec; }));
  }
}

void Physics2D::RefreshCollider(Collider2D& collider) {
  ColliderProxy* proxy = collider.proxy_;
  if (proxy == nullptr) return;
  proxy->body->body->DestroyFixture(proxy->fixture);
  MakeFixture(*proxy, *proxy->body, matrix_[proxy->body->layer]);
}

void Physics2D::RefreshBody(Rigidbody2D& rb) {
  auto it = impl_->byObject.find(&rb.Object());
  if (it == impl_->byObject.end()) return;
  BodyRecord& rec = *it->second;
  rec.body->SetType(ResolveType(*rec.object, rec.hasRigidbody));
  ApplyRigidbody(*rec.body, *rec.object);
  rec.body->SetAwake(true);
}

namespace {

void SyncBody(BodyRecord& rec, const std::array<LayerMask, Layer_Count>& matrix) {
  const Transform& t = rec.object->GetTransform();
  const Vec2 pos = t.Position().XY();
  const float rot = t.Rotation();
  if (pos != rec.position || rot != rec.rotation) {
    rec.position = pos;
    rec.rotation = rot;
    rec.body->SetTransform(b2Vec2(pos.x, pos.y), rot * Deg_To_Rad);
    rec.body->SetAwake(true);
  }
  const Vec3 scale = t.LossyScale();
  const int layer = rec.object->Layer();
  if (scale != rec.scale || layer != rec.layer) {
    rec.scale = scale;
    rec.layer = layer;
    for (ColliderProxy* p : rec.proxies) {
      rec.body->DestroyFixture(p->fixture);
      MakeFixture(*p, rec, matrix[layer]);
    }
  }
}

}  // namespace

void Physics2D::SyncTransforms() {
  for (auto& rec : impl_->bodies) SyncBody(*rec, matrix_);
  impl_->syncedEpoch = scene_->TransformEpoch();
}

void Physics2D::Step(float dt) {
  if (dt <= 0.0f) return;
  SyncTransforms();
  // Bodies take their velocities from the rigid body components.
  for (auto& rec : impl_->bodies) {
    b2Body& body = *rec->body;
    if (body.GetType() == b2_staticBody) continue;
    Rigidbody2D* rb = rec->object->GetComponent<Rigidbody2D>();
    if (rb == nullptr || !rb->IsActiveAndEnabled()) {
      body.SetLinearVelocity(b2Vec2_zero);
      body.SetAngularVelocity(0.0f);
      continue;
    }
    Vec2 v = rb->velocity_;
    if (rb->hasMoveTarget_) v = (rb->moveTarget_ - rec->position) / dt;
    body.SetLinearVelocity(b2Vec2(v.x, v.y));
    body.SetAngularVelocity(rb->angularVelocity_ * Deg_To_Rad);
    if (v.x != 0.0f || v.y != 0.0f || body.GetType() == b2_dynamicBody) body.SetAwake(true);
  }
  impl_->world.Step(dt, 8, 3);
  // Moving bodies write their placement back to their objects.
  for (auto& rec : impl_->bodies) {
    b2Body& body = *rec->body;
    Rigidbody2D* rb = rec->object->GetComponent<Rigidbody2D>();
    if (body.GetType() == b2_staticBody || rb == nullptr || !rb->IsActiveAndEnabled()) continue;
    const b2Vec2 p = body.GetPosition();
    Transform& t = rec->object->GetTransform();
    const float z = t.Position().z;
    t.SetPosition({p.x, p.y, z});
    if (!rb->freezeRotation_) t.SetRotation(body.GetAngle() * Rad_To_Deg);
    rec->position = t.Position().XY();
    rec->rotation = t.Rotation();
    if (rb->hasMoveTarget_) {
      rb->hasMoveTarget_ = false;
    } else if (body.GetType() == b2_dynamicBody) {
      const b2Vec2 v = body.GetLinearVelocity();
      rb->velocity_ = {v.x, v.y};
      rb->angularVelocity_ = body.GetAngularVelocity() * Rad_To_Deg;
    }
  }
  SyncTransforms();  // children of moved bodies follow
  UpdateTriggers();
}

void Physics2D::UpdateTriggers() {
  std::vector<TriggerPair> now;
  Collect collect;
  for (auto& rec : impl_->bodies) {
    for (ColliderProxy* p : rec->proxies) {
      if (!p->collider->IsTrigger()) continue;
      collect.found.clear();
      impl_->world.QueryAABB(&collect, p->fixture->GetAABB(0));
      const uint64_t selfId = p->collider->CreationOrder();
      for (b2Fixture* f : collect.found) {
        ColliderProxy* q = ProxyOf(f);
        if (q->body == p->body) continue;
        const uint64_t otherId = q->collider->CreationOrder();
        if (q->collider->IsTrigger() && otherId < selfId) continue;  // found from its side
        if (!LayersCollide(rec->layer, q->body->layer)) continue;
        if (!rec->hasRigidbody && !q->body->hasRigidbody) continue;
        if (!b2TestOverlap(p->fixture->GetShape(), 0, f->GetShape(), 0,
                           rec->body->GetTransform(), q->body->body->GetTransform())) {
          continue;
        }
        if (selfId < otherId) {
          now.push_back({selfId, otherId, p->collider, q->collider});
        } else {
          now.push_back({otherId, selfId, q->collider, p->collider});
        }
      }
    }
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  std::vector<TriggerPair> entered, exited;
  std::set_difference(now.begin(), now.end(), impl_->contacts.begin(), impl_->contacts.end(),
                      std::back_inserter(entered));
  std::set_difference(impl_->contacts.begin(), impl_->contacts.end(), now.begin(), now.end(),
                      std::back_inserter(exited));
  impl_->contacts = std::move(now);
  auto& known = impl_->known;
  for (const auto& pair : entered) {
    known.try_emplace(pair.a, pair.ca);
    known.try_emplace(pair.b, pair.cb);
  }
  auto lookup = [&](uint64_t id) {
    auto it = known.find(id);
    return it == known.end() ? Ref<Collider2D>() : it->second;
  };
  // Callbacks may hide, move or destroy anything: every delivery re-checks both sides.
  auto live = [](const Ref<Collider2D>& a, const Ref<Collider2D>& b) {
    return a && b && a->InWorld() && b->InWorld();
  };
  for (auto& pair : entered) {
    Ref<Collider2D> a = lookup(pair.a), b = lookup(pair.b);
    if (!live(a, b)) {
      // Hidden or switched off by an earlier callback of this step: the contact never began.
      auto& list = impl_->contacts;
      auto it = std::lower_bound(list.begin(), list.end(), pair);
      if (it != list.end() && *it == pair) list.erase(it);
      continue;
    }
    Deliver(a, b, true);
    if (live(a, b)) Deliver(b, a, true);
  }
  for (auto& pair : exited) {
    Ref<Collider2D> a = lookup(pair.a), b = lookup(pair.b);
    Deliver(a, b, false);
    Deliver(b, a, false);
  }
  // Forget colliders that are gone or out of the world and in no contact any more.
  if (!exited.empty()) {
    std::vector<uint64_t> inContact;
    inContact.reserve(impl_->contacts.size() * 2);
    for (const auto& c : impl_->contacts) {
      inContact.push_back(c.a);
      inContact.push_back(c.b);
    }
    std::sort(inContact.begin(), inContact.end());
    for (auto it = known.begin(); it != known.end();) {
      const bool keep = it->second && std::binary_search(inContact.begin(), inContact.end(), it->first);
      it = keep ? std::next(it) : known.erase(it);
    }
  }
}

void Physics2D::Deliver(const Ref<Collider2D>& to, const Ref<Collider2D>& other, bool enter) {
  Collider2D* self = to.Get();
  if (self == nullptr || other.Get() == nullptr) return;
  GameObject* targets[2] = {&self->Object(), nullptr};
  if (Rigidbody2D* rb = self->AttachedRigidbody(); rb != nullptr && &rb->Object() != targets[0]) {
    targets[1] = &rb->Object();
  }
  for (GameObject* obj : targets) {
    if (obj == nullptr || !obj->ActiveInHierarchy() || obj->IsDestroying()) continue;
    std::vector<Ref<Component>> comps;
    comps.reserve(obj->Components().size());
    for (auto& c : obj->Components()) comps.emplace_back(c.get());
    for (auto& ref : comps) {
      Component* c = ref.Get();
      Collider2D* o = other.Get();
      if (c == nullptr || o == nullptr || c->IsDestroying()) continue;
      if (enter) {
        ComponentAccess::TriggerEnter(*c, *o);
      } else {
        ComponentAccess::TriggerExit(*c, *o);
      }
    }
  }
}

std::vector<Collider2D*> Physics2D::OverlapShape(const void* shapePtr, Vec2 position,
                                                 float degrees, LayerMask mask,
                                                 std::optional<bool> includeTriggers,
                                                 const Collider2D* exclude) {
  if (impl_->syncedEpoch != scene_->TransformEpoch()) SyncTransforms();
  const auto* shape = static_cast<const b2Shape*>(shapePtr);
  const bool triggers = includeTriggers.value_or(queriesHitTriggers_);
  const b2Transform xf = MakeTransform(position, degrees);
  b2AABB box;
  shape->ComputeAABB(&box, xf, 0);
  Collect collect;
  impl_->world.QueryAABB(&collect, box);
  std::vector<Collider2D*> out;
  for (b2Fixture* f : collect.found) {
    ColliderProxy* q = ProxyOf(f);
    if (q->collider == exclude) continue;
    if ((LayerBit(q->body->layer) & mask) == 0) continue;
    if (!triggers && q->collider->IsTrigger()) continue;
    if (!b2TestOverlap(shape, 0, f->GetShape(), 0, xf, q->body->body->GetTransform())) continue;
    out.push_back(q->collider);
  }
  std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) {
    return a->CreationOrder() < b->CreationOrder();
  });
  return out;
}

std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D& collider, LayerMask mask,
                                                    std::optional<bool> includeTriggers) {
  const Transform& t = collider.Object().GetTransform();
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
  box.SetAsBox(std::max(size.x * 0.5f, Min_Extent), std::max(size.y * 0.5f, Min_Extent));
  return OverlapShape(&box, center, angleDegrees, mask, includeTriggers, nullptr);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask,
                                    std::optional<bool> includeTriggers) {
  auto found = OverlapCircle(point, Min_Extent, mask, includeTriggers);
  return found.empty() ? nullptr : found.front();
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance,
                                               LayerMask mask,
                                               std::optional<bool> includeTriggers) {
  if (impl_->syncedEpoch != scene_->TransformEpoch()) SyncTransforms();
  const Vec2 dir = direction.Normalized();
  if (dir.SqrLength() == 0.0f || !(distance > 0.0f)) return std::nullopt;
  distance = std::min(distance, 1.0e6f);
  struct Ray : b2RayCastCallback {
    LayerMask mask = 0;
    bool triggers = true;
    std::optional<RaycastHit2D> hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
      ColliderProxy* q = ProxyOf(f);
      if ((LayerBit(q->body->layer) & mask) == 0) return -1.0f;
      if (!triggers && q->collider->IsTrigger()) return -1.0f;
      // Equal fractions: the older collider wins, whatever order Box2D reports in.
      if (hit && fraction == hit->fraction &&
          hit->collider->CreationOrder() < q->collider->CreationOrder()) {
        return fraction;
      }
      hit = RaycastHit2D{q->collider, {point.x, point.y}, {normal.x, normal.y}, 0.0f, fraction};
      return fraction;
    }
  } ray;
  ray.mask = mask;
  ray.triggers = includeTriggers.value_or(queriesHitTriggers_);
  const Vec2 end = origin + dir * distance;
  impl_->world.RayCast(&ray, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
  if (ray.hit) ray.hit->distance = ray.hit->fraction * distance;
  return ray.hit;
}

}  // namespace bw::engine
