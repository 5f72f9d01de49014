/*
 * Checks trigger callbacks, spatial queries and body motion in small scenes with known geometry.
 * World builds unit boxes whose TriggerLog components write to one shared list, and Steps advances
 * the scene by ticks of 0.02 s. Callback tests compare that list as a whole, so the order of
 * delivery counts as well as the content. Query tests ask the physics directly, without a tick
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

using namespace bw::engine;

namespace {

constexpr int Magic_Layer = 8;
constexpr int Enemy_Layer = 9;
constexpr int Ground_Layer = 10;

// Logs the trigger callbacks of its object as "self>other:Enter".
class TriggerLog : public Component {
 public:
  explicit TriggerLog(std::vector<std::string>* log) : log_(log) {}
  std::function<void(Collider2D&)> onEnter;

 protected:
  void OnTriggerEnter(Collider2D& other) override {
    log_->push_back(Object().Name() + ">" + other.Object().Name() + ":Enter");
    // The entry is written before the hook runs, because the hook may destroy the other object or
    // hide this one.
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider2D& other) override {
    log_->push_back(Object().Name() + ">" + other.Object().Name() + ":Exit");
  }

 private:
  std::vector<std::string>* log_;
};

struct World {
  Scene scene;
  std::vector<std::string> log;

  // Adds a unit box centred on pos. With body false the object gets no Rigidbody2D and acts as
  // static; otherwise its body is kinematic, so gravity does not pull it away from its place.
  GameObject& Box(const std::string& name, Vec2 pos, int layer, bool trigger, bool body) {
    GameObject& o = scene.CreateObject(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition(pos);
    if (body) o.AddComponent<Rigidbody2D>(BodyType::Kinematic);
    o.AddComponent<BoxCollider2D>(Vec2{1, 1}).SetIsTrigger(trigger);
    o.AddComponent<TriggerLog>(&log);
    return o;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(0.02f);
  }
};

}  // namespace

TEST(Physics, MovingTriggerEntersAndExitsOnce) {
  World w;
  GameObject& bolt = w.Box("Bolt", {-3, 0}, Magic_Layer, true, true);
  w.Box("Slime", {0, 0}, Enemy_Layer, false, true);
  bolt.GetComponent<Rigidbody2D>()->SetVelocity({10, 0});  // 0.2 per step
  w.Steps(9);  // x = -1.2: apart (boxes meet at |dx| < 1 plus a 0.02 contact skin)
  EXPECT_TRUE(w.log.empty());
  // Twelve steps put the bolt at -3 + 12 * 0.2 = -0.6, well inside the slime. Staying in contact
  // must not log a second Enter. Both sides are told although only the bolt is a trigger.
  w.Steps(3);
  EXPECT_EQ(w.log, (std::vector<std::string>{"Bolt>Slime:Enter", "Slime>Bolt:Enter"}));
  w.log.clear();
  w.Steps(10);  // x = 1.4: apart again
  EXPECT_EQ(w.log, (std::vector<std::string>{"Bolt>Slime:Exit", "Slime>Bolt:Exit"}));
  EXPECT_NEAR(bolt.GetTransform().Position().x, 1.4f, 1e-4f);
}

TEST(Physics, LayerMatrixDecidesWhichTriggersMeet) {
  World w;
  w.scene.Physics().SetLayerCollision(Magic_Layer, Magic_Layer, false);
  w.Box("A", {0, 0}, Magic_Layer, true, true);
  w.Box("B", {0.5f, 0}, Magic_Layer, true, true);  // same layer: switched off
  w.Box("E", {0.2f, 0}, Enemy_Layer, false, false);
  w.Steps(1);
  // A and B overlap but do not report each other. E has no body and is still reported, since the
  // other side of each pair has one.
  EXPECT_EQ(w.log, (std::vector<std::string>{"A>E:Enter", "E>A:Enter", "B>E:Enter", "E>B:Enter"}));
}

TEST(Physics, NoTriggerWithoutARigidBodyOnEitherSide) {
  World w;
  // The boxes lie on the same spot and one is a trigger, so the lack of a body is the only reason
  // for silence.
  w.Box("Static1", {0, 0}, Magic_Layer, true, false);
  w.Box("Static2", {0, 0}, Enemy_Layer, false, false);
  w.Steps(2);
  EXPECT_TRUE(w.log.empty());
}

TEST(Physics, HidingAnObjectEndsItsContactsWithAnExitForTheOtherSide) {
  World w;
  w.Box("Bolt", {0, 0}, Magic_Layer, true, true);
  GameObject& enemy = w.Box("Slime", {0, 0}, Enemy_Layer, false, true);
  w.Steps(1);
  w.log.clear();
  enemy.SetActive(false);
  w.Steps(1);
  // The hidden slime gets no Exit of its own; only the side that is still active hears of the end.
  EXPECT_EQ(w.log, std::vector<std::string>{"Bolt>Slime:Exit"});
  w.log.clear();
  enemy.SetActive(true);
  w.Steps(1);
  // Showing the object again counts as a new contact, so both sides get a fresh Enter.
  EXPECT_EQ(w.log, (std::vector<std::string>{"Bolt>Slime:Enter", "Slime>Bolt:Enter"}));
}

TEST(Physics, CallbacksMayDestroyOrHideWhatTheyTouch) {
  World w;
  GameObject& bolt = w.Box("Bolt", {0, 0}, Magic_Layer, true, true);
  GameObject& a = w.Box("EnemyA", {0, 0}, Enemy_Layer, false, true);
  GameObject& b = w.Box("EnemyB", {0.1f, 0}, Enemy_Layer, false, true);
  Ref<GameObject> refA(a), refB(b);
  // The hook captures locals by reference, so it may only run while this test is in scope.
  bolt.GetComponent<TriggerLog>()->onEnter = [&](Collider2D& other) {
    // The first enemy touched is destroyed, the bolt hides itself.
    w.scene.Destroy(other.Object());
    bolt.SetActive(false);
  };
  w.Steps(1);
  // Destruction has taken effect by the end of the tick, which empties the reference to the first
  // enemy.
  EXPECT_FALSE(refA);
  EXPECT_TRUE(refB);
  // After the bolt hid, nobody else heard from it.
  EXPECT_EQ(w.log, (std::vector<std::string>{"Bolt>EnemyA:Enter"}));
  w.log.clear();
  w.Steps(2);
  EXPECT_TRUE(w.log.empty());
  // EnemyA is destroyed and the bolt is hidden, so only EnemyB's body is left in the count.
  EXPECT_EQ(w.scene.Physics().BodyCount(), 1u);
}

TEST(Physics, OverlapQueriesFilterByLayerMaskAndTriggers) {
  World w;
  GameObject& area = w.Box("Area", {0, 0}, Magic_Layer, true, false);
  w.Box("E1", {0.5f, 0}, Enemy_Layer, false, false);
  w.Box("E2", {-0.5f, 0.5f}, Enemy_Layer, false, false);
  w.Box("Far", {5, 0}, Enemy_Layer, false, false);
  w.Box("Tr", {0.2f, 0}, Enemy_Layer, true, false);
  w.Box("G", {0, -0.5f}, Ground_Layer, false, false);
  auto names = [](const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->Object().Name());
    return out;
  };
  Physics2D& ph = w.scene.Physics();
  auto* areaCollider = area.GetComponent<Collider2D>();
  // Far is out of reach, Tr is left out as a trigger, and G is on another layer. The names come
  // back in the order the objects were created.
  EXPECT_EQ(names(ph.OverlapCollider(*areaCollider, LayerBit(Enemy_Layer), false)),
            (std::vector<std::string>{"E1", "E2"}));
  EXPECT_EQ(names(ph.OverlapCollider(*areaCollider, LayerBit(Enemy_Layer), true)),
            (std::vector<std::string>{"E1", "E2", "Tr"}));
  // The area is the only object on this layer, so the empty result shows that a collider does not
  // find itself.
  EXPECT_EQ(names(ph.OverlapCollider(*areaCollider, LayerBit(Magic_Layer))),
            std::vector<std::string>{});
  EXPECT_EQ(names(ph.OverlapCircle({5, 0}, 0.2f, All_Layers)), std::vector<std::string>{"Far"});
  EXPECT_EQ(names(ph.OverlapBox({0, -1}, {0.5f, 0.5f}, 0, LayerBit(Ground_Layer))),
            std::vector<std::string>{"G"});
  // A query sees where objects are now, not where the last step left them.
  w.scene.Find("Far")->GetTransform().SetPosition({0, 0.3f, 0});
  EXPECT_EQ(names(ph.OverlapCollider(*areaCollider, LayerBit(Enemy_Layer), false)),
            (std::vector<std::string>{"E1", "E2", "Far"}));
}

TEST(Physics, RaycastDownFindsTheGround) {
  World w;
  GameObject& ground = w.scene.CreateObject("Ground");
  ground.SetLayer(Ground_Layer);
  ground.GetTransform().SetPosition({0, -2, 0});
  ground.AddComponent<BoxCollider2D>(Vec2{20, 1});
  w.Box("Enemy", {0, 0}, Enemy_Layer, false, false);
  auto hit = w.scene.Physics().Raycast({0, 3}, {0, -1}, 10, LayerBit(Ground_Layer));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->Object().Name(), "Ground");
  // The ground's top is at -2 + 0.5 = -1.5, which is 4.5 below the start of the ray. The enemy
  // lies in between but is masked out.
  EXPECT_NEAR(hit->point.y, -1.5f, 1e-4f);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
  // With all layers allowed the nearest collider wins, and the enemy's top at 0.5 comes before the
  // ground.
  auto first = w.scene.Physics().Raycast({0, 3}, {0, -1}, 10, All_Layers);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->collider->Object().Name(), "Enemy");
  // A length of 2 from y = 3 ends at y = 1, short of the ground.
  EXPECT_FALSE(w.scene.Physics().Raycast({0, 3}, {0, -1}, 2, LayerBit(Ground_Layer)));
  // A zero direction gives no hit rather than a fault.
  EXPECT_FALSE(w.scene.Physics().Raycast({0, 3}, {0, 0}, 10, All_Layers));
}

TEST(Physics, DynamicBodyFallsAndLandsOnTheGround) {
  Scene scene;
  GameObject& ground = scene.CreateObject("Ground");
  ground.GetTransform().SetPosition({0, -1, 0});
  ground.AddComponent<BoxCollider2D>(Vec2{20, 1});
  GameObject& box = scene.CreateObject("Box");
  box.GetTransform().SetPosition({0, 3, 5});
  auto& rb = box.AddComponent<Rigidbody2D>(BodyType::Dynamic);
  rb.SetFreezeRotation(true);
  box.AddComponent<CircleCollider2D>(0.5f);
  for (int i = 0; i < 150; ++i) scene.Tick(0.02f);
  EXPECT_NEAR(box.GetTransform().Position().y, 0.0f, 0.05f);  // resting on the top at -0.5
  // The simulation is two-dimensional and must leave the object's depth as it was.
  EXPECT_FLOAT_EQ(box.GetTransform().Position().z, 5.0f);
  rb.SetGravityScale(0.0f);
  rb.SetVelocity({1, 0});
  for (int i = 0; i < 50; ++i) scene.Tick(0.02f);
  // Fifty steps of 0.02 s at speed 1 cover about one unit.
  EXPECT_NEAR(box.GetTransform().Position().x, 1.0f, 0.1f);
}

TEST(Physics, CapsuleAndCircleOverlapByTheirRealShape) {
  World w;
  GameObject& cap = w.scene.CreateObject("Cap");
  // The cap is a half circle of radius 0.5 around (0, 1), and the side between the caps is
  // straight.
  cap.AddComponent<CapsuleCollider2D>(Vec2{1, 3}, CapsuleCollider2D::Direction::Vertical);
  Physics2D& ph = w.scene.Physics();
  EXPECT_EQ(ph.OverlapCircle({0, 1.4f}, 0.05f, All_Layers).size(), 1u);      // inside the top cap
  // The point is about 0.60 from the cap's centre, beyond 0.5 + 0.05, although a plain 1 by 3 box
  // would contain it.
  EXPECT_EQ(ph.OverlapCircle({0.45f, 1.4f}, 0.05f, All_Layers).size(), 0u);  // the round corner
  EXPECT_EQ(ph.OverlapCircle({0.45f, 0}, 0.05f, All_Layers).size(), 1u);
}
