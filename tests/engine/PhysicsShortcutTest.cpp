// The physics shortcuts (dirty sync, loose trigger bodies, layer-filtered queries) against the
// plain paths: random busy scenes must give the same placements, trigger callbacks and query
// results, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"

using namespace bw::engine;

namespace {

constexpr int Floor_Layer = 3;
constexpr int Body_Layer = 4;
constexpr int Target_Layer = 5;
// Stir swaps objects between this layer and Other_Layer, so what they may touch changes in the
// middle of a run.
constexpr int Bolt_Layer = 6;
constexpr int Other_Layer = 7;

/// A running hash of everything that must not depend on the shortcuts.
struct Trace {
  uint64_t hash = 1469598103934665603ull;
  int events = 0, hits = 0, overlaps = 0;
  void Add(const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    // Xor comes before the multiply and the result feeds the next byte, so the same values in
    // another order give another hash.
    for (size_t i = 0; i < n; ++i) hash = (hash ^ b[i]) * 1099511628211ull;
  }
  // Hashes the raw bytes of the value, which makes the comparison exact to the bit: 0.0 and -0.0
  // count as different. Pass only types without padding, since padding bytes could differ between
  // equal values.
  template <class T>
  void Add(const T& v) {
    Add(&v, sizeof v);
  }
};

class EventLog : public Component {
 public:
  explicit EventLog(Trace* trace) : trace_(trace) {}

 protected:
  void OnTriggerEnter(Collider2D& other) override { Record(other, 1); }
  void OnTriggerExit(Collider2D& other) override { Record(other, 2); }

 private:
  void Record(Collider2D& other, int kind) {
    ++trace_->events;
    // Creation orders identify the two sides because pointers would differ from one scene to the
    // next. The receiver goes in first, so A hearing of B differs from B hearing of A.
    trace_->Add(CreationOrder());
    trace_->Add(other.CreationOrder());
    trace_->Add(kind);
  }
  Trace* trace_;
};

/// Stirs the scene every fixed step at random, queries it, and hashes what it sees.
class Stirrer : public Component {
 public:
  Stirrer(Trace* trace, std::vector<GameObject*> objects)
      : trace_(trace), objects_(std::move(objects)) {}

 protected:
  // Hashes the state the physics has produced so far, then makes six random changes and four
  // queries. The picks come from the scene's seeded random source, so two runs with one seed
  // follow the same script, and a difference in the simulation shows up in the hash.
  void FixedUpdate(float) override {
    IRandom& r = GetScene().Random();
    for (GameObject* o : objects_) {
      const Vec3 p = o->GetTransform().Position();
      const float rot = o->GetTransform().Rotation();
      trace_->Add(p);
      trace_->Add(rot);
      // Hit boxes and the post have no body of their own, so only their placement is hashed.
      if (auto* rb = o->GetComponent<Rigidbody2D>()) trace_->Add(rb->Velocity());
    }
    // The upper bound of the integer Range is exclusive; otherwise the index could run one past
    // the end of the list.
    for (int i = 0; i < 6; ++i)
      Stir(*objects_[static_cast<size_t>(r.Range(0, static_cast<int>(objects_.size())))], r);
    for (int i = 0; i < 4; ++i) Query(r);
  }

