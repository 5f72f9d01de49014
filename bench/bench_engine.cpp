// One fixed step of a battle-like scene with moving trigger bodies, beside a baseline of the
// same number of plain transform updates without physics.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"

using namespace bw::engine;

namespace {

// Fills a scene with enemies and triggers at random places and times Scene::Tick over it. Both
// benchmarks go through RunSteps and MakeBattle; the physics flag decides whether an object gets a
// kinematic body, a collider and a Bouncer, or just a PlainMover. Speeds are drawn from the same
// range and turned back past x = ±8 either way, so the gap between the two timings is the price of
// the physics.
constexpr int Magic_Layer = 8;
constexpr int Enemy_Layer = 9;

// Moves its object by a velocity in FixedUpdate, bouncing inside the field (no physics).
class PlainMover : public Component {
 public:
  Vec2 velocity{1.5f, 0.0f};

 protected:
  void FixedUpdate(float dt) override {
    Vec3 p = GetTransform().Position();
    // The sign is set from the side, not flipped: at x = 8.03 a speed of 1.5 becomes -1.5 and
    // stays -1.5 if the next step still starts beyond 8. A plain flip could trap the object at the
    // edge.
    if (std::fabs(p.x) > 8.0f)
      velocity.x = p.x > 0 ? -std::fabs(velocity.x) : std::fabs(velocity.x);
    GetTransform().SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
  }
};

// Turns a kinematic body around at the field's edges.
class Bouncer : public Component {
 protected:
  void FixedUpdate(float) override {
    // Needs a Rigidbody2D on the same object, as the pointer is used unchecked; MakeBattle adds
    // the body before the Bouncer.
    auto* rb = GetComponent<Rigidbody2D>();
    const float x = GetTransform().Position().x;
    Vec2 v = rb->Velocity();
    if (std::fabs(x) > 8.0f) v.x = x > 0 ? -std::fabs(v.x) : std::fabs(v.x);
    rb->SetVelocity(v);
  }
  void OnTriggerEnter(Collider2D&) override { ++hits; }

 public:
  int hits = 0;
};

std::unique_ptr<Scene> MakeBattle(int enemies, int triggers, bool physics) {
  auto scene = std::make_unique<Scene>("bench");
  scene->Physics().SetGravity({0, 0});
  // With same-layer pairs off, only a trigger and an enemy can meet: up to 500 * 1000 pairs for
  // {500, 1000}, none for {0, 50}.
  scene->Physics().SetLayerCollision(Magic_Layer, Magic_Layer, false);
  scene->Physics().SetLayerCollision(Enemy_Layer, Enemy_Layer, false);
  IRandom& rnd = scene->Random();
  auto make = [&](int layer, bool trigger) {
    GameObject& o = scene->CreateObject(trigger ? "Skill" : "Enemy");
    o.SetLayer(layer);
    o.GetTransform().SetPosition({rnd.Range(-8.0f, 8.0f), rnd.Range(-3.0f, 1.0f), 0});
    const Vec2 v{rnd.Range(-3.0f, 3.0f), 0.0f};
    if (physics) {
      o.AddComponent<Rigidbody2D>(BodyType::Kinematic).SetVelocity(v);
      if (trigger) {
        o.AddComponent<CircleCollider2D>(0.3f).SetIsTrigger(true);
      } else {
        o.AddComponent<CapsuleCollider2D>(Vec2{0.6f, 1.2f}, CapsuleCollider2D::Direction::Vertical);
      }
      o.AddComponent<Bouncer>();
    } else {
      o.AddComponent<PlainMover>().velocity = v;
    }
  };
  for (int i = 0; i < enemies; ++i) make(Enemy_Layer, false);
  for (int i = 0; i < triggers; ++i) make(Magic_Layer, true);
  scene->Tick(0.02f);  // settle the first contacts
  return scene;
}

void RunSteps(benchmark::State& state, bool physics) {
  auto scene =
      MakeBattle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), physics);
  for (auto _ : state) scene->Tick(0.02f);  // exactly one fixed step per frame
  state.counters["objects"] = static_cast<double>(state.range(0) + state.range(1));
}

void BM_FixedStep_Physics(benchmark::State& state) { RunSteps(state, true); }
void BM_FixedStep_TransformBaseline(benchmark::State& state) { RunSteps(state, false); }

}  // namespace

BENCHMARK(BM_FixedStep_Physics)->Args({0, 50})->Args({500, 1000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedStep_TransformBaseline)
    ->Args({0, 50})
    ->Args({500, 1000})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
