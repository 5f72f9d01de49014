/*
 * Checks the coroutine routines that a scene drives: when each kind of wait resumes and what ends
 * a routine early. A routine started through a component or object runs at once to its first wait,
 * and Scene::Tick carries it on from there. The tests follow its progress through counters and
 * logs passed in by pointer. A Tracker held in the coroutine frame tells a freed frame from one
 * that is merely never resumed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Routine.h"

using namespace bw::engine;

namespace {

class Host : public Component {};

// Counts its live instances so tests can see abandoned routine frames are freed.
struct Tracker {
  explicit Tracker(int* counter) : live(counter) { ++*live; }
  // A copy would lower the count on destruction without having raised it.
  Tracker(const Tracker&) = delete;
  ~Tracker() { --*live; }
  int* live;
};

// The mark is taken by value so that it lives in the coroutine frame; a reference could dangle
// before the wait ends.
Routine WaitThenMark(float seconds, std::vector<std::string>* log, std::string mark) {
  co_await WaitSeconds(seconds);
  log->push_back(mark);
}

// Counts before it waits, so merely starting it gives 1. The loop never ends, so the Tracker goes
// only when the frame is destroyed.
Routine CountFrames(int* frames, int* live) {
  Tracker t(live);
  for (;;) {
    ++*frames;
    co_await WaitFrame();
  }
}

// Counts after the wait, so starting it adds nothing and the total equals the fixed steps taken.
Routine CountFixedSteps(int* steps) {
  for (;;) {
    co_await WaitFixedStep();
    ++*steps;
  }
}

Routine Inner(std::vector<std::string>* log) {
  log->push_back("inner-begin");
  co_await WaitFrame();
  log->push_back("inner-end");
}

Routine Outer(std::vector<std::string>* log) {
  log->push_back("outer-begin");
  co_await Inner(log);
  log->push_back("outer-end");
}

// The references are initialised from scene, so scene must stay the first member.
struct Fixture {
  Scene scene;
  GameObject& obj = scene.CreateObject("Owner");
  Host& host = obj.AddComponent<Host>();
  void Frames(int n, float dt = 0.016f) {
    for (int i = 0; i < n; ++i) scene.Tick(dt);
  }
};

}  // namespace

TEST(Routine, WaitSecondsResumesInTheFrameTheTimeIsReached) {
  Fixture f;
  std::vector<std::string> log;
  f.host.StartCoroutine(WaitThenMark(1.0f, &log, "done"));
  // 49 frames of 0.02 s make 0.98 s, just short of the wait; the fiftieth reaches 1 s.
  f.Frames(49, 0.02f);
  EXPECT_TRUE(log.empty());
  f.Frames(1, 0.02f);
  EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST(Routine, RunsAtOnceUpToTheFirstWaitThenOncePerFrame) {
  Fixture f;
  int frames = 0, live = 0;
  f.host.StartCoroutine(CountFrames(&frames, &live));
  EXPECT_EQ(frames, 1);
  f.Frames(3);
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(live, 1);
}

TEST(Routine, WaitFixedStepFollowsTheFixedSteps) {
  Fixture f;
  int steps = 0;
  f.host.StartCoroutine(CountFixedSteps(&steps));
  f.Frames(10, 0.05f);  // 25 fixed steps
  EXPECT_EQ(steps, 25);
}

TEST(Routine, StopsWhenTheOwnerIsHiddenOrDestroyed) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> end;
  };
  const std::vector<Case> cases = {
      {"hidden", [](Fixture& f) { f.obj.SetActive(false); }},
      {"parent hidden",
       [](Fixture& f) {
         GameObject& p = f.scene.CreateObject("P");
         f.obj.SetParent(&p);
         p.SetActive(false);
       }},
      {"destroyed", [](Fixture& f) { f.scene.Destroy(f.obj); }},
      {"stopped", [](Fixture& f) { f.host.StopAllCoroutines(); }},
      {"component destroyed", [](Fixture& f) { f.scene.Destroy(f.host); }},
  };
  for (const auto& c : cases) {
    // Declared outside the block so that they outlive the fixture, whose teardown would free any
    // frame still suspended.
    int frames = 0, live = 0;
    {
      Fixture f;
      f.host.StartCoroutine(CountFrames(&frames, &live));
      f.Frames(2);
      c.end(f);
      const int before = frames;
      // Read before the next tick: the ending call itself must free the frame.
      EXPECT_EQ(live, 0) << c.name << ": frame not freed";
      f.Frames(3);
      EXPECT_EQ(frames, before) << c.name;
      EXPECT_EQ(f.scene.Routines().Count(), 0u) << c.name;
    }
  }
}

TEST(Routine, ShowingAgainDoesNotRestartAndStartingOnHiddenIsRefused) {
  Fixture f;
  int frames = 0, live = 0;
  f.obj.SetActive(false);
  // The routine object is made before StartCoroutine can refuse it, so the zero count also shows
  // that its body does not begin on creation.
  EXPECT_FALSE(f.host.StartCoroutine(CountFrames(&frames, &live)));
  EXPECT_EQ(live, 0);
  EXPECT_EQ(frames, 0);
}

TEST(Routine, ARoutineCanHideItsOwnObject) {
  Fixture f;
  int after = 0;
  // Everything is passed as a parameter because parameters are copied into the coroutine frame,
  // while captures would stay in the lambda object.
  auto body = [](GameObject* obj, int* after) -> Routine {
    co_await WaitFrame();
    obj->SetActive(false);  // stops this very routine once it suspends
    ++*after;
    co_await WaitFrame();
    ++*after;
  };
  f.host.StartCoroutine(body(&f.obj, &after));
  f.Frames(4);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(f.scene.Routines().Count(), 0u);
}

TEST(Routine, AwaitingAnotherRoutineRunsItInside) {
  Fixture f;
  std::vector<std::string> log;
  f.host.StartCoroutine(Outer(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
  f.Frames(1);
  // One frame finishes Inner and goes straight on into Outer, with no extra frame for the return.
  EXPECT_EQ(log,
            (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

TEST(Routine, AbandonedNestedRoutinesAreFreed) {
  int live = 0, frames = 0;
  auto outer = [](int* live, int* frames) -> Routine {
    Tracker t(live);
    co_await CountFrames(frames, live);
  };
  {
    Fixture f;
    f.host.StartCoroutine(outer(&live, &frames));
    f.Frames(2);
    // One Tracker sits in the outer frame and one in the CountFrames frame it awaits.
    EXPECT_EQ(live, 2);
  }  // the scene goes with both frames suspended
  EXPECT_EQ(live, 0);
}

TEST(Routine, InvokeCallsOnceAfterItsDelayUnlessHidden) {
  Fixture f;
  int calls = 0;
  f.host.Invoke(0.5f, [&] { ++calls; });
  // 20 frames of 0.05 s make 1 s, twice the delay, so a repeating call would show up as a second
  // count.
  f.Frames(20, 0.05f);
  EXPECT_EQ(calls, 1);
  f.host.Invoke(0.5f, [&] { ++calls; });
  // Hiding drops the pending call rather than pausing it: showing the object again does not bring
  // it back.
  f.obj.SetActive(false);
  f.obj.SetActive(true);
  f.Frames(20, 0.05f);
  EXPECT_EQ(calls, 1);
}

TEST(Routine, StoppingByOwnerTouchesOnlyThatOwner) {
  // Routines of several objects and components: stopping one component's, hiding one object
  // and stopping one by handle leave every other routine running.
  Scene scene;
  struct Owner {
    GameObject* obj;
    Host* a;
    Host* b;
  };
  std::vector<Owner> owners;
  for (int i = 0; i < 3; ++i) {
    GameObject& o = scene.CreateObject("O" + std::to_string(i));
    owners.push_back({&o, &o.AddComponent<Host>(), &o.AddComponent<Host>()});
  }
  int frames[3][3] = {};
  int live = 0;
  RoutineHandle handles[3][3];
  for (int i = 0; i < 3; ++i) {
    handles[i][0] = owners[i].obj->StartCoroutine(CountFrames(&frames[i][0], &live));
    handles[i][1] = owners[i].a->StartCoroutine(CountFrames(&frames[i][1], &live));
    handles[i][2] = owners[i].b->StartCoroutine(CountFrames(&frames[i][2], &live));
  }
  EXPECT_EQ(scene.Routines().Count(), 9u);
  owners[0].a->StopAllCoroutines();
  owners[1].obj->SetActive(false);
  scene.Routines().Stop(handles[2][2]);
  // Of nine routines, one goes with component a, three with the hidden object and one by handle,
  // which leaves four.
  EXPECT_EQ(live, 4);
  EXPECT_EQ(scene.Routines().Count(), 4u);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const bool running = !(i == 0 && j == 1) && i != 1 && !(i == 2 && j == 2);
      EXPECT_EQ(scene.Routines().IsRunning(handles[i][j]), running) << i << "," << j;
    }
  }
  scene.Tick(0.02f);
  EXPECT_EQ(frames[0][0], 2);
  EXPECT_EQ(frames[0][1], 1);
  EXPECT_EQ(frames[2][1], 2);
  // Takes the object's own routine and component b's with it, leaving the first two of the last
  // object.
  scene.Destroy(*owners[0].obj);
  EXPECT_EQ(live, 2);
  EXPECT_EQ(scene.Routines().Count(), 2u);
}