 private:
  // Makes one random change of a kind that the shortcuts have to notice: placement, layer, scale,
  // activity, trigger flag, body type or motion. Cases that need a body do nothing on objects
  // without one, but the pick is still used up.
  void Stir(GameObject& o, IRandom& r) {
    auto* rb = o.GetComponent<Rigidbody2D>();
    switch (r.Range(0, 12)) {
      case 0:
        o.GetTransform().SetPosition({r.Range(-6.0f, 6.0f), r.Range(-2.0f, 3.0f), 0.0f});
        break;
      case 1:
        // Only bolts and switchers change layer; walkers, hit boxes and the post are given the
        // layer they already have.
        o.SetLayer(o.Layer() == Bolt_Layer ? Other_Layer
                                           : (o.Layer() == Other_Layer ? Bolt_Layer : o.Layer()));
        break;
      case 2: {
        Vec3 s = o.GetTransform().LocalScale();
        // Mirrors the object along x, which changes the collider's geometry without moving the
        // object.
        o.GetTransform().SetLocalScale({-s.x, s.y, s.z});
        break;
      }
      case 3:
        // Inactive objects stay in the list, so a later pick can bring them back.
        o.SetActive(!o.ActiveSelf());
        break;
      case 4:
        // Applies to walkers and hit boxes too, so a walker's solid box can become a trigger and
        // its hit box can become solid.
        if (auto* c = o.GetComponent<Collider2D>()) c->SetIsTrigger(!c->IsTrigger());
        break;
      case 5:
        // Restricted to switchers, so walkers stay dynamic and bolts stay kinematic.
        if (rb != nullptr && o.Name() == "Switcher") {
          rb->SetBodyType(rb->GetBodyType() == BodyType::Dynamic ? BodyType::Kinematic
                                                                 : BodyType::Dynamic);
        }
        break;
      case 6:
        if (rb != nullptr)
          rb->MovePosition(o.GetTransform().Position().XY() + Vec2{r.Range(-0.3f, 0.3f), 0.0f});
        break;
      case 7:
        if (rb != nullptr) rb->SetAngularVelocity(r.Range(-200.0f, 200.0f));
        break;
      case 8:
        if (rb != nullptr) rb->SetVelocity({0.0f, 0.0f});  // rests, and may fall asleep
        break;
      case 9:
        o.GetTransform().SetRotation(r.Range(-90.0f, 90.0f));
        break;
      // Picks 10 and 11 both land here, so a new sideways speed is twice as likely as each other
      // change. The vertical speed is kept so that a fall carries on.
      default:
        if (rb != nullptr) rb->SetVelocity({r.Range(-4.0f, 4.0f), rb->Velocity().y});
        break;
    }
  }
  // Runs one random query and hashes the answer. The masks range from all layers to the floor
  // alone, so the layer filter is tried both where it keeps everything and where it skips most of
  // the scene.
  void Query(IRandom& r) {
    Physics2D& physics = GetScene().Physics();
    const Vec2 at{r.Range(-7.0f, 7.0f), r.Range(-3.0f, 3.0f)};
    const LayerMask masks[] = {All_Layers, LayerBit(Floor_Layer),
                               LayerBit(Target_Layer) | LayerBit(Bolt_Layer),
                               LayerBit(Body_Layer) | LayerBit(Other_Layer)};
    const LayerMask mask = masks[r.Range(0, 4)];
    const bool triggers = r.Range(0, 2) == 0;
    switch (r.Range(0, 4)) {
      case 0: {
        // The y range leans downward, so many rays head for the ground pieces.
        const Vec2 dir{r.Range(-1.0f, 1.0f), r.Range(-1.0f, 0.2f)};
        if (auto hit = physics.Raycast(at, dir, r.Range(0.2f, 9.0f), mask, triggers)) {
          ++trace_->hits;
          trace_->Add(hit->collider->CreationOrder());
          trace_->Add(hit->point);
          trace_->Add(hit->normal);
          // Point, normal and fraction are hashed as well as the collider, so finding the right
          // object with a slightly different result still fails.
          trace_->Add(hit->fraction);
        }
        break;
      }
      case 1:
        Record(physics.OverlapCircle(at, r.Range(0.1f, 2.0f), mask, triggers));
        break;
      case 2:
        Record(physics.OverlapBox(at, {r.Range(0.1f, 3.0f), r.Range(0.1f, 3.0f)},
                                  r.Range(0.0f, 90.0f), mask, triggers));
        break;
      default:
        // OverlapPoint gives one collider or null, and a miss adds nothing to the hash.
        if (Collider2D* c = physics.OverlapPoint(at, mask, triggers)) Record({c});
        break;
    }
  }
  void Record(const std::vector<Collider2D*>& found) {
    trace_->overlaps += static_cast<int>(found.size());
    for (Collider2D* c : found) trace_->Add(c->CreationOrder());
    // The size is hashed even for an empty list, and the elements before it in the order returned,
    // so a shortcut must also keep the order of the results.
    trace_->Add(found.size());
  }

