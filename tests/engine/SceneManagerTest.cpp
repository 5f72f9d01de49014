/*
 * Checks how a SceneManager swaps scenes, both directly and through a stepwise asynchronous load.
 * Scenes are registered under a name with the functions that build them, and Tick runs the active
 * scene and moves pending loads forward. A load asked for inside a frame must leave the running
 * scene in place until that frame is over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"

using namespace bw::engine;

namespace {

class Marker : public Component {
 public:
  Marker(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  std::function<void()> onUpdate;

 protected:
  void Update(float) override {
    if (onUpdate) onUpdate();
  }
  void OnDestroy() override { log_->push_back(name_ + ":OnDestroy"); }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

}  // namespace

TEST(SceneManager, LoadSceneReplacesTheRunningSceneAndDefersInsideAFrame) {
  std::vector<std::string> log;
  SceneManager sm;
  SceneManager* smp = &sm;
  sm.Register("Title", [&](Scene& s) {
    // This lambda is kept in the Marker and runs after the builder has returned, so it holds its
    // own copy of the pointer.
    s.CreateObject("TitleSystem").AddComponent<Marker>(&log, "title").onUpdate = [smp] {
      smp->LoadScene("Main");
    };
  });
  sm.Register("Main",
              [&](Scene& s) { s.CreateObject("MainSystem").AddComponent<Marker>(&log, "main"); });
  EXPECT_FALSE(sm.LoadScene("Nope"));
  ASSERT_TRUE(sm.LoadScene("Title"));
  sm.Tick(0.016f);  // Title asks for Main during its frame
  EXPECT_EQ(sm.Active()->Name(), "Title");
  sm.Tick(0.016f);
  EXPECT_EQ(sm.Active()->Name(), "Main");
  EXPECT_EQ(log, std::vector<std::string>{"title:OnDestroy"});
  EXPECT_NE(sm.Active()->Find("MainSystem"), nullptr);
}

TEST(SceneManager, AsyncLoadReportsProgressAndWaitsForActivation) {
  SceneManager sm;
  int built = 0;
  sm.Register("Title", [](Scene& s) { s.CreateObject("TitleSystem"); });
  sm.Register("Main", std::vector<SceneManager::BuildStep>{[&](Scene&) { ++built; },
                                                           [&](Scene&) { ++built; },
                                                           [&](Scene& s) {
                                                             ++built;
                                                             s.CreateObject("MainSystem");
                                                           }});
  sm.LoadScene("Title");
  auto op = sm.LoadSceneAsync("Main");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    sm.Tick(0.016f);
    progress.push_back(op->progress);
  }
  EXPECT_EQ(built, 3);
  // One build step runs per tick, and the steps share the first 0.9 of the progress: one of three
  // gives 0.3, all three give 0.9.
  EXPECT_NEAR(progress[0], 0.3f, 1e-6f);
  EXPECT_NEAR(progress[2], 0.9f, 1e-6f);
  // With activation held back, the last three ticks change nothing.
  EXPECT_NEAR(progress[5], 0.9f, 1e-6f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(sm.Active()->Name(), "Title");
  op->allowSceneActivation = true;
  sm.Tick(0.016f);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(sm.Active()->Name(), "Main");
  // Activation uses the scene already built; the steps are not run again.
  EXPECT_EQ(built, 3);
  EXPECT_EQ(sm.LoadSceneAsync("Nope"), nullptr);
}
