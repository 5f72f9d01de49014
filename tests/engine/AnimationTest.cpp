/*
 * Checks that an animation clip's events, tracks and end state come out on the expected frames,
 * and that a camera maps screen points to world points and back. The animation tests share a small
 * scene with one object holding a listener and an animator. Each starts a clip, ticks the scene in
 * 0.05 s steps and compares the strings the listener gathered with an exact list, so both the
 * order and the frame of each event count. Listeners may call back into the animator or the object
 * while an event is being delivered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/templates/JsonReader.h"

using namespace bw::engine;

namespace {

// Records "name@frame(param)" for each event it hears; frames count from 1 (it updates
// before the animator).
class AnimationEventLog : public Component, public IAnimationEventListener {
 public:
  std::vector<std::string> heard;
  // Runs after the entry is stored, so an event that restarts the clip or hides the object is
  // still in the log. May be left empty.
  std::function<void(const AnimationEvent&)> react;
  int frame = 0;
  void OnAnimationEvent(const AnimationEvent& e) override {
    std::string entry = e.name + "@" + std::to_string(frame);
    if (e.IntParameter() !=
        0) {  // appended: GCC 12 warns wrongly (-Wrestrict) on "(" + std::string&&
      entry += '(';
      entry += std::to_string(e.IntParameter());
      entry += ')';
    }
    heard.push_back(entry);
    if (react) react(e);
  }

 protected:
  void Update(float) override { ++frame; }
};

ClipPtr Clip(const char* json) {
  nlohmann::json j = nlohmann::json::parse(json);
  return std::make_shared<const AnimationClip>(AnimationClip::FromJson(JsonReader(j, "test")));
}

struct Rig {
  // Members are initialised in this order, and each needs the ones above it. The log is added
  // before the animator so that its frame count has already gone up when events arrive.
  Scene scene;
  GameObject& obj = scene.CreateObject("Skill");
  AnimationEventLog& log = obj.AddComponent<AnimationEventLog>();
  Animator& anim = obj.AddComponent<Animator>();
  Rig() {
    // At 0.05 s a frame, 0.2 s falls on frame 4 and 0.5 s on frame 10. The two events at 0.2 s
    // differ only in their parameter, which shows that equal times keep their listed order.
    anim.AddClip(Clip(R"({"name": "Attack", "length": 0.5, "events": [
        {"time": 0, "name": "Begin"}, {"time": 0.2, "name": "OnThrowDamage", "int": 1},
        {"time": 0.2, "name": "OnThrowDamage", "int": 2}, {"time": 0.5, "name": "OnEndEvent"}],
        "frames": [[0, 0], [0.1, 1], [0.3, 2]]})"));
    anim.AddClip(Clip(R"({"name": "Walk", "length": 0.4, "loop": true,
        "events": [{"time": 0.1, "name": "Step"}],
        "tracks": [{"property": "positionY", "keys": [[0, 0], [0.2, 1], [0.4, 0]]}]})"));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(0.05f);
  }
};

}  // namespace

TEST(Animator, OneShotFiresEachEventOnceIncludingTheEnd) {
  Rig r;
  ASSERT_TRUE(r.anim.Play("Attack"));
  EXPECT_FLOAT_EQ(r.anim.CurrentStateLength(), 0.5f);
  r.Frames(20);  // 1 s: the clip ends at frame 10
  EXPECT_EQ(r.log.heard, (std::vector<std::string>{"Begin@1", "OnThrowDamage@4(1)",
                                                   "OnThrowDamage@4(2)", "OnEndEvent@10"}));
  // A finished one-shot stops playing but stays the current state, held at its end: time 1.0 and
  // the last sprite frame, though twice its length has passed.
  EXPECT_FALSE(r.anim.IsPlaying("Attack"));
  EXPECT_TRUE(r.anim.IsInState("Attack"));
  EXPECT_FLOAT_EQ(r.anim.NormalizedTime(), 1.0f);
  EXPECT_EQ(r.anim.CurrentSpriteFrame(), 2);
}

TEST(Animator, PlayRestartsFromTheStartEvenFromAnEvent) {
  Rig r;
  r.anim.Play("Attack");
  int restarts = 0;
  r.log.react = [&](const AnimationEvent& e) {
    // The count goes up only on end events, so just the first one restarts the clip; without it
    // the clip would restart at every end.
    if (e.name == "OnEndEvent" && restarts++ == 0) r.anim.Play("Attack");
  };
  r.Frames(30);
  // The restart replays every event once more, then the clip ends for good.
  EXPECT_EQ(r.log.heard.size(), 8u);
  EXPECT_EQ(r.log.heard.back(), "OnEndEvent@20");
}

TEST(Animator, LoopFiresOncePerPassAndDrivesTracks) {
  Rig r;
  r.anim.Play("Walk");
  r.Frames(3);  // 0.15 s
  // 0.15 s lies three quarters of the way from the key at 0 s to the key at 0.2 s, so y is 0.75.
  EXPECT_NEAR(r.obj.GetTransform().LocalPosition().y, 0.75f, 1e-4f);
  r.Frames(13);  // 0.8 s in all: two passes
  EXPECT_EQ(r.log.heard, (std::vector<std::string>{"Step@2", "Step@10"}));
  EXPECT_TRUE(r.anim.IsPlaying("Walk"));
  // The normalized time of a loop is not wrapped: 0.8 s over a length of 0.4 s gives 2.
  EXPECT_NEAR(r.anim.NormalizedTime(), 2.0f, 1e-3f);
  // Going from 0.8 s to 1.8 s passes the step at 0.9, 1.3 and 1.7 s, hence three more entries.
  r.anim.Advance(1.0f);  // a long frame: every pass passed gets its event
  EXPECT_EQ(r.log.heard.size(), 2u + 3u);
}

TEST(Animator, HidingStopsEventsAndUnknownClipsChangeNothing) {
  Rig r;
  r.anim.Play("Attack");
  r.log.react = [&](const AnimationEvent& e) {
    // Hiding happens during the first of two events due at the same time, so the second must be
    // dropped even within that frame.
    if (e.name == "OnThrowDamage") r.obj.SetActive(false);
  };
  r.Frames(20);
  EXPECT_EQ(r.log.heard, (std::vector<std::string>{"Begin@1", "OnThrowDamage@4(1)"}));
  EXPECT_FALSE(r.anim.Play("Nope"));
  EXPECT_EQ(r.anim.CurrentClipName(), "Attack");
}

TEST(Animator, ClipJsonErrorsNameTheField) {
  // The event has a time but no name; the error must add the event's own path to the prefix given
  // to the reader.
  nlohmann::json j = nlohmann::json::parse(R"({"name": "A", "events": [{"time": 1}]})");
  try {
    AnimationClip::FromJson(JsonReader(j, "Skill.json", "/components/0/clips/0"));
    FAIL();
  } catch (const TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find("Skill.json: /components/0/clips/0/events/0"),
              std::string::npos)
        << e.what();
  }
}

TEST(Camera, ScreenAndWorldPointsRoundTrip) {
  Scene scene;
  GameObject& camObj = scene.CreateObject("Main Camera");
  camObj.GetTransform().SetPosition({2, 1, -10});
  Camera& cam = camObj.AddComponent<Camera>();
  // Half the view's height in world units. The cases assume a 1280 x 720 screen with y pointing
  // down, so 72 pixels make one unit: (640, 288) is 72 pixels above the centre and lands at y = 1
  // + 1 = 2.
  cam.orthographicSize = 5.0f;
  struct Case {
    Vec2 screen;
    Vec2 world;
  };
  for (const auto& c : std::vector<Case>{{{640, 360}, {2, 1}},
                                         {{0, 720}, {2 - 5 * 16.0f / 9.0f, -4}},
                                         {{1280, 0}, {2 + 5 * 16.0f / 9.0f, 6}},
                                         {{640, 288}, {2, 2}}}) {
    Vec3 w = cam.ScreenToWorld(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    Vec2 back = cam.WorldToScreen(w);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
  }
}