  Trace* trace_;
  std::vector<GameObject*> objects_;
};

/// `solidsMeet`: the moving solid bodies (the switchers) also touch the walkers.
Trace RunScene(uint64_t seed, PhysicsShortcuts shortcuts, bool solidsMeet) {
  SceneOptions options;
  options.randomSeed = seed;
  Scene scene("shortcuts", options);
  Physics2D& physics = scene.Physics();
  physics.SetShortcuts(shortcuts);
  // Starts from no collisions at all, so the pairs switched on below are the complete list.
  // Walkers, for example, pass through each other.
  for (int a = 0; a < Layer_Count; ++a)
    for (int b = 0; b < Layer_Count; ++b) physics.SetLayerCollision(a, b, false);
  physics.SetLayerCollision(Body_Layer, Floor_Layer, true);
  physics.SetLayerCollision(Target_Layer, Bolt_Layer, true);
  physics.SetLayerCollision(Other_Layer, Target_Layer, true);
  physics.SetLayerCollision(Other_Layer, Body_Layer, solidsMeet);
  physics.SetLayerCollision(Bolt_Layer, Bolt_Layer, true);
  Trace trace;
  IRandom& r = scene.Random();
  std::vector<GameObject*> objects;
  // Ground has no Rigidbody2D, which makes it static. It is also left out of the stirred objects,
  // so it stays put.
  auto ground = [&](Vec2 center, Vec2 size) {
    GameObject& g = scene.CreateObject("Ground");
    g.SetLayer(Floor_Layer);
    g.GetTransform().SetPosition(center);
    g.AddComponent<BoxCollider2D>(size);
  };
  ground({0.0f, -3.5f}, {20.0f, 1.0f});
  ground({-3.0f, -1.0f}, {3.0f, 0.3f});
  ground({3.5f, 0.0f}, {2.5f, 0.3f});
  for (int i = 0; i < 14; ++i) {  // walkers with a trigger hit box on a child
    GameObject& e = scene.CreateObject("Walker");
    e.SetLayer(Body_Layer);
    e.GetTransform().SetPosition({r.Range(-6.0f, 6.0f), r.Range(-2.0f, 2.0f), 0.0f});
    // Every third walker may rotate, so tilted boxes and tilted child hit boxes are covered too.
    e.AddComponent<Rigidbody2D>(BodyType::Dynamic).SetFreezeRotation(i % 3 != 0);
    // Half the height as offset puts the bottom of the box at the object's origin.
    e.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.6f}).SetOffset({0.0f, 0.3f});
    e.AddComponent<EventLog>(&trace);
    // The hit box is a child without a body of its own, so it has to follow the walker's movement.
    GameObject& hit = scene.CreateObject("HitBox", &e);
    hit.SetLayer(Target_Layer);
    hit.AddComponent<BoxCollider2D>(Vec2{0.6f, 0.8f}).SetIsTrigger(true);
    hit.AddComponent<EventLog>(&trace);
    objects.push_back(&e);
    objects.push_back(&hit);
  }
  for (int i = 0; i < 24; ++i) {  // flying triggers: circles, capsules, boxes
    GameObject& s = scene.CreateObject("Bolt");
    // Bolts 0, 5, 10, 15 and 20 start on the other layer, which does not meet Bolt_Layer.
    s.SetLayer(i % 5 == 0 ? Other_Layer : Bolt_Layer);
    s.GetTransform().SetPosition({r.Range(-7.0f, 7.0f), r.Range(-2.5f, 3.0f), 0.0f});
    s.AddComponent<Rigidbody2D>(BodyType::Kinematic)
        .SetVelocity({r.Range(-3.0f, 3.0f), r.Range(-1.0f, 1.0f)});
    if (i % 3 == 0) {
      s.AddComponent<CircleCollider2D>(0.25f).SetIsTrigger(true);
    } else if (i % 3 == 1) {
      s.AddComponent<CapsuleCollider2D>(Vec2{0.3f, 0.8f}, CapsuleCollider2D::Direction::Vertical)
          .SetIsTrigger(true);
    } else {
      s.AddComponent<BoxCollider2D>(Vec2{0.4f, 0.3f}).SetIsTrigger(true);
    }
    s.AddComponent<EventLog>(&trace);
    objects.push_back(&s);
  }
  for (int i = 0; i < 4; ++i) {  // bodies that change kind: dynamic or kinematic, solid or trigger
    GameObject& w = scene.CreateObject("Switcher");
    w.SetLayer(Other_Layer);
    w.GetTransform().SetPosition({r.Range(-5.0f, 5.0f), 1.0f, 0.0f});
    // The two tests on i give each combination once: 0 is a kinematic trigger, 1 a dynamic
    // trigger, 2 a kinematic solid and 3 a dynamic solid.
    w.AddComponent<Rigidbody2D>(i % 2 == 0 ? BodyType::Kinematic : BodyType::Dynamic);
    w.AddComponent<CircleCollider2D>(0.3f).SetIsTrigger(i < 2);
    w.AddComponent<EventLog>(&trace);
    objects.push_back(&w);
  }
  GameObject& post = scene.CreateObject("Post");  // a static trigger without a body
  post.SetLayer(Target_Layer);
  post.AddComponent<BoxCollider2D>(Vec2{0.5f, 3.0f}).SetIsTrigger(true);
  post.AddComponent<EventLog>(&trace);
  objects.push_back(&post);
  // The Stirrer takes its own copy of the list, so objects must be complete here.
  scene.CreateObject("Stirrer").AddComponent<Stirrer>(&trace, objects);
  // Every seventh frame is 0.05 s, more than two steps of 0.02 s, so frames with several steps and
  // a leftover are covered as well.
  for (int frame = 0; frame < 300; ++frame) scene.Tick(frame % 7 == 0 ? 0.05f : 0.02f);
  return trace;
}

