/*
 * Checks the scene graph: active state, component hooks, lookups, transforms, deferred
 * destruction, copying and cached component lists. Most tests build a small tree, change it, tick
 * the scene and compare the hooks a Probe logged or the objects a lookup returns. Destroying
 * outside a tick takes effect at once, while inside a tick the object stays until the frame ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

using namespace bw::engine;

namespace {

// Records every hook it receives into a shared log as "name:Hook".
class Probe : public ClonableComponent<Probe> {
 public:
  Probe(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  int updates = 0;
  int fixedUpdates = 0;
  std::function<void(Probe&)> onUpdate;
  Ref<GameObject> target;  // remapped by copies

  // Runs on a copy, with the map from originals to their copies, so that target can lead into the
  // copied tree instead of the original one.
  void RemapReferences(const CloneMap& map) override { map.Remap(target); }

 protected:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void OnDisable() override { Log("OnDisable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate(float) override { ++fixedUpdates; }
  void Update(float) override {
    ++updates;
    if (onUpdate) onUpdate(*this);
  }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* hook) { log_->push_back(tag_ + ":" + hook); }
  std::vector<std::string>* log_;
  std::string tag_;
};

// Does not derive from ClonableComponent, which makes Instantiate throw for its object.
class NotCopyable : public Component {};

}  // namespace

TEST(Scene, ActiveInHierarchyFollowsEveryParent) {
  Scene scene;
  GameObject& a = scene.CreateObject("A");
  GameObject& b = scene.CreateObject("B", &a);
  GameObject& c = scene.CreateObject("C", &b);
  EXPECT_TRUE(c.ActiveInHierarchy());
  a.SetActive(false);
  EXPECT_FALSE(b.ActiveInHierarchy());
  EXPECT_FALSE(c.ActiveInHierarchy());
  // The object's own flag is untouched by a hidden parent; only the combined state changes.
  EXPECT_TRUE(c.ActiveSelf());
  b.SetActive(false);
  a.SetActive(true);
  EXPECT_TRUE(a.ActiveInHierarchy());
  EXPECT_FALSE(c.ActiveInHierarchy());  // b's own flag still off
  // The new path to the root no longer passes through b, so c becomes active without its own flag
  // changing.
  c.SetParent(&a);
  EXPECT_TRUE(c.ActiveInHierarchy());
}

TEST(Scene, HooksRunInOrderAndOnlyOnChanges) {
  std::vector<std::string> log;
  Scene scene;
  GameObject& parent = scene.CreateObject("P");
  GameObject& child = scene.CreateObject("C", &parent);
  parent.AddComponent<Probe>(&log, "p");
  child.AddComponent<Probe>(&log, "c");
  child.SetActive(false);
  child.SetActive(false);   // no change, no hook
  parent.SetActive(false);  // child already inactive: only the parent hears it
  child.SetActive(true);    // still under an inactive parent: nothing
  parent.SetActive(true);   // parent first, then child
  EXPECT_EQ(log,
            (std::vector<std::string>{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable",
                                      "c:OnDisable", "p:OnDisable", "p:OnEnable", "c:OnEnable"}));
  log.clear();
  scene.Tick(0.016f);
  scene.Tick(0.016f);
  // Start comes once, in the first tick, however often the object was switched before; the second
  // tick adds nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"p:Start", "c:Start"}));
}

TEST(Scene, InactiveComponentsGetNoUpdatesAndStartWaitsForActivation) {
  std::vector<std::string> log;
  Scene scene;
  GameObject& obj = scene.CreateObject("O");
  obj.SetActive(false);
  auto& probe = obj.AddComponent<Probe>(&log, "o");
  scene.Tick(0.05f);
  EXPECT_EQ(probe.updates, 0);
  // Awake does not wait for activation, but OnEnable and Start do.
  EXPECT_EQ(log, (std::vector<std::string>{"o:Awake"}));
  obj.SetActive(true);
  scene.Tick(0.05f);
  EXPECT_EQ(probe.updates, 1);
  EXPECT_EQ(probe.fixedUpdates, 3);  // 0.01 s carried from the first frame
  probe.SetEnabled(false);
  scene.Tick(0.05f);
  EXPECT_EQ(probe.updates, 1);
}

TEST(Scene, FindByNameAndPath) {
  Scene scene;
  GameObject& canvas = scene.CreateObject("Canvas");
  GameObject& panel = scene.CreateObject("Panel", &canvas);
  GameObject& title = scene.CreateObject("Title", &panel);
  // A path starts among the children of the object it is asked of, while the scene's paths start
  // with a root's name.
  EXPECT_EQ(canvas.Find("Panel/Title"), &title);
  EXPECT_EQ(scene.Find("Canvas/Panel/Title"), &title);
  EXPECT_EQ(scene.Find("Canvas"), &canvas);
  // FindChild looks at direct children only, and Title is a grandchild.
  EXPECT_EQ(canvas.FindChild("Title"), nullptr);
  EXPECT_EQ(scene.Find("Canvas/Nope/Title"), nullptr);
}

TEST(Scene, GetComponentsInChildrenHonoursInactive) {
  std::vector<std::string> log;
  Scene scene;
  GameObject& root = scene.CreateObject("R");
  GameObject& a = scene.CreateObject("A", &root);
  GameObject& b = scene.CreateObject("B", &root);
  GameObject& bb = scene.CreateObject("BB", &b);
  Probe& pr = root.AddComponent<Probe>(&log, "r");
  Probe& pa = a.AddComponent<Probe>(&log, "a");
  Probe& pbb = bb.AddComponent<Probe>(&log, "bb");
  b.SetActive(false);
  // The switched-off b hides bb as well, although bb's own flag is still on.
  EXPECT_EQ(root.GetComponentsInChildren<Probe>(), (std::vector<Probe*>{&pr, &pa}));
  EXPECT_EQ(root.GetComponentsInChildren<Probe>(true), (std::vector<Probe*>{&pr, &pa, &pbb}));
  // The search upwards begins with the object itself, and it finds the component although bb is
  // inactive.
  EXPECT_EQ(bb.GetComponentInParent<Probe>(), &pbb);
  EXPECT_EQ(scene.FindComponent<Probe>(), &pr);
}

TEST(Scene, WorldTransformGoesThroughParents) {
  Scene scene;
  GameObject& parent = scene.CreateObject("P");
  GameObject& child = scene.CreateObject("C", &parent);
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  parent.GetTransform().SetLocalRotation(90);
  parent.GetTransform().SetLocalScale({2, 2, 1});
  child.GetTransform().SetLocalPosition({1, 0, 0});
  // The local point (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and then moved by
  // (10, 0), giving (10, 2).
  Vec3 p = child.GetTransform().Position();
  EXPECT_NEAR(p.x, 10.0f, 1e-5f);
  EXPECT_NEAR(p.y, 2.0f, 1e-5f);
  EXPECT_FLOAT_EQ(child.GetTransform().Rotation(), 90.0f);
  // The reverse path: (10, 4) less the parent's position is (0, 4), turned back it is (4, 0), and
  // halved by the scale it is (2, 0).
  child.GetTransform().SetPosition({10, 4, 0});
  EXPECT_NEAR(child.GetTransform().LocalPosition().x, 2.0f, 1e-5f);
  // Reparenting keeps the world placement.
  child.SetParent(nullptr);
  // Without a parent the local values are the world ones, so the parent's scale of 2 now shows up
  // in the child's own.
  EXPECT_NEAR(child.GetTransform().LocalPosition().y, 4.0f, 1e-5f);
  EXPECT_NEAR(child.GetTransform().LocalScale().x, 2.0f, 1e-5f);
}

TEST(Scene, DestroyIsDeferredToTheEndOfTheFrame) {
  std::vector<std::string> log;
  Scene scene;
  GameObject& a = scene.CreateObject("A");
  GameObject& child = scene.CreateObject("AC", &a);
  GameObject& b = scene.CreateObject("B");
  Probe& pa = a.AddComponent<Probe>(&log, "a");
  child.AddComponent<Probe>(&log, "ac");
  Probe& pb = b.AddComponent<Probe>(&log, "b");
  Ref<GameObject> refA(a);
  Ref<GameObject> refChild(child);
  int bUpdates = 0;
  pb.onUpdate = [&](Probe&) { ++bUpdates; };
  // a destroys b in its update; b must not get this frame's update, and both must be gone
  // only after the frame.
  pa.onUpdate = [&](Probe&) {
    scene.Destroy(b);
    EXPECT_TRUE(b.IsDestroying());
    scene.Destroy(a);
    scene.Destroy(a);  // twice is harmless
  };
  scene.Tick(0.016f);
  EXPECT_EQ(bUpdates, 0);
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refChild);
  EXPECT_EQ(scene.RootCount(), 0u);
  // Earlier entries come from creation and Start; only the six teardown hooks matter here.
  const std::vector<std::string> tail(log.end() - 6, log.end());
  // Objects go in the order they were asked to. Within a, the whole subtree is disabled before its
  // first OnDestroy, parent before child, and the repeated request adds no second set of hooks.
  EXPECT_EQ(tail, (std::vector<std::string>{"b:OnDisable", "b:OnDestroy", "a:OnDisable",
                                            "ac:OnDisable", "a:OnDestroy", "ac:OnDestroy"}));
}

TEST(Scene, DestroyHookMayDestroyMore) {
  std::vector<std::string> log;
  Scene scene;
  GameObject& a = scene.CreateObject("A");
  GameObject& b = scene.CreateObject("B");
  b.AddComponent<Probe>(&log, "b");
  // Asks for another destruction while the scene is already carrying one out.
  struct Chain : Component {
    GameObject* next = nullptr;
    void OnDestroy() override { GetScene().Destroy(*next); }
  };
  a.AddComponent<Chain>().next = &b;
  scene.CreateObject("Driver").AddComponent<Probe>(&log, "d").onUpdate = [&](Probe&) {
    scene.Destroy(a);
  };
  scene.Tick(0.016f);
  // The single tick must also finish the request made by the hook, so both a and b are gone and
  // only the driver is left.
  EXPECT_EQ(scene.RootCount(), 1u);
  EXPECT_EQ(scene.Root(0).Name(), "Driver");
}

TEST(Scene, InstantiateMakesAnIndependentDeepCopy) {
  std::vector<std::string> log;
  Scene scene;
  GameObject& original = scene.CreateObject("Enemy");
  GameObject& hand = scene.CreateObject("Hand", &original);
  original.GetTransform().SetPosition({3, 4, 0});
  Probe& p = original.AddComponent<Probe>(&log, "e");
  // Points inside the tree being copied, which is the case where the reference has to be remapped.
  p.target = Ref<GameObject>(hand);
  p.updates = 7;
  GameObject& copy = scene.Instantiate(original);
  EXPECT_EQ(copy.Name(), "Enemy");
  EXPECT_EQ(copy.Parent(), nullptr);
  EXPECT_EQ(copy.GetTransform().Position(), (Vec3{3, 4, 0}));
  Probe* cp = copy.GetComponent<Probe>();
  ASSERT_NE(cp, nullptr);
  // Field values are copied as they stand at the time of the call, not reset.
  EXPECT_EQ(cp->updates, 7);
  EXPECT_EQ(cp->target.Get(), copy.FindChild("Hand"));  // points into the copy
  cp->updates = 0;
  copy.GetTransform().SetPosition({0, 0, 0});
  EXPECT_EQ(p.updates, 7);
  EXPECT_EQ(original.GetTransform().Position(), (Vec3{3, 4, 0}));

  scene.CreateObject("Bad").AddComponent<NotCopyable>();
  // Counted after Bad is added, so an equal count after the throw shows that the failed copy left
  // no half-built root behind.
  const size_t roots = scene.RootCount();
  EXPECT_THROW(scene.Instantiate(*scene.Find("Bad")), std::runtime_error);
  EXPECT_EQ(scene.RootCount(), roots);
}

namespace {
// A pair of related types, to check that a lookup by Base also finds a Derived.
class Base : public Component {};
class Derived : public Base {};
}  // namespace

TEST(Scene, GetComponentFollowsAddsAndRemovals) {
  // Lookups are remembered per object: every change of its components must show.
  std::vector<std::string> log;  // outlives the scene, whose teardown still logs
  Scene scene;
  GameObject& o = scene.CreateObject("O");
  EXPECT_EQ(o.GetComponent<Base>(), nullptr);
  Derived& d = o.AddComponent<Derived>();
  EXPECT_EQ(o.GetComponent<Base>(), &d);
  EXPECT_EQ(o.GetComponent<Derived>(), &d);
  Base& b = o.AddComponent<Base>();
  EXPECT_EQ(o.GetComponent<Base>(), &d);  // the first in order
  // Outside a tick this removes d at once, so the remembered answer for Base must move on to b.
  scene.Destroy(d);
  EXPECT_EQ(o.GetComponent<Base>(), &b);
  EXPECT_EQ(o.GetComponent<Derived>(), nullptr);
  scene.Tick(0.02f);
  scene.CreateObject("Other");
  scene.Tick(0.02f);
  // Asked to go inside a frame: gone from lookups at once, though it stays until the end.
  Derived& d2 = o.AddComponent<Derived>();
  EXPECT_EQ(o.GetComponent<Derived>(), &d2);
  Probe* probe = &scene.CreateObject("P").AddComponent<Probe>(&log, "p");
  probe->onUpdate = [&](Probe&) {
    scene.Destroy(d2);
    EXPECT_EQ(o.GetComponent<Derived>(), nullptr);
    // b was added before d2, so it is the first Base both before and after the request.
    EXPECT_EQ(o.GetComponent<Base>(), &b);
  };
  scene.Tick(0.02f);
  EXPECT_EQ(o.GetComponent<Derived>(), nullptr);
  // Only b is left; d2 was really removed when the frame ended.
  EXPECT_EQ(o.GetComponents<Base>().size(), 1u);
}

TEST(Scene, KeptComponentListFollowsEveryStructureChange) {
  // A renderer keeps its list between frames: after each change it must equal a fresh search.
  std::vector<std::string> log;
  Scene scene;
  Scene::ComponentList<Probe> kept;
  GameObject& root = scene.CreateObject("R");
  GameObject& a = scene.CreateObject("A", &root);
  GameObject& b = scene.CreateObject("B", &root);
  // Filled in by the "new subtree" change and used by the two destroy changes after it, so the
  // order of the table matters.
  GameObject* doomed = nullptr;
  Probe* extra = nullptr;
  // Each change builds on the ones before. The number of Probes goes 1, 2, 2, 3, then 5 as the
  // copy of b brings a along, then 4, 4 and finally 2, the copied pair, which is a root of its
  // own.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"add", [&] { a.AddComponent<Probe>(&log, "a"); }},
      {"add to later object", [&] { b.AddComponent<Probe>(&log, "b"); }},
      {"reparent", [&] { a.SetParent(&b); }},
      {"new subtree",
       [&] {
         doomed = &scene.CreateObject("D", &root);
         extra = &doomed->AddComponent<Probe>(&log, "d");
       }},
      {"copy", [&] { scene.Instantiate(b); }},
      {"destroy component", [&] { scene.Destroy(*extra); }},
      {"destroy object", [&] { scene.Destroy(*doomed); }},
      {"destroy the root", [&] { scene.Destroy(root); }},
  };
  // Asking once while the scene is empty gives the list a remembered result that the first change
  // must replace.
  EXPECT_TRUE(kept.Of(scene).empty());
  for (const auto& [name, change] : changes) {
    change();
    // Passing true counts inactive objects too. The comparison covers order as well as content,
    // which is what the reparenting step tests.
    EXPECT_EQ(kept.Of(scene), scene.FindComponents<Probe>(true)) << name;
  }
  Scene other;
  other.CreateObject("O").AddComponent<Probe>(&log, "o");
  // The same list asked about another scene must not answer with what it kept for the first.
  EXPECT_EQ(kept.Of(other), other.FindComponents<Probe>(true));
}
