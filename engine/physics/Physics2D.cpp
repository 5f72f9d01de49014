/*
 * Keeps the physics bodies of a scene in step with their objects. An object with registered
 * colliders has one BodyRecord, whose proxies hold either Box2D fixtures, mirrored in per-layer
 * world trees, or leaves in per-layer loose trees. Place chooses between the two from body type,
 * layer and trigger flags, and MoveIn and MoveOut carry the motion state across. Changes that can
 * affect many bodies set placeAll, which PlaceAllIfNeeded settles later. Moved objects wait in the
 * dirty list until SyncPending or SyncTransforms updates their records through SyncBody.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"

namespace bw::engine {

namespace {

// Floor for half-extents and radii, so that a zero size or scale still gives Box2D a usable shape:
// a box of width 0 becomes 0.01 wide.
constexpr float Min_Extent = 0.005f;

// The object's own rigid body decides if it is active and enabled. Otherwise the search starts at
// the parent, so a disabled one on the object itself does not count.
b2BodyType ResolveType(const GameObject& obj, bool& hasRigidbody) {
  const Rigidbody2D* rb = obj.GetComponent<Rigidbody2D>();
  if (rb != nullptr && rb->IsActiveAndEnabled()) {
    hasRigidbody = true;
    switch (rb->GetBodyType()) {
      case BodyType::Dynamic:
        return b2_dynamicBody;
      case BodyType::Kinematic:
        return b2_kinematicBody;
      case BodyType::Static:
        return b2_staticBody;
    }
  }
  hasRigidbody = obj.Parent() != nullptr && obj.Parent()->GetComponentInParent<Rigidbody2D>();
  // A collider under a moving parent follows its own transform as a kinematic body.
  return hasRigidbody ? b2_kinematicBody : b2_staticBody;
}

/// Applies the object's rigid body settings to a world body or a loose one.
template <class Body>
void ApplyRigidbody(Body& body, const GameObject& obj) {
  const Rigidbody2D* rb = obj.GetComponent<Rigidbody2D>();
  const bool live = rb != nullptr && rb->IsActiveAndEnabled();
  // Without a live rigid body the settings go back to free rotation and no gravity, so calling
  // this after a disable clears what was applied before.
  body.SetFixedRotation(live && rb->FreezeRotation());
  // LooseMotion has no gravity scale, and needs none: gravity acts on dynamic bodies, and those
  // are not kept loose.
  if constexpr (std::is_same_v<Body, b2Body>)
    body.SetGravityScale(live ? rb->GravityScale() : 0.0f);
}

b2AABB BoxOf(const b2Shape& shape, const b2Transform& xf) {
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  return box;
}

}  // namespace

// Builds the shape in the body's frame with the scale baked in, because a Box2D transform holds
// only position and rotation. A change of scale therefore means a new shape.
ShapeData MakeShape(const Collider2D& c, Vec3 scale) {
  ShapeData s;
  const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
  // The offset keeps the sign of the scale while sizes use its absolute value, so a mirrored
  // object mirrors the offset: scale -2 with offset 0.5 puts the centre at -1, and a width of 1
  // still gives a half-width of 1.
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
      // This floor of 0.02 keeps the radius at 0.01 or more, so the skin radius left after
      // subtracting Min_Extent below stays positive.
      const float w = std::max(cap.Size().x * sx, Min_Extent * 4);
      const float h = std::max(cap.Size().y * sy, Min_Extent * 4);
      const float across = vertical ? w : h, along = vertical ? h : w;
      const float radius = across * 0.5f;
      // There is no straight part left between the round ends, and the core length below would be
      // zero or negative, so a circle stands in.
      if (along <= across) {
        s.isCircle = true;
        s.circle.m_p = center;
        s.circle.m_radius = radius;
        break;
      }
      // A thin core box with a rounded skin is a capsule for overlap tests.
      const float core = along * 0.5f - radius;
      // Core and skin add up to the full size. A vertical 0.5 by 1.0 capsule has radius 0.25 and
      // core 0.25: the box is 0.005 by 0.255 in half-extents and the skin 0.245, which gives 0.25
      // across and 0.5 along.
      s.polygon.SetAsBox(vertical ? Min_Extent : core + Min_Extent,
                         vertical ? core + Min_Extent : Min_Extent, center, 0.0f);
      s.polygon.m_radius = radius - Min_Extent;
      break;
    }
  }
  return s;
}

Physics2D::Impl::Impl() {
  b2BodyDef def;
  def.type = b2_staticBody;
  marker = world.CreateBody(&def);
}

// Clears the pointers that objects and colliders hold into this world, since they may outlive it;
// a later RemoveCollider then finds no proxy and returns. The proxies are owned through raw
// pointers and must be deleted here.
Physics2D::Impl::~Impl() {
  for (auto& rec : bodies) {
    rec->object->physicsBody_ = nullptr;
    for (ColliderProxy* p : rec->proxies) {
      p->collider->proxy_ = nullptr;
      delete p;
    }
  }
  for (GameObject* o : dirty) {
    if (o != nullptr) o->physicsDirty_ = false;
  }
}

Physics2D::Physics2D(Scene& scene) : scene_(&scene), impl_(std::make_unique<Impl>()) {
  matrix_.fill(All_Layers);
}

Physics2D::~Physics2D() = default;

void Physics2D::SetLayerCollision(int a, int b, bool collide) {
  // A layer outside 0 to 15 has no bit, so the call is ignored before it can index the matrix.
  if (LayerBit(a) == 0 || LayerBit(b) == 0) return;
  if (collide) {
    // Both rows are written to keep the matrix symmetric: turning off 2 and 5 clears bit 5 in row
    // 2 and bit 2 in row 5.
    matrix_[a] |= LayerBit(b);
    matrix_[b] |= LayerBit(a);
  } else {
    matrix_[a] &= ~LayerBit(b);
    matrix_[b] &= ~LayerBit(a);
  }
  // A solid kinematic body may now gain or lose layers it can touch, so its home is checked again
  // at the next PlaceAllIfNeeded.
  impl_->placeAll = true;
  for (auto& rec : impl_->bodies) {
    for (ColliderProxy* p : rec->proxies) {
      if (p->fixture == nullptr) continue;  // loose proxies have no Box2D filter
      // A fixture holds its own copy of the mask from when it was made, so existing ones must be
      // updated here. Triggers keep mask 0 whatever the matrix says.
      b2Filter filter = p->fixture->GetFilterData();
      filter.maskBits = p->collider->IsTrigger() ? 0 : static_cast<uint16_t>(matrix_[rec->layer]);
      p->fixture->SetFilterData(filter);
    }
  }
}

bool Physics2D::LayersCollide(int a, int b) const {
  // The test on `a` guards the array index; an invalid `b` simply yields no bit.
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
  // Counts colliders, not records: an object with three registered colliders adds three.
  for (auto& rec : impl_->bodies) n += rec->proxies.size();
  return n;
}

size_t Physics2D::TriggerContactCount() const { return impl_->contacts.Size(); }

void Physics2D::SetShortcuts(PhysicsShortcuts shortcuts) {
  shortcuts_ = shortcuts;
  for (auto& rec : impl_->bodies) Place(*rec);
}

// --- fixtures and leaves ------------------------------------------------------------------

void Physics2D::MakeFixture(ColliderProxy& p) {
  BodyRecord& rec = *p.body;
  // The shape can be a local because CreateFixture clones it.
  ShapeData shape = MakeShape(*p.collider, rec.scale);
  b2FixtureDef def;
  def.shape = shape.Get();
  def.density = 1.0f;
  def.friction = 0.4f;
  def.isSensor = p.collider->IsTrigger();
  def.filter.categoryBits = static_cast<uint16_t>(LayerBit(rec.layer));
  // Triggers make no Box2D contacts: their overlaps are found by our own pass.
  def.filter.maskBits = p.collider->IsTrigger() ? 0 : static_cast<uint16_t>(matrix_[rec.layer]);
  // Leads from a fixture back to its collider, so the proxy must outlive the fixture;
  // RemoveCollider drops the fixture before deleting the proxy.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&p);
  p.fixture = rec.body->CreateFixture(&def);
  impl_->newContactsMarked = true;  // Box2D looks for new contacts at its next step
  // Remembered separately because the record's layer can change before this fixture is dropped.
  p.fixtureLayer = rec.layer;
  if (rec.body->GetType() == b2_dynamicBody && !def.isSensor) NoteDynamicSolid(rec.layer);
  impl_->CountWorld(rec.layer, 1);
  p.mirror = impl_->worldTrees[rec.layer].CreateProxy(p.fixture->GetAABB(0), &p);
}

void Physics2D::NoteDynamicSolid(int layer) {
  // The mark stays when the fixture goes: a solid collider moves into Box2D once, when a
  // layer it touches first holds a solid collider of a dynamic body, and never back out for
  // that reason, so Box2D's own lists change as seldom as they can.
  if ((impl_->dynamicSolidLayers & LayerBit(layer)) != 0) return;
  impl_->dynamicSolidLayers |= LayerBit(layer);
  impl_->placeAll = true;  // before Box2D's next step
}

void Physics2D::PlaceAllIfNeeded() {
  if (!impl_->placeAll) return;
  // Cleared before the loop, so a mark raised while bodies are being placed is kept for the next
  // call.
  impl_->placeAll = false;
  for (auto& rec : impl_->bodies) Place(*rec);
}

void Physics2D::DropFixture(ColliderProxy& p) {
  // Uses the layer stored with the fixture: after a layer change SyncBody has already put the new
  // layer in the record, and that would pick the wrong tree.
  impl_->worldTrees[p.fixtureLayer].DestroyProxy(p.mirror);
  p.mirror = b2_nullNode;
  p.body->body->DestroyFixture(p.fixture);
  p.fixture = nullptr;
  impl_->CountWorld(p.fixtureLayer, -1);
}

void Physics2D::MoveMirrors(BodyRecord& rec) {
  for (ColliderProxy* p : rec.proxies) {
    // Copies the box that Box2D has computed, so it must run after the body's SetTransform. The
    // body must be in the Box2D world, with a fixture on every proxy.
    impl_->worldTrees[p->fixtureLayer].MoveProxy(p->mirror, p->fixture->GetAABB(0), b2Vec2_zero);
  }
}

void Physics2D::MakeLeaf(ColliderProxy& p) {
  BodyRecord& rec = *p.body;
  p.shape = MakeShape(*p.collider, rec.scale);
  // Placed by the record's motion, which must be current by now; MoveOut captures it first for
  // this reason.
  p.box = BoxOf(*p.shape.Get(), rec.motion.xf);
  p.leafLayer = rec.layer;
  p.leaf = impl_->looseTrees[rec.layer].CreateProxy(p.box, &p);
  impl_->CountLoose(rec.layer, 1);
}

void Physics2D::DropLeaf(ColliderProxy& p) {
  impl_->looseTrees[p.leafLayer].DestroyProxy(p.leaf);
  p.leaf = b2_nullNode;
  impl_->CountLoose(p.leafLayer, -1);
}

void Physics2D::MoveLeaves(BodyRecord& rec, Vec2 displacement) {
  for (ColliderProxy* p : rec.proxies) {
    p->box = BoxOf(*p->shape.Get(), rec.motion.xf);
    // The displacement lets the tree stretch its padded box in the direction of travel, so steady
    // motion needs fewer reinsertions. The proxy's own box stays tight.
    impl_->looseTrees[p->leafLayer].MoveProxy(p->leaf, p->box,
                                              b2Vec2(displacement.x, displacement.y));
  }
}

// --- where a body lives -------------------------------------------------------------------

bool Physics2D::CanBeLoose(int type, int layer, bool trigger) const {
  if (!shortcuts_.looseTriggers || type == b2_dynamicBody) return false;
  if (trigger) return true;
  // Box2D makes contacts only between solid fixtures, one of them on a dynamic body. Static
  // solid bodies stay in Box2D: it does not simulate them.
  return type == b2_kinematicBody && (CollisionMask(layer) & impl_->dynamicSolidLayers) == 0;
}

bool Physics2D::WantsLoose(const BodyRecord& rec) const {
  // all_of is true for an empty list, which would count a body without colliders as loose.
  if (rec.proxies.empty()) return false;
  // A body has one home for all its colliders, so a single one that needs Box2D keeps the whole
  // body there.
  return std::all_of(rec.proxies.begin(), rec.proxies.end(), [&](const ColliderProxy* p) {
    return CanBeLoose(rec.Type(), rec.layer, p->collider->IsTrigger());
  });
}

// Does nothing when the body is already where it belongs, so it can follow any change of type,
// layer, trigger flag or collider list.
void Physics2D::Place(BodyRecord& rec) {
  const bool loose = WantsLoose(rec);
  if (loose && !rec.Loose()) MoveOut(rec);
  if (!loose && rec.Loose()) MoveIn(rec);
}

void Physics2D::MoveIn(BodyRecord& rec) {
  const LooseMotion& m = rec.motion;
  b2BodyDef def;
  def.type = m.type;
  def.position = m.xf.p;
  def.angle = m.angle;
  def.linearVelocity = m.velocity;
  def.angularVelocity = m.angularVelocity;
  def.awake = m.awake;
  def.fixedRotation = m.fixedRotation;
  rec.body = impl_->world.CreateBody(&def);
  // Also supplies the gravity scale, which the loose motion does not carry.
  ApplyRigidbody(*rec.body, *rec.object);
  // Fixtures in the order they were made, so Box2D's fixture list is the one it would hold.
  std::vector<ColliderProxy*> order = rec.proxies;
  // Sorts a copy, so the record's own proxy order is left as it was.
  std::sort(order.begin(), order.end(),
            [](const ColliderProxy* a, const ColliderProxy* b) { return a->stamp < b->stamp; });
  for (ColliderProxy* p : order) {
    if (p->leaf != b2_nullNode) DropLeaf(*p);
    MakeFixture(*p);
  }
}

void Physics2D::MoveOut(BodyRecord& rec) {
  // Must come first: it reads the live body, which is destroyed below, and the new leaves are
  // placed from the captured transform.
  rec.motion.Capture(*rec.body);
  for (ColliderProxy* p : rec.proxies) {
    // Dropping fixtures one by one also removes their mirrors and layer counts, which DestroyBody
    // knows nothing about.
    if (p->fixture != nullptr) DropFixture(*p);
  }
  impl_->world.DestroyBody(rec.body);
  rec.body = nullptr;
  for (ColliderProxy* p : rec.proxies) MakeLeaf(*p);
}

// --- colliders and rigid bodies -----------------------------------------------------------

void Physics2D::AddCollider(Collider2D& collider) {
  if (collider.proxy_ != nullptr) return;
  GameObject& obj = collider.Object();
  BodyRecord* rec = obj.physicsBody_;
  // The first collider on an object creates the record; later ones join it.
  if (rec == nullptr) {
    auto owned = std::make_unique<BodyRecord>();
    rec = owned.get();
    rec->object = &obj;
    rec->seq = impl_->nextSeq++;
    rec->position = obj.GetTransform().Position().XY();
    rec->rotation = obj.GetTransform().Rotation();
    rec->scale = obj.GetTransform().LossyScale();
    rec->layer = obj.Layer();
    const b2BodyType type = ResolveType(obj, rec->hasRigidbody);
    const b2Vec2 position(rec->position.x, rec->position.y);
    const float angle = rec->rotation * Deg_To_Rad;
    // Judged by this first collider alone. Place at the end corrects it as others join: a static
    // object with one trigger starts loose, and adding a solid collider moves the whole body into
    // Box2D.
    if (CanBeLoose(type, rec->layer, collider.IsTrigger())) {
      rec->motion.Init(type, position, angle);
      ApplyRigidbody(rec->motion, obj);
    } else {
      b2BodyDef def;
      def.type = type;
      def.position = position;
      def.angle = angle;
      rec->body = impl_->world.CreateBody(&def);
      ApplyRigidbody(*rec->body, obj);
    }
    obj.physicsBody_ = rec;
    impl_->bodies.push_back(std::move(owned));
  }
  auto* proxy = new ColliderProxy;
  proxy->collider = &collider;
  proxy->body = rec;
  // Stamps rise with each shape made or rebuilt, which gives MoveIn its fixture order.
  proxy->stamp = impl_->nextStamp++;
  rec->proxies.push_back(proxy);
  collider.proxy_ = proxy;
  if (rec->Loose()) {
    MakeLeaf(*proxy);
    impl_->MarkNewContacts();
  } else {
    MakeFixture(*proxy);
  }
  Place(*rec);
}

void Physics2D::RemoveCollider(Collider2D& collider) {
  ColliderProxy* proxy = collider.proxy_;
  if (proxy == nullptr) return;
  collider.proxy_ = nullptr;
  BodyRecord* rec = proxy->body;
  if (proxy->fixture != nullptr) DropFixture(*proxy);
  if (proxy->leaf != b2_nullNode) DropLeaf(*proxy);
  rec->proxies.erase(std::find(rec->proxies.begin(), rec->proxies.end(), proxy));
  delete proxy;
  // The record goes with its last collider. Erasing it from the list frees `rec`, so nothing may
  // touch it afterwards.
  if (rec->proxies.empty()) {
    if (rec->body != nullptr) impl_->world.DestroyBody(rec->body);
    rec->object->physicsBody_ = nullptr;
    auto& list = impl_->bodies;
    list.erase(std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == rec; }));
    return;
  }
  // Losing its only solid collider can leave a body with triggers alone, which may then live
  // loose.
  Place(*rec);
}

void Physics2D::RefreshCollider(Collider2D& collider) {
  ColliderProxy* proxy = collider.proxy_;
  if (proxy == nullptr) return;
  // A rebuilt shape counts as newly made, so it takes a new place in the fixture order.
  proxy->stamp = impl_->nextStamp++;
  if (proxy->fixture != nullptr) {
    DropFixture(*proxy);
    MakeFixture(*proxy);
  } else {
    DropLeaf(*proxy);
    MakeLeaf(*proxy);
    impl_->MarkNewContacts();
  }
  // The trigger flag may be what changed: a loose static body whose trigger turns solid has to
  // move into Box2D.
  Place(*proxy->body);
}

void Physics2D::RefreshBody(Rigidbody2D& rb) {
  BodyRecord* rec = rb.Object().physicsBody_;
  // The object has no registered collider, so there is no body to update; AddCollider reads the
  // settings when one arrives.
  if (rec == nullptr) return;
  bool hasRigidbody = false;
  const b2BodyType type = ResolveType(*rec->object, hasRigidbody);
  rec->hasRigidbody = hasRigidbody;
  // Once moved in, the record is no longer loose, so the branch for Box2D bodies below sets the
  // dynamic type.
  if (rec->Loose() && type == b2_dynamicBody) MoveIn(*rec);  // Box2D makes it dynamic
  if (rec->Loose()) {
    rec->motion.SetType(type);
    ApplyRigidbody(rec->motion, *rec->object);
    rec->motion.SetAwake(true);
  } else {
    rec->body->SetType(type);
    ApplyRigidbody(*rec->body, *rec->object);
    rec->body->SetAwake(true);
    for (ColliderProxy* p : rec->proxies) {
      // MakeFixture notes the layer only if the body is dynamic at that moment, so fixtures that
      // become dynamic through SetType are noted here.
      if (type == b2_dynamicBody && !p->collider->IsTrigger()) NoteDynamicSolid(rec->layer);
    }
  }
  Place(*rec);
}

void Physics2D::RigidbodyChanged(Rigidbody2D& rb) {
  if (BodyRecord* rec = rb.Object().physicsBody_) rec->rigidbodyKnown = false;
}

// --- following the transforms -------------------------------------------------------------

void Physics2D::MarkDirty(GameObject& object) {
  object.physicsDirty_ = true;
  // The slot lets ForgetDirty find the entry without a search. The object must not be marked
  // already, as a second entry would overwrite the slot of the first.
  object.dirtySlot_ = impl_->dirty.size();
  impl_->dirty.push_back(&object);
}

void Physics2D::ForgetDirty(GameObject& object) {
  auto& list = impl_->dirty;
  object.physicsDirty_ = false;
  // Blanked rather than erased, so the slots of the other objects stay valid.
  list[object.dirtySlot_] = nullptr;
  // A scene that never steps still keeps the list short.
  if (++impl_->dirtyHoles > 64 && impl_->dirtyHoles * 2 > list.size()) {
    // Compacts once there are more than 64 holes and they fill over half the list: 65 holes
    // trigger it in a list of 129 entries, but not in one of 130.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    // The remaining entries have shifted, so their stored slots must be renumbered.
    for (size_t i = 0; i < list.size(); ++i) list[i]->dirtySlot_ = i;
    impl_->dirtyHoles = 0;
  }
}

void Physics2D::SyncBody(BodyRecord& rec) {
  const Transform& t = rec.object->GetTransform();
  const Vec2 pos = t.Position().XY();
  const float rot = t.Rotation();
  // Compares with the last synced placement, so a body whose object has not moved is neither
  // shifted nor woken.
  if (pos != rec.position || rot != rec.rotation) {
    // Taken before the record's position is overwritten.
    const Vec2 moved = pos - rec.position;
    rec.position = pos;
    rec.rotation = rot;
    if (rec.Loose()) {
      rec.motion.SetTransform(b2Vec2(pos.x, pos.y), rot * Deg_To_Rad);
      rec.motion.SetAwake(true);
      MoveLeaves(rec, moved);
      impl_->MarkNewContacts();
    } else {
      rec.body->SetTransform(b2Vec2(pos.x, pos.y), rot * Deg_To_Rad);
      rec.body->SetAwake(true);
      impl_->newContactsMarked = true;
      MoveMirrors(rec);
    }
  }
  const Vec3 scale = t.LossyScale();
  const int layer = rec.object->Layer();
  // Scale and layer are baked into fixtures and leaves, so each proxy is rebuilt. Both are stored
  // first because the Make functions read them from the record, while the Drop functions use the
  // layer saved on the proxy.
  if (scale != rec.scale || layer != rec.layer) {
    rec.scale = scale;
    rec.layer = layer;
    for (ColliderProxy* p : rec.proxies) {
      p->stamp = impl_->nextStamp++;
      if (p->fixture != nullptr) {
        DropFixture(*p);
        MakeFixture(*p);
      } else {
        DropLeaf(*p);
        MakeLeaf(*p);
      }
    }
    if (rec.Loose()) impl_->MarkNewContacts();
    Place(rec);  // the layers it can touch may have changed
  }
}

void Physics2D::SyncTransforms() {
  // The pass below visits every body, so the queue has served its purpose; entries left null by
  // ForgetDirty are skipped.
  for (GameObject*& o : impl_->dirty) {
    if (o != nullptr) o->physicsDirty_ = false;
  }
  impl_->dirty.clear();
  impl_->dirtyHoles = 0;
  for (auto& rec : impl_->bodies) SyncBody(*rec);
  impl_->syncedEpoch = scene_->TransformEpoch();
}

void Physics2D::SyncPending() {
  if (!shortcuts_.dirtySync) {
    SyncTransforms();
    return;
  }
  auto& list = impl_->dirty;
  if (!list.empty()) {
    // The bodies under every moved object, synced in body-list order as a full sync would.
    auto& recs = impl_->scratch;
    recs.clear();
    auto& stack = impl_->walk;
    for (GameObject* o : list) {
      if (o == nullptr) continue;
      // Cleared so that the next change to the object queues it again.
      o->physicsDirty_ = false;
      stack.push_back(o);
      // Walks the whole subtree, because moving a parent also moves the bodies of its descendants.
      while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g->physicsBody_ != nullptr) recs.push_back(g->physicsBody_);
        for (auto& child : g->children_) stack.push_back(child.get());
      }
    }
    list.clear();
    impl_->dirtyHoles = 0;
    std::sort(recs.begin(), recs.end(),
              [](const BodyRecord* a, const BodyRecord* b) { return a->seq < b->seq; });
    // A marked parent with a marked child collects the child's record twice. Sorting by seq puts
    // the copies side by side for unique: 4, 7, 4 becomes 4, 4, 7 and then 4, 7.
    recs.erase(std::unique(recs.begin(), recs.end()), recs.end());
    for (BodyRecord* rec : recs) SyncBody(*rec);
  }
  impl_->syncedEpoch = scene_->TransformEpoch();
}

}  // namespace bw::engine