PhysicsShortcuts Plain() { return {false, false, false}; }

// Runs each seed once on the plain paths and compares every combination with that one result. With
// five combinations this builds 6 * (1 + 5) = 36 scenes.
void ExpectSameAsPlain(bool solidsMeet, const std::vector<PhysicsShortcuts>& combos) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    const Trace plain = RunScene(seed, Plain(), solidsMeet);
    // The scene is busy enough to mean something.
    EXPECT_GT(plain.events, 50) << seed;
    // Without these floors, two scenes in which nothing happens would match and prove nothing.
    EXPECT_GT(plain.hits, 50) << seed;
    EXPECT_GT(plain.overlaps, 50) << seed;
    for (const PhysicsShortcuts& s : combos) {
      const Trace fast = RunScene(seed, s, solidsMeet);
      EXPECT_EQ(fast.hash, plain.hash) << "seed " << seed << " dirty " << s.dirtySync << " loose "
                                       << s.looseTriggers << " filtered " << s.filteredQueries;
      // The hash already covers the events; the count helps to tell a missing callback from a
      // small numeric drift.
      EXPECT_EQ(fast.events, plain.events);
    }
  }
}

}  // namespace

// Dynamic bodies standing on static ground, as in the battle: every shortcut is exact.
TEST(PhysicsShortcuts, EveryCombinationMatchesThePlainPathsOnStaticGround) {
  ExpectSameAsPlain(false, {{true, true, true},
                            {true, false, false},
                            {false, true, false},
                            {false, false, true},
                            {true, true, false}});
}

// Moving solid bodies touching dynamic ones: Box2D solves contacts that begin in the same
// step in the order its broad-phase tree yields them, and that tree no longer holds the loose
// triggers, so only the other shortcuts promise the same bits here.
TEST(PhysicsShortcuts, SyncAndQueryShortcutsMatchThePlainPathsWhenSolidsMeet) {
  ExpectSameAsPlain(true, {{true, false, true}, {true, false, false}, {false, false, true}});
}

