// The physics step: velocities in, simulation, placements out, then trigger enter/exit.
#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/QuietClock.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentAccess.h"
#include "engine/scene/Scene.h"

namespace bw::engine {

namespace {

/// The object's first rigid body (what GetComponent<Rigidbody2D>() finds), cached until a
/// rigid body is attached, asked to go or destroyed.
Rigidbody2D* RigidbodyOf(BodyRecord& rec) {
  // A missing rigid body is cached too: rigidbodyKnown tells "none found" from "not looked up
  // yet".
  if (!rec.rigidbodyKnown || (rec.rigidbody != nullptr && rec.rigidbody->IsDestroying())) {
    rec.rigidbody = rec.object->GetComponent<Rigidbody2D>();
    rec.rigidbodyKnown = true;
  }
  return rec.rigidbody;
}

}  // namespace

void Physics2D::Step(float dt) {
  // This also protects the division by dt for move targets.
  if (dt <= 0.0f) return;
  SyncPending();
  PlaceAllIfNeeded();
  // Bodies take their velocities from the rigid body components.
  for (auto& recPtr : impl_->bodies) {
    BodyRecord& rec = *recPtr;
    const b2BodyType type = rec.Type();
    if (type == b2_staticBody) continue;
    Rigidbody2D* rb = RigidbodyOf(rec);
    // Without an enabled rigid body the velocity is set to zero, so the body stops instead of
    // drifting on with its last one.
    b2Vec2 v(0.0f, 0.0f);
    float w = 0.0f;
    const bool live = rb != nullptr && rb->IsActiveAndEnabled();
    if (live) {
      Vec2 velocity = rb->velocity_;
      // A move target overrides the set velocity with the one that covers the gap in a single
      // step: from x 1 to 1.5 with a dt of 0.02 gives 25 units per second.
      if (rb->hasMoveTarget_) velocity = (rb->moveTarget_ - rec.position) / dt;
      v.Set(velocity.x, velocity.y);
      w = rb->angularVelocity_ * Deg_To_Rad;
    }
    // A dynamic body is woken even at zero velocity, so that gravity can act on it; a kinematic
    // one at rest may sleep.
    const bool wake = live && (v.x != 0.0f || v.y != 0.0f || type == b2_dynamicBody);
    if (rec.Loose()) {
      rec.motion.SetLinearVelocity(v);
      rec.motion.SetAngularVelocity(w);
      if (wake) rec.motion.SetAwake(true);
    } else {
      rec.body->SetLinearVelocity(v);
      rec.body->SetAngularVelocity(w);
      if (wake) rec.body->SetAwake(true);
    }
  }
  {
    const QuietClockScope quiet;  // Box2D's step timers feed a profile nobody reads
    // Eight velocity and three position iterations for the solver. Loose bodies are outside this
    // world and move further down.
    impl_->world.Step(dt, 8, 3);
  }
  // The step has used up Box2D's flag, so the next MarkNewContacts must set it again.
  impl_->newContactsMarked = false;
  for (auto& recPtr : impl_->bodies) {
    // The per-layer world trees must follow the moved fixtures before UpdateTriggers searches
    // them.
    if (!recPtr->Loose() && recPtr->body->GetType() != b2_staticBody) MoveMirrors(*recPtr);
  }
  // Loose bodies move as Box2D would have moved them.
  for (auto& recPtr : impl_->bodies) {
    BodyRecord& rec = *recPtr;
    if (!rec.Loose()) continue;
    // Kept from before the step because MoveLeaves takes the displacement.
    const b2Vec2 before = rec.motion.xf.p;
    if (rec.motion.Step(dt)) {
      const b2Vec2 after = rec.motion.xf.p;
      MoveLeaves(rec, {after.x - before.x, after.y - before.y});
    }
  }
  // Moving bodies write their placement back to their objects.
  for (auto& recPtr : impl_->bodies) {
    BodyRecord& rec = *recPtr;
    if (rec.Type() == b2_staticBody) continue;
    Rigidbody2D* rb = RigidbodyOf(rec);
    if (rb == nullptr || !rb->IsActiveAndEnabled()) continue;
    const b2Vec2 p = rec.Loose() ? rec.motion.xf.p : rec.body->GetPosition();
    const float angle = rec.Loose() ? rec.motion.angle : rec.body->GetAngle();
    Transform& t = rec.object->GetTransform();
    // Physics works in the plane only, so the object keeps its depth.
    const float z = t.Position().z;
    t.SetPosition({p.x, p.y, z});
    if (!rb->freezeRotation_) t.SetRotation(angle * Rad_To_Deg);
    // Read back from the transform, so the record matches what the object now reports; the next
    // move target is measured from it.
    rec.position = t.Position().XY();
    rec.rotation = t.Rotation();
    if (rb->hasMoveTarget_) {
      // A target lasts one step. The velocity derived from it is not written back, so velocity_
      // keeps what the caller set.
      rb->hasMoveTarget_ = false;
    } else if (rec.Type() == b2_dynamicBody) {
      // Dynamic bodies are never loose, so body is not null here. The simulated velocity, with
      // gravity and collisions in it, becomes the input of the next step.
      const b2Vec2 v = rec.body->GetLinearVelocity();
      rb->velocity_ = {v.x, v.y};
      rb->angularVelocity_ = rec.body->GetAngularVelocity() * Rad_To_Deg;
    }
  }
  SyncPending();  // children of moved bodies follow
  UpdateTriggers();
}

// Appends to impl_->now each pair this trigger overlaps, using boxes to find candidates and exact
// shapes to decide.
void Physics2D::FindTriggerPairs(BodyRecord& rec, ColliderProxy& p) {
  const uint64_t selfId = p.collider->CreationOrder();
  const b2Shape& selfShape = *p.Shape();
  const b2Transform& selfXf = rec.Xf();
  const LayerMask touches = matrix_[rec.layer];
  auto consider = [&](ColliderProxy* q) {
    if (q->body == &rec) return;
    if (!LayersCollide(rec.layer, q->body->layer)) return;
    const uint64_t otherId = q->collider->CreationOrder();
    // Two triggers would find each other twice. With ids 3 and 7, the search from 3 records the
    // pair and the search from 7 skips it.
    if (q->collider->IsTrigger() && otherId < selfId) return;  // found from its side
    // At least one side needs a rigid body on its object or a parent.
    if (!rec.hasRigidbody && !q->body->hasRigidbody) return;
    if (!b2TestOverlap(&selfShape, 0, q->Shape(), 0, selfXf, q->body->Xf())) return;
    // The smaller id goes first, as TriggerPairSet requires.
    if (selfId < otherId) {
      impl_->now.push_back({selfId, otherId, p.collider, q->collider});
    } else {
      impl_->now.push_back({otherId, selfId, q->collider, p.collider});
    }
  };
  // A loose collider has no fixture, so its own stored box is used.
  const b2AABB box = p.fixture != nullptr ? p.fixture->GetAABB(0) : p.box;
  const LayerMask world = touches & impl_->WorldLayers();
  const LayerMask loose = touches & impl_->LooseLayers();
  for (int layer = 0; layer < Layer_Count; ++layer) {
    if ((world & LayerBit(layer)) != 0) QueryTree(impl_->worldTrees[layer], box, consider);
    if ((loose & LayerBit(layer)) != 0) QueryTree(impl_->looseTrees[layer], box, consider);
  }
}

void Physics2D::UpdateTriggers() {
  auto& now = impl_->now;
  now.clear();
  for (auto& rec : impl_->bodies) {
    for (ColliderProxy* p : rec->proxies) {
      // Only triggers search; a solid collider enters a pair as the other side.
      if (p->collider->IsTrigger()) FindTriggerPairs(*rec, *p);
    }
  }
  // Only the contacts that began or ended are sorted: callbacks run in the pairs' order.
  TriggerPairSet& contacts = impl_->contacts;
  // Incremented before use, so the stamp is never 0, the value of unused slots.
  const uint64_t stamp = ++impl_->triggerStamp;
  auto& entered = impl_->entered;
  auto& exited = impl_->exited;
  entered.clear();
  exited.clear();
  // Find probes until it meets the pair or an empty slot, so the room must exist beforehand.
  contacts.Reserve(now.size());
  for (const TriggerPair& pair : now) {
    if (contacts.Find(pair.a, pair.b, stamp) == TriggerPairSet::Mark::Began) {
      entered.push_back(pair);
    }
  }
  // Ended pairs carry ids only, since their colliders may be gone; the weak references in known
  // resolve them.
  contacts.Sweep(stamp, [&](uint64_t a, uint64_t b) { exited.push_back({a, b}); });
  std::sort(entered.begin(), entered.end());
  std::sort(exited.begin(), exited.end());
  auto& known = impl_->known;
  for (const auto& pair : entered) {
    // Counts the contacts of each collider, so one in three pairs stays known until the third
    // ends. All entries are made before the first callback can destroy anything.
    ++known.try_emplace(pair.a, KnownCollider{Ref<Collider2D>(pair.ca)}).first->second.pairs;
    ++known.try_emplace(pair.b, KnownCollider{Ref<Collider2D>(pair.cb)}).first->second.pairs;
  }
  auto lookup = [&](uint64_t id) {
    auto it = known.find(id);
    return it == known.end() ? Ref<Collider2D>() : it->second.ref;
  };
  // A collider in no contact any more is forgotten.
  auto release = [&](const TriggerPair& pair) {
    for (uint64_t id : {pair.a, pair.b}) {
      auto it = known.find(id);
      if (it != known.end() && --it->second.pairs == 0) known.erase(it);
    }
  };
  // Callbacks may hide, move or destroy anything: every delivery re-checks both sides.
  auto live = [](const Ref<Collider2D>& a, const Ref<Collider2D>& b) {
    return a && b && a->InWorld() && b->InWorld();
  };
  for (auto& pair : entered) {
    Ref<Collider2D> a = lookup(pair.a), b = lookup(pair.b);
    if (!live(a, b)) {
      // Hidden or switched off by an earlier callback of this step: the contact never began.
      contacts.Erase(pair.a, pair.b);
      release(pair);
      continue;
    }
    Deliver(a, b, true);
    // The first delivery may have hidden or destroyed either side.
    if (live(a, b)) Deliver(b, a, true);
  }
  for (auto& pair : exited) {
    Ref<Collider2D> a = lookup(pair.a), b = lookup(pair.b);
    // No InWorld check here: leaving the world is itself a way for a contact to end, and Deliver
    // skips destroyed colliders.
    Deliver(a, b, false);
    Deliver(b, a, false);
    release(pair);
  }
}

// Tells the components of the collider's object and, if it sits elsewhere, those of its rigid
// body's object.
void Physics2D::Deliver(const Ref<Collider2D>& to, const Ref<Collider2D>& other, bool enter) {
  Collider2D* self = to.Get();
  if (self == nullptr || other.Get() == nullptr) return;
  GameObject* targets[2] = {&self->Object(), nullptr};
  if (Rigidbody2D* rb = self->AttachedRigidbody(); rb != nullptr && &rb->Object() != targets[0]) {
    targets[1] = &rb->Object();
  }
  for (GameObject* obj : targets) {
    if (obj == nullptr || !obj->ActiveInHierarchy() || obj->IsDestroying()) continue;
    // Callbacks may add or remove components, so the loop runs over a copy of weak references and
    // resolves each one just before its call.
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

}  // namespace bw::engine
