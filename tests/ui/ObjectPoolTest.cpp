/*
 * Checks a pool that lends out scene objects by switching them on and takes them back when they
 * are switched off. A member is free when its own active flag is off, and the pool hands out the
 * first free one in list order. With none free it either gives nothing or copies the first member,
 * depending on the method called. The tests cover these rules one at a time, then the last one
 * mixes them at random and compares each hand-out with a plain walk over the list.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/scene/Scene.h"
#include "ui/ObjectPool.h"

using bw::ObjectPool;
using namespace bw::engine;

namespace {

// A copyable marker carrying a number, to see which member a copy came from.
class Tag : public ClonableComponent<Tag> {
 public:
  explicit Tag(int v) : value(v) {}
  int value;
};

struct PoolFixture : ::testing::Test {
  Scene scene;
  // Refers to a component owned by the scene, so the scene has to be declared first.
  ObjectPool& pool = scene.CreateObject("Pool").AddComponent<ObjectPool>();

  GameObject& Member(const char* name, int tag) {
    GameObject& o = scene.CreateObject(name);
    o.AddComponent<Tag>(tag);
    return o;
  }
};

}  // namespace

TEST_F(PoolFixture, CreatePoolHidesAndKeepsOneMemberPerObject) {
  GameObject& a = Member("A", 1);
  EXPECT_EQ(&pool.CreatePool("P", a), &a);
  // Adding the same object again changes nothing, and the count stays at 1.
  pool.CreatePool("P", a);
  EXPECT_EQ(pool.GetCount("P"), 1);
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_TRUE(pool.ContainsKey("P"));
}

TEST_F(PoolFixture, FirstFreeMemberInListOrder) {
  GameObject& a = Member("A", 1);
  GameObject& b = Member("B", 2);
  GameObject& c = Member("C", 3);
  for (GameObject* o : {&a, &b, &c}) pool.CreatePool("P", *o);
  a.SetActive(true);
  c.SetActive(true);
  // A and C are in use, so B is the first free one. It comes back switched on, and no copy is
  // made.
  EXPECT_EQ(pool.GetObjIfEmptyToCreate("P"), &b);
  EXPECT_TRUE(b.ActiveSelf());
  EXPECT_EQ(pool.GetCount("P"), 3);
}

TEST_F(PoolFixture, FreeMeansOwnFlagOffWhateverTheParent) {
  GameObject& parent = scene.CreateObject("Parent");
  GameObject& a = Member("A", 1);
  a.SetParent(&parent);
  pool.CreatePool("P", a);
  a.SetActive(true);
  parent.SetActive(false);  // a is not active in the hierarchy, but its own flag is on
  EXPECT_EQ(pool.GetInactiveObj("P"), nullptr);
}

TEST_F(PoolFixture, AllInUseCopiesTheFirstMemberOrGivesNothing) {
  GameObject& a = Member("A", 7);
  GameObject& b = Member("B", 8);
  pool.CreatePool("P", a);
  pool.CreatePool("P", b);
  a.SetActive(true);
  b.SetActive(true);
  // Moves the first member away from the origin, to show that a copy takes over its present
  // position as well as its tag.
  a.GetTransform().SetPosition({3, 4, 0});
  EXPECT_EQ(pool.GetInactiveObj("P"), nullptr);
  GameObject* copy = pool.GetObjIfEmptyToCreate("P");
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &a);
  EXPECT_TRUE(copy->ActiveSelf());
  EXPECT_EQ(copy->GetComponent<Tag>()->value, 7);
  EXPECT_EQ(copy->GetTransform().Position(), (Vec3{3, 4, 0}));
  EXPECT_EQ(pool.GetCount("P"), 3);
  // A copy joins the end of the list, so the older members keep their places in the search.
  EXPECT_EQ(pool.GetMembers("P").back().Get(), copy);
}

TEST_F(PoolFixture, CopyGoesUnderTheGivenParent) {
  GameObject& parent = scene.CreateObject("Parent");
  GameObject& a = Member("A", 1);
  pool.CreatePool("P", a);
  a.SetActive(true);
  GameObject* copy = pool.GetObjIfEmptyToCreate("P", &parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), &parent);
  copy->SetActive(false);
  a.SetActive(false);
  // Both members are free again, and the first in the list wins over the copy. Reuse moves it
  // under the given parent, just as a new copy is placed there.
  GameObject* reused = pool.GetInactiveObj("P", &parent);
  EXPECT_EQ(reused, &a);
  EXPECT_EQ(a.Parent(), &parent);
}

TEST_F(PoolFixture, MissingPoolGivesNothing) {
  EXPECT_EQ(pool.GetInactiveObj("none"), nullptr);
  EXPECT_EQ(pool.GetObjIfEmptyToCreate("none"), nullptr);
  EXPECT_EQ(pool.GetCount("none"), 0);
  EXPECT_FALSE(pool.ContainsKey("none"));
  // Neither call may fail on an unknown name, so running through them is the whole check.
  pool.InactiveAllGroup("none");
  pool.RemovePool("none");
}

TEST_F(PoolFixture, FirstMemberGoneStopsGrowthButOthersStillServe) {
  GameObject& a = Member("A", 1);
  GameObject& b = Member("B", 2);
  pool.CreatePool("P", a);
  pool.CreatePool("P", b);
  scene.Destroy(a);  // destroyed elsewhere: stays listed as an empty entry
  EXPECT_EQ(pool.GetCount("P"), 2);
  // The empty entry is skipped and B is handed out. With B in use, the next call would have to
  // copy the first member, which is gone, so it gives nothing.
  EXPECT_EQ(pool.GetObjIfEmptyToCreate("P"), &b);
  EXPECT_EQ(pool.GetObjIfEmptyToCreate("P"), nullptr);
}

TEST_F(PoolFixture, InactiveAllRemoveAndAutoInactive) {
  GameObject& a = Member("A", 1);
  GameObject& b = Member("B", 2);
  pool.CreatePool("P", a);
  pool.CreatePool("P", b);
  a.SetActive(true);
  b.SetActive(true);
  pool.InactiveAllGroup("P");
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_FALSE(b.ActiveSelf());

  b.SetActive(true);
  pool.InvokeAutoInactive(b, 0.5f);
  // After 0.3 seconds the delay of 0.5 is still running; the second tick brings it to 0.6 and the
  // object is switched off.
  scene.Tick(0.3f);
  EXPECT_TRUE(b.ActiveSelf());
  scene.Tick(0.3f);
  EXPECT_FALSE(b.ActiveSelf());

  pool.RemovePoolObject("P", a);
  EXPECT_EQ(pool.GetCount("P"), 1);
  pool.RemovePool("P");
  EXPECT_FALSE(pool.ContainsKey("P"));
  EXPECT_EQ(scene.RootCount(), 1u);  // only the pool object is left
}

TEST_F(PoolFixture, FirstFreeFollowsAnyOrderOfUseAndReturn) {
  // Members taken, hidden again and destroyed at random: every hand-out must be the first
  // free member in list order, as a walk over the list finds it.
  std::vector<GameObject*> made;
  for (int i = 0; i < 12; ++i) made.push_back(&pool.CreatePool("P", Member("M", i)));
  // A fixed seed gives the same sequence in each run, so a reported step number can be reproduced.
  std::mt19937 rng(3);
  for (int step = 0; step < 400; ++step) {
    const auto& members = pool.GetMembers("P");
    GameObject* expected = nullptr;
    for (const auto& m : members) {
      // An entry may be empty after a destroy, hence the first check. The expected member is
      // worked out before the pool is called, since a hand-out switches it on.
      if (m && !m->ActiveSelf() && !m->IsDestroying()) {
        expected = m.Get();
        break;
      }
    }
    // Two cases in four take a member, one hides a member and one may destroy one, so the pool
    // goes through both shortage and plenty.
    switch (rng() % 4) {
      case 0:
      case 1: {
        GameObject* got = pool.GetObjIfEmptyToCreate("P");
        if (expected != nullptr) {
          ASSERT_EQ(got, expected) << "step " << step;
        } else {
          ASSERT_NE(got, nullptr);
          // No member was free, so the pool must have grown, and the new copy is the last entry.
          ASSERT_EQ(got, pool.GetMembers("P").back().Get()) << "step " << step;
        }
        break;
      }
      case 2: {
        const auto& m = members[rng() % members.size()];
        if (m) m->SetActive(false);
        break;
      }
      default: {
        const auto& m = members[rng() % members.size()];
        // Destroys on every seventh step at most, and never the first member, because copies are
        // made from it and the pool could not grow without it.
        if (m && step % 7 == 0 && m.Get() != members.front().Get()) scene.Destroy(*m);
        break;
      }
    }
  }
}