TEST(PhysicsShortcuts, SwitchingMidSceneKeepsTheSameCourse) {
  // Bodies move between Box2D and the loose trees when the switch flips.
  SceneOptions options;
  Scene a("a", options), b("b", options);
  for (Scene* s : {&a, &b}) {
    s->Physics().SetGravity({0.0f, 0.0f});
    GameObject& bolt = s->CreateObject("Bolt");
    // Speeds that are not round numbers make a different order of rounding visible in the low
    // bits.
    bolt.AddComponent<Rigidbody2D>(BodyType::Kinematic).SetVelocity({1.37f, -0.71f});
    bolt.GetComponent<Rigidbody2D>()->SetAngularVelocity(33.0f);
    bolt.AddComponent<CircleCollider2D>(0.2f).SetIsTrigger(true);
  }
  for (int i = 0; i < 120; ++i) {
    // Flips before ticks 0, 10, 20 and so on to 110, twelve times in all, while scene a keeps its
    // setting throughout.
    if (i % 10 == 0) {
      PhysicsShortcuts s = b.Physics().Shortcuts();
      s.looseTriggers = !s.looseTriggers;
      b.Physics().SetShortcuts(s);
    }
    a.Tick(0.02f);
    b.Tick(0.02f);
    const Vec3 pa = a.Root(0).GetTransform().Position(), pb = b.Root(0).GetTransform().Position();
    // Compares bits rather than values within a tolerance, and stops at the first tick that
    // differs so that the message names it.
    ASSERT_EQ(std::memcmp(&pa, &pb, sizeof pa), 0) << i;
    ASSERT_EQ(a.Root(0).GetTransform().Rotation(), b.Root(0).GetTransform().Rotation()) << i;
  }
}

TEST(PhysicsShortcuts, ASolidBodyOutsideBox2DComesBackWhenADynamicBodyCanTouchIt) {
  // A moving solid platform that nothing dynamic can touch yet lives outside Box2D; a falling
  // box on a layer that touches it arrives later and must land on it as it would in Box2D.
  auto run = [](PhysicsShortcuts shortcuts) {
    SceneOptions options;
    Scene scene("platform", options);
    Physics2D& physics = scene.Physics();
    physics.SetShortcuts(shortcuts);
    for (int a = 0; a < Layer_Count; ++a)
      for (int b = 0; b < Layer_Count; ++b) physics.SetLayerCollision(a, b, false);
    // This is the only pair switched on, so the platform has nothing to collide with until the box
    // arrives.
    physics.SetLayerCollision(Body_Layer, Floor_Layer, true);
    GameObject& platform = scene.CreateObject("Platform");
    platform.SetLayer(Floor_Layer);
    platform.AddComponent<Rigidbody2D>(BodyType::Kinematic).SetVelocity({0.3f, 0.0f});
    platform.AddComponent<BoxCollider2D>(Vec2{4.0f, 0.5f});
    // Ten ticks let the platform settle on its path before the box exists; it drifts only 0.06 in
    // that time.
    for (int i = 0; i < 10; ++i) scene.Tick(0.02f);
    // Queries that leave triggers out still see it.
    EXPECT_NE(physics.Raycast({0.5f, 2.0f}, {0.0f, -1.0f}, 5.0f, LayerBit(Floor_Layer), false),
              std::nullopt);
    GameObject& box = scene.CreateObject("Box");
    box.SetLayer(Body_Layer);
    // The box's lower edge starts at 1.25, a full unit above the platform's top, so it has to fall
    // before it can touch.
    box.GetTransform().SetPosition({0.5f, 1.5f, 0.0f});
    box.AddComponent<Rigidbody2D>(BodyType::Dynamic).SetFreezeRotation(true);
    box.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    for (int i = 0; i < 100; ++i) scene.Tick(0.02f);
    return box.GetTransform().Position();
  };
  const Vec3 fast = run({});
  const Vec3 plain = run(Plain());
  // The box is 0.5 high, so its centre should rest near 0.25 + 0.25 = 0.5.
  EXPECT_GT(fast.y, 0.4f);  // resting on the platform's top at 0.25
  EXPECT_LT(fast.y, 0.6f);
  EXPECT_EQ(std::memcmp(&fast, &plain, sizeof fast), 0) << fast.x << " " << plain.x;
}
