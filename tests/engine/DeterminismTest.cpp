/*
 * Runs a small random physics scene twice from one seed and compares a hash of the final state,
 * then tests the random generator on its own. Movement, starting places and turns all draw from
 * the scene's one generator, so the order of the draws is part of the result. Triggers hide
 * objects and a coroutine shows them again, which brings callbacks and timed routines into the
 * comparison.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "engine/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"

using namespace bw::engine;

namespace {

// Wanders inside a box, turning at random; counts trigger hits.
class Wanderer : public Component {
 public:
  int hits = 0;

 protected:
  void FixedUpdate(float) override {
    auto* rb = GetComponent<Rigidbody2D>();
    Vec3 p = GetTransform().Position();
    Vec2 v = rb->Velocity();
    // Sets the sign instead of flipping it: at x = 8.1 a speed of 2 becomes -2 and stays -2 on the
    // next step if the body is still outside. Flipping would turn it back out.
    if (std::fabs(p.x) > 8.0f) v.x = p.x > 0 ? -std::fabs(v.x) : std::fabs(v.x);
    if (std::fabs(p.y) > 4.0f) v.y = p.y > 0 ? -std::fabs(v.y) : std::fabs(v.y);
    // The upper bound is excluded, so this is a 1 in 50 chance per fixed step.
    if (GetScene().Random().Range(0, 50) == 0) {
      v = {GetScene().Random().Range(-3.0f, 3.0f), GetScene().Random().Range(-3.0f, 3.0f)};
    }
    rb->SetVelocity(v);
  }
  void OnTriggerEnter(Collider2D&) override {
    ++hits;
    if (hits % 7 == 0) Object().SetActive(false);  // the spawner's routine shows it again
  }
};

// Takes the running hash and returns the new one, so calls can be chained. It works on raw bytes,
// so a difference in the last bit of a float changes the result.
uint64_t Fnv(uint64_t h, const void* data, size_t n) {
  const auto* b = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}

// Never ends by itself, and uses the scene by pointer, so the scene must outlive it. It runs on
// the spawner, which has no Wanderer to hide it.
Routine Respawn(Scene* scene) {
  for (;;) {
    co_await WaitSeconds(0.5f);
    for (size_t i = 0; i < scene->RootCount(); ++i) scene->Root(i).SetActive(true);
  }
}

uint64_t RunSeededBattle(uint64_t seed) {
  SceneOptions options;
  options.randomSeed = seed;
  Scene scene("battle", options);
  scene.Physics().SetGravity({0, 0});
  for (int i = 0; i < 40; ++i) {
    std::string name = "E";  // appended: GCC 12 warns wrongly (-Wrestrict) on "E" + std::string&&
    name += std::to_string(i);
    GameObject& o = scene.CreateObject(std::move(name));
    o.SetLayer(i % 2 == 0 ? 8 : 9);
    // Values in braces are evaluated left to right, so x is drawn before y on every compiler;
    // plain function arguments would not promise that.
    o.GetTransform().SetPosition(
        {scene.Random().Range(-8.0f, 8.0f), scene.Random().Range(-4.0f, 4.0f), 0});
    auto& rb = o.AddComponent<Rigidbody2D>(BodyType::Kinematic);
    rb.SetVelocity({scene.Random().Range(-2.0f, 2.0f), scene.Random().Range(-2.0f, 2.0f)});
    if (i % 2 == 0) {
      o.AddComponent<CircleCollider2D>(0.3f).SetIsTrigger(true);
    } else {
      o.AddComponent<BoxCollider2D>(Vec2{0.6f, 0.6f});
    }
    o.AddComponent<Wanderer>();
  }
  // Even objects are trigger circles on layer 8 and odd ones are boxes on layer 9, so circles now
  // meet only boxes.
  scene.Physics().SetLayerCollision(8, 8, false);
  GameObject& spawner = scene.CreateObject("Spawner");
  spawner.StartCoroutine(Respawn(&scene));
  for (int frame = 0; frame < 600; ++frame) scene.Tick(1.0f / 60.0f);
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    GameObject& o = scene.Root(i);
    Vec3 p = o.GetTransform().Position();
    h = Fnv(h, &p, sizeof p);
    bool active = o.ActiveSelf();
    h = Fnv(h, &active, sizeof active);
    if (auto* w = o.GetComponent<Wanderer>()) h = Fnv(h, &w->hits, sizeof w->hits);
  }
  return h;
}

}  // namespace

TEST(Determinism, SeededSceneGivesTheSameStateEveryRun) {
  const uint64_t first = RunSeededBattle(42);
  EXPECT_EQ(RunSeededBattle(42), first);
  // Guards against a seed that is ignored, which would make the equality above hold for nothing.
  EXPECT_NE(RunSeededBattle(43), first);
}

TEST(SeededRandom, SequenceIsFixedForASeed) {
  SeededRandom a(7), b(7);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU64(), b.NextU64());
  // Pinned values: a change of the generator or of its mapping shows here.
  SeededRandom r(1);
  const std::vector<int> ints = {r.Range(0, 100), r.Range(0, 100), r.Range(0, 100)};
  EXPECT_EQ(ints, (std::vector<int>{57, 22, 0}));
  EXPECT_FLOAT_EQ(r.Value01(), 0.391328603f);
}

TEST(SeededRandom, RangesStayInsideTheirBounds) {
  SeededRandom r(99);
  std::map<int, int> seen;
  for (int i = 0; i < 20000; ++i) {
    const int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    ++seen[v];
    const float f = r.Range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LE(f, 2.5f);
    const float u = r.Value01();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_EQ(seen.size(), 5u);
  // Five values share 20000 draws, about 4000 each; the tolerance is some seven standard
  // deviations, and the seed is fixed anyway.
  for (auto& [v, n] : seen) EXPECT_NEAR(n, 4000, 400) << v;
  // An empty or reversed integer range gives its first bound, while a reversed float range still
  // gives a value between the two.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
  const float rev = r.Range(2.0f, 1.0f);
  EXPECT_TRUE(rev >= 1.0f && rev <= 2.0f);
  // The width of this range does not fit in a signed 32-bit int, so it must be computed in a wider
  // or unsigned type.
  EXPECT_EQ(r.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}
