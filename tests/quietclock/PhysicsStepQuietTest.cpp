// The quiet clock only pays while Box2D's step still asks for the time. When this fails after
// a Box2D upgrade, the step no longer uses b2Timer or gettimeofday (or no longer opens the
// scope), and engine_quietclock can be deleted together with QuietClockScope.
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/quietclock/QuietClockCalls.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

using namespace bw::engine;

TEST(QuietClock, APhysicsStepAsksTheQuietClockForTheTime) {
  Scene scene;
  GameObject& box = scene.CreateObject("box");
  box.AddComponent<Rigidbody2D>(BodyType::Dynamic);
  box.AddComponent<BoxCollider2D>(Vec2{1, 1});
  const uint64_t before = QuietClockAnsweredCalls();
  scene.Tick(0.02f);
  EXPECT_GT(QuietClockAnsweredCalls(), before)
      << "a physics step read no clock inside a QuietClockScope: Box2D no longer times its "
         "step this way (or the step lost its scope), so the b2Timer and gettimeofday "
         "interpositions in engine/quietclock buy nothing; remove them and QuietClockScope";
}
