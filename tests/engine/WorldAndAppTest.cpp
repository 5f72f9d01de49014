/*
 * Checks the camera mapping, the drawing order of sprites and the application loop on the headless
 * backend. The application tests feed input by script, by injected window events or by real
 * process signals, then run frames and check what the handlers recorded. A frame that returns
 * false marks the end of the run.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "UiTestSupport.h"
#include "engine/automation/Script.h"
#include "engine/platform/StopSignal.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/ui/InputField.h"

namespace bw::engine {
namespace {

TEST(CameraTest, MapsWorldToCanvasAndBack) {
  Scene scene("world");
  GameObject& cam = scene.CreateObject("Camera");
  Camera& camera = cam.AddComponent<Camera>();
  // The camera's position maps to the canvas centre, so world (2, 1) lands on (640, 360).
  cam.GetTransform().SetPosition({2, 1, 0});
  EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 100.0f);
  EXPECT_EQ(camera.WorldToScreen({2, 1, 0}), (Vec2{640, 360}));
  // One unit right and one up at 100 pixels per unit gives 640 + 100 and 360 - 100.
  EXPECT_EQ(camera.WorldToScreen({3, 2, 0}), (Vec2{740, 260}));  // y up in the world
  Vec3 back = camera.ScreenToWorld({740, 260});
  EXPECT_FLOAT_EQ(back.x, 3);
  EXPECT_FLOAT_EQ(back.y, 2);
}

TEST(WorldRendererTest, DrawsInSortingOrderThenCreationOrder) {
  Scene scene("world");
  scene.CreateObject("Camera").AddComponent<Camera>();
  std::vector<std::string> order;
  auto add = [&](const std::string& name, int sorting) {
    GameObject& o = scene.CreateObject(name);
    SpriteRenderer& s = o.AddComponent<SpriteRenderer>();
    s.sortingOrder = sorting;
    // The name is captured by value because the parameter is gone when the sprite is drawn; the
    // order vector outlives the drawing and is held by reference.
    s.customDraw = [&order, name](const SpriteRenderer&, const SpriteDrawContext&) {
      order.push_back(name);
    };
    return &o;
  };
  add("front", 10);
  add("back1", 0);
  GameObject* hidden = add("hidden", 0);
  add("back2", 0);
  hidden->SetActive(false);
  HeadlessBackend backend;
  TextureCache textures(backend.Renderer());
  WorldRenderer world;
  // The inactive sprite is neither drawn nor counted. The two sprites with order 0 keep the order
  // in which they were created, and "front" comes last although it was added first.
  EXPECT_EQ(world.Draw(scene, backend.Renderer(), textures), 3);
  EXPECT_EQ(order, (std::vector<std::string>{"back1", "back2", "front"}));
}

// A scene with a button, an input field and a moving sprite, driven by a script.
TEST(ApplicationTest, ScriptedRunOnTheHeadlessBackend) {
  Scene scene("Main");
  scene.CreateObject("Camera").AddComponent<Camera>();
  GameObject& canvas = testing_ui::AddCanvas(scene, "Canvas", 0);
  int clicks = 0;
  testing_ui::AddButton(scene, canvas, "Start", {540, 300, 200, 80}, &clicks);
  GameObject& nameObj = testing_ui::AddPanel(scene, canvas, "Name", {440, 450, 400, 60});
  InputField& name = nameObj.AddComponent<InputField>();
  std::string submitted;
  name.onSubmit = [&](const std::string& v) { submitted = v; };

  HeadlessBackend backend;
  ApplicationOptions options;
  options.fast = true;
  // At 0.02 s a frame, the script's wait of 0.5 s takes about 25 frames, however fast they really
  // run.
  options.fastFrameDt = 0.02f;
  Application app(backend, options);
  app.SetScene(&scene);
  int backs = 0;
  app.SetBackHandler([&] { ++backs; });
  std::vector<bool> pauses;
  app.SetPauseHandler([&](bool p) { pauses.push_back(p); });

  // The first click hits the Start button, which spans x 540 to 740 and y 300 to 380. The second
  // lands in the name field and gives it the focus that the typing needs. Backspace then removes
  // the x before Return submits.
  ParsedScript script = ParseScript(R"(# a short session
click 640 340
wait 0.5
click 640 480
type 마법사x
key Backspace
key Return
key Escape      # the field keeps Return and Backspace, not the back key
screenshot /tmp/bw-headless.png
quit
)");
  ASSERT_TRUE(script.Ok());
  app.SetScript(script.commands);
  // The events are queued before Run and handled once it starts, giving one pause and one resume.
  backend.InjectEvent(InputEvent::Window(InputEventType::FocusLost));
  backend.InjectEvent(InputEvent::Window(InputEventType::FocusGained));
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(submitted, "마법사");
  EXPECT_EQ(backs, 1);
  EXPECT_TRUE(app.ScriptFinished());
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  EXPECT_GE(app.GameTime(), 0.5);
  // The upper bound shows that the rest of the script adds less than half a second to the wait.
  EXPECT_LT(app.GameTime(), 1.0);
  EXPECT_EQ(backend.TextInputOn(), true);  // the field still has the focus
}

TEST(ApplicationTest, CloseRequestQuitsWithoutAHandler) {
  HeadlessBackend backend;
  Application app(backend, {.fast = true});
  backend.InjectEvent(InputEvent::Window(InputEventType::CloseRequested));
  // The frame that handles the close request already returns false, so a loop on RunFrame stops at
  // once.
  EXPECT_FALSE(app.RunFrame(0.016f));
  EXPECT_TRUE(app.Quitting());
}

TEST(ApplicationTest, ARunEndsWithItsScript) {
  // No "quit" at the end: the run still ends once the script has run out.
  HeadlessBackend backend;
  Application app(backend, {.fast = true});
  app.SetScript(ParseScript("wait 0.1\nkey a\n").commands);
  // The cap of 500 keeps a run that never ends from hanging the test. The wait of 0.1 s is about
  // five frames of 0.02 s, so fewer than 20 leaves room for the key and the shutdown.
  int frames = 0;
  while (app.RunFrame(0.02f) && frames < 500) ++frames;
  EXPECT_TRUE(app.Quitting());
  EXPECT_TRUE(app.ScriptFinished());
  EXPECT_LT(frames, 20);
}

TEST(ApplicationTest, StopSignalsCloseTheGameAsTheWindowDoes) {
  // Signal handlers belong to the whole process, so one call serves all three passes of the loop.
  InstallStopSignalHandlers();
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    HeadlessBackend backend;
    Application app(backend, {.fast = true});
    int closes = 0;
    app.SetCloseHandler([&] {
      ++closes;  // the game saves here
      app.Quit(0);
    });
    // Without a new signal the frame goes on. From the second pass on, this also shows that the
    // previous signal was used up and does not close the next application.
    EXPECT_TRUE(app.RunFrame(0.016f));
    // raise runs the handler in this thread before it returns, so the next frame is sure to see
    // the signal.
    ASSERT_EQ(std::raise(signal), 0);  // handled: the process lives on
    EXPECT_FALSE(app.RunFrame(0.016f));
    EXPECT_EQ(closes, 1);
  }
}

}  // namespace
}  // namespace bw::engine
