// The scene's per-hook lists: components that do not override a per-step hook drop out of
// its list, with the order of calls, Start and late arrivals exactly as a walk over every
// component gives.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

using namespace bw::engine;

namespace {

using Log = std::vector<std::string>;

// Overrides Start only.
class StartOnly : public Component {
 public:
  StartOnly(Log* log, std::string tag) : log_(log), tag_(std::move(tag)) {}

 protected:
  void Start() override { log_->push_back(tag_ + ":Start"); }

 private:
  Log* log_;
  std::string tag_;
};

// Overrides Start and LateUpdate.
class LateOnly : public StartOnly {
 public:
  using StartOnly::StartOnly;
  Log* log = nullptr;

 protected:
  void LateUpdate(float) override { log->push_back("late:Late"); }
};

// Overrides every per-step hook; its Update may run an action once.
class Full : public Component {
 public:
  Full(Log* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  std::function<void()> onUpdate;

 protected:
  void Start() override { log_->push_back(tag_ + ":Start"); }
  void FixedUpdate(float) override { log_->push_back(tag_ + ":Fixed"); }
  void Update(float) override {
    log_->push_back(tag_ + ":Update");
    if (auto fn = std::move(onUpdate)) fn();
  }
  void LateUpdate(float) override { log_->push_back(tag_ + ":Late"); }

 private:
  Log* log_;
  std::string tag_;
};

}  // namespace

TEST(SceneHooks, SkippedComponentsKeepStartAndOrder) {
  Log log;
  Scene scene;  // 0.02 s fixed steps
  Full& a = scene.CreateObject("A").AddComponent<Full>(&log, "a");
  GameObject& b = scene.CreateObject("B");
  b.AddComponent<StartOnly>(&log, "b");
  scene.CreateObject("C").AddComponent<Full>(&log, "c");
  scene.Tick(0.02f);
  EXPECT_EQ(log, (Log{"a:Start", "a:Fixed", "b:Start", "c:Start", "c:Fixed", "a:Update", "c:Update",
                      "a:Late", "c:Late"}));
  log.clear();
  scene.Tick(0.02f);
  EXPECT_EQ(log, (Log{"a:Fixed", "c:Fixed", "a:Update", "c:Update", "a:Late", "c:Late"}));

  // Made during the update pass: not updated in it, not late-updated before it starts.
  log.clear();
  a.onUpdate = [&] {
    auto& late = b.AddComponent<LateOnly>(&log, "late");
    late.log = &log;
  };
  scene.Tick(0.02f);
  EXPECT_EQ(log, (Log{"a:Fixed", "c:Fixed", "a:Update", "c:Update", "a:Late", "c:Late"}));
  log.clear();
  scene.Tick(0.02f);
  EXPECT_EQ(log, (Log{"a:Fixed", "c:Fixed", "late:Start", "a:Update", "c:Update", "a:Late",
                      "c:Late", "late:Late"}));

  // A component hidden before its first pass starts when shown, in its place.
  log.clear();
  GameObject& d = scene.CreateObject("D");
  d.SetActive(false);
  d.AddComponent<StartOnly>(&log, "d");
  scene.CreateObject("E").AddComponent<Full>(&log, "e");
  scene.Tick(0.02f);
  d.SetActive(true);
  scene.Tick(0.02f);
  EXPECT_EQ(log, (Log{"a:Fixed",  "c:Fixed", "e:Start", "e:Fixed",   "a:Update", "c:Update",
                      "e:Update", "a:Late",  "c:Late",  "late:Late", "e:Late",  // first frame
                      "a:Fixed",  "c:Fixed", "d:Start", "e:Fixed",   "a:Update", "c:Update",
                      "e:Update", "a:Late",  "c:Late",  "late:Late", "e:Late"}));

  // Destroyed components leave every list; the others carry on in order.
  log.clear();
  scene.Destroy(a.Object());
  scene.Destroy(d);
  scene.Tick(0.02f);
  EXPECT_EQ(log,
            (Log{"c:Fixed", "e:Fixed", "c:Update", "e:Update", "c:Late", "late:Late", "e:Late"}));
}

TEST(SceneHooks, ComponentsShownDuringAPassRunWhenTheyComeLater) {
  Log log;
  Scene scene;
  Full& x = scene.CreateObject("X").AddComponent<Full>(&log, "x");
  Full& a = scene.CreateObject("A").AddComponent<Full>(&log, "a");
  Full& y = scene.CreateObject("Y").AddComponent<Full>(&log, "y");
  x.SetEnabled(false);
  y.SetEnabled(false);
  scene.Tick(0.02f);
  log.clear();
  a.onUpdate = [&] {
    x.SetEnabled(true);  // made before a: waits for the next pass
    y.SetEnabled(true);  // made after a: starts and updates in this one
  };
  scene.Tick(0.02f);
  EXPECT_EQ(log, (Log{"a:Fixed", "a:Update", "y:Start", "y:Update", "a:Late", "y:Late"}));
  log.clear();
  scene.Tick(0.02f);
  EXPECT_EQ(log, (Log{"x:Start", "x:Fixed", "a:Fixed", "y:Fixed", "x:Update", "a:Update",
                      "y:Update", "x:Late", "a:Late", "y:Late"}));
}

TEST(SceneHooks, ManyShowsAndHidesKeepCreationOrder) {
  // Hundreds of components switched on and off between frames and during passes: each pass
  // must call exactly the ones switched on, in creation order (the list refills holes and
  // folds late arrivals in without reordering).
  Log log;
  Scene scene;
  std::vector<Full*> all;
  for (int i = 0; i < 300; ++i) {
    all.push_back(&scene.CreateObject("O").AddComponent<Full>(&log, std::to_string(i)));
  }
  std::mt19937 rng(7);
  std::vector<bool> on(all.size(), true);
  for (int frame = 0; frame < 40; ++frame) {
    for (int k = 0; k < 60; ++k) {
      const size_t i = rng() % all.size();
      on[i] = !on[i];
      all[i]->SetEnabled(on[i]);
    }
    // During the update pass, one component switches a later one: hidden, it is skipped;
    // shown, it runs in this pass.
    const size_t by = rng() % (all.size() - 1);
    const size_t later = by + 1 + rng() % (all.size() - by - 1);
    if (on[by]) {
      all[by]->onUpdate = [&, later] {
        on[later] = !on[later];
        all[later]->SetEnabled(on[later]);
      };
    }
    const std::vector<bool> before = on;
    log.clear();
    scene.Tick(0.02f);
    Log updates;
    for (const auto& entry : log) {
      if (entry.ends_with(":Update")) updates.push_back(entry.substr(0, entry.find(':')));
    }
    Log expected;
    for (size_t i = 0; i < all.size(); ++i) {
      const bool runs = i <= by ? before[i] : on[i];
      if (runs) expected.push_back(std::to_string(i));
    }
    ASSERT_EQ(updates, expected) << "frame " << frame;
    all[by]->onUpdate = nullptr;
  }
}
