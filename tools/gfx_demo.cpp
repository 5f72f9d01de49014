// bw-gfx-demo: a small scene that shows what the engine draws: a panel, a button, Korean and
// English text, bars, an input field, a recycling list and sprites that move.
//   bw-gfx-demo [--script FILE] [--fast] [--headless] [--keep-aspect]
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/audio/Synth.h"
#include "engine/automation/Script.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"

using namespace bw::engine;

namespace {

const Color Panel_Color = Color::Rgb8(0x14, 0x1a, 0x2e, 0xd9);
const Color Title_Color = Color::Rgb8(0x3a, 0x4a, 0x78);
const Color Blue = Color::Rgb8(0x3b, 0x82, 0xf6);

/// Walks its object back and forth along x and bobs it.
class Patrol : public ClonableComponent<Patrol> {
 public:
  // `from` and `to` are limits on x, `speed` is in units per second and `bob` is the height of a
  // hop. Callers change them after AddComponent and leave the rest at these defaults.
  float from = 0, to = 4, speed = 1.5f, bob = 0.08f;

 protected:
  // The step is not clamped, so the object can pass a limit by up to one frame's movement. At x
  // 3.99 with speed 1.5 and dt 0.016 it reaches 4.014, turns, and is back at 3.99 a frame later.
  // The direction is set outright, not negated, so an object still beyond a limit keeps heading
  // back instead of flipping each frame.
  void Update(float dt) override {
    t += dt;
    Vec3 p = GetTransform().Position();
    p.x += dir * speed * dt;
    if (p.x > to) dir = -1;
    if (p.x < from) dir = 1;
    // The absolute value turns the sine into hops: y stays between baseY and baseY + bob and
    // touches the ground about every 0.52 seconds (pi / 6).
    p.y = baseY + std::fabs(std::sin(t * 6.0f)) * bob;
    GetTransform().SetPosition(p);
    if (auto* s = GetComponent<SpriteRenderer>()) s->flipX = dir < 0;
  }
  // The resting height is read once here, so the object must be placed before this runs. Update
  // then overwrites y each frame, and a later change of y from elsewhere is lost.
  void Start() override { baseY = GetTransform().Position().y; }

 private:
  // `t` is the time since the first update, and `dir` is 1 for rightward and -1 for leftward
  // movement.
  float t = 0, dir = 1, baseY = 0;
};

// Creates a child of `parent` with a rectangle set from its top left corner. Nested calls use the
// parent's own corner as origin, as the experience bar's fill does with {0, 0, 360, 22}.
GameObject& Ui(Scene& scene, GameObject& parent, const char* name, RectF r) {
  GameObject& o = scene.CreateObject(name, &parent);
  o.AddComponent<RectTransform>().SetTopLeft(r.x, r.y, r.w, r.h);
  return o;
}

// Returns the Text so that a caller can go on to set what has no parameter here, such as weight,
// wrapping or colour.
Text& Label(Scene& scene, GameObject& parent, const char* name, RectF r, std::string s, float size,
            TextAlign align = TextAlign::Center) {
  Text& t = Ui(scene, parent, name, r).AddComponent<Text>();
  t.text = std::move(s);
  t.fontSize = size;
  t.align = align;
  return t;
}

// Places each moving object before it gets its Patrol, because Patrol takes its resting height
// from the position.
void BuildWorld(Scene& scene) {
  GameObject& cam = scene.CreateObject("Main Camera");
  cam.AddComponent<Camera>().background = Color::Rgb8(0xc8, 0xe6, 0xc0);
  cam.GetTransform().SetPosition({0, 0, 0});

  SpriteRenderer& ground = scene.CreateObject("Ground").AddComponent<SpriteRenderer>();
  ground.AddPart(SpriteShape::Rect, {0, -2.6f}, {14, 2.2f}, Color::Rgb8(0x5a, 0x8a, 0x3c));
  ground.AddPart(SpriteShape::Rect, {0, -1.55f}, {14, 0.12f}, Color::Rgb8(0x3e, 0x6b, 0x2a));
  for (int i = 0; i < 5; ++i) {
    // The trees stand at x -6.0, -2.9, 0.2, 3.3 and 6.4.
    float x = -6.0f + 3.1f * float(i);
    ground.AddPart(SpriteShape::Rect, {x, -0.9f}, {0.25f, 1.3f}, Color::Rgb8(0x5b, 0x3a, 0x22));
    // Here and below, a part's reference is finished with before the next AddPart on the same
    // renderer, so nothing depends on references staying valid while parts are added. Keep that
    // order when adding parts.
    SpritePart& crown =
        ground.AddPart(SpriteShape::Circle, {x, 0.0f}, {1.4f, 1.4f}, Color::Rgb8(0x2f, 0x6b, 0x3a));
    crown.outlineColor = Color::Rgb8(0x1d, 0x45, 0x25);
    crown.outlineWidth = 3;
  }
  // Lower than the fireball's 5; the hero and the slime keep the default order.
  ground.sortingOrder = -10;

  GameObject& hero = scene.CreateObject("Hero");
  hero.GetTransform().SetPosition({-3.4f, -1.0f, 0});
  SpriteRenderer& h = hero.AddComponent<SpriteRenderer>();
  SpritePart& robe =
      h.AddPart(SpriteShape::RoundedRect, {0, 0}, {0.8f, 1.0f}, Color::Rgb8(0x6d, 0x3f, 0xb5));
  robe.radius = 0.2f;
  robe.outlineColor = Color::Rgb8(0x3b, 0x1f, 0x6b);
  robe.outlineWidth = 3;
  SpritePart& head =
      h.AddPart(SpriteShape::Circle, {0, 0.75f}, {0.62f, 0.62f}, Color::Rgb8(0xf5, 0xd0, 0xa9));
  head.outlineColor = Color::Rgb8(0x8a, 0x5a, 0x3c);
  head.outlineWidth = 3;
  SpritePart& hat =
      h.AddPart(SpriteShape::Polygon, {0, 1.05f}, {1, 1}, Color::Rgb8(0x4b, 0x2a, 0x8a));
  hat.points = {{-0.45f, 0}, {0.45f, 0}, {0.1f, 0.7f}};
  SpritePart& staff =
      h.AddPart(SpriteShape::Line, {0.55f, 0}, {1, 1}, Color::Rgb8(0x7a, 0x4a, 0x22));
  // The staff's upper point is at height 1.0, and the orb added next is centred at 1.05 on the
  // same x of 0.55, so it sits on the tip.
  staff.points = {{0, -0.5f}, {0, 1.0f}};
  staff.outlineWidth = 6;
  h.AddPart(SpriteShape::Circle, {0.55f, 1.05f}, {0.25f, 0.25f}, Color::Rgb8(0x7d, 0xd3, 0xfc));
  // With speed 0 the hero bobs in place. Its x of -3.4 is below the default `from` of 0, so Update
  // sets the direction to 1 each frame and the sprite is never flipped.
  hero.AddComponent<Patrol>().speed = 0.0f;

  GameObject& slime = scene.CreateObject("Slime");
  slime.GetTransform().SetPosition({1.0f, -1.25f, 0});
  SpriteRenderer& s = slime.AddComponent<SpriteRenderer>();
  SpritePart& body =
      s.AddPart(SpriteShape::Ellipse, {0, 0}, {1.0f, 0.75f}, Color::Rgb8(0x6c, 0xd4, 0x5a));
  body.outlineColor = Color::Rgb8(0x2e, 0x7a, 0x26);
  body.outlineWidth = 3;
  // Both eyes are right of the centre, which suits the rightward heading, where Patrol leaves
  // flipX false.
  s.AddPart(SpriteShape::Circle, {0.18f, 0.08f}, {0.16f, 0.16f}, Color::Black());
  s.AddPart(SpriteShape::Circle, {0.38f, 0.08f}, {0.16f, 0.16f}, Color::Black());
  // The slime starts at x 1.0, inside its range, and moves right first. At the default speed of
  // 1.5 one full crossing of 5.5 units takes about 3.7 seconds.
  Patrol& p = slime.AddComponent<Patrol>();
  p.from = -0.5f;
  p.to = 5.0f;

  GameObject& fire = scene.CreateObject("Fireball");
  fire.GetTransform().SetPosition({-1.6f, -0.6f, 0});
  SpriteRenderer& f = fire.AddComponent<SpriteRenderer>();
  f.AddPart(SpriteShape::Circle, {0, 0}, {0.45f, 0.45f}, Color::Rgb8(0xff, 0x8a, 0x1e));
  f.AddPart(SpriteShape::Circle, {0.05f, 0.03f}, {0.22f, 0.22f}, Color::Rgb8(0xff, 0xe0, 0x6a));
  SpritePart& ring =
      f.AddPart(SpriteShape::Arc, {0, 0}, {0.8f, 0.8f}, Color::Rgb8(0xff, 0x6a, 0x00, 0xa0));
  ring.radius = 0.32f;
  // The arc runs from 100 to 260 degrees, centred on 180.
  ring.startDeg = 100;
  ring.sweepDeg = 160;
  f.sortingOrder = 5;
  Patrol& fp = fire.AddComponent<Patrol>();
  // The left limit equals the starting x, so the first flight covers the full 7.1 units, in about
  // 2.4 seconds at speed 3.
  fp.from = -1.6f;
  fp.to = 5.5f;
  fp.speed = 3.0f;
  fp.bob = 0.02f;
}

// Builds the whole interface under one canvas. The button's listener keeps references to `app` and
// to two components made here, so the application and the scene must outlive any click.
void BuildUi(Scene& scene, Application& app, ClipId click) {
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();

  // Top HUD: level, experience and mana.
  GameObject& hud = Ui(scene, canvas, "Hud", {24, 24, 520, 92});
  hud.AddComponent<Image>().color = Panel_Color;
  Label(scene, hud, "Level", {16, 10, 120, 32}, "Lv.12", 26, TextAlign::Left).weight =
      FontWeight::Bold;
  GameObject& exp = Ui(scene, hud, "ExpBar", {140, 16, 360, 22});
  Image& expBack = exp.AddComponent<Image>();
  expBack.color = Color::Rgb8(0x2a, 0x2f, 0x45);
  expBack.cornerRadius = 11;
  Image& expFill = Ui(scene, exp, "Fill", {0, 0, 360, 22}).AddComponent<Image>();
  expFill.color = Color::Rgb8(0xfa, 0xcc, 0x15);
  expFill.cornerRadius = 11;
  expFill.fillMethod = FillMethod::Horizontal;
  // Fill and caption are set separately: 0.62 here belongs to "62.00%" below, and 0.35 to "MP
  // 35.00%". A change to one needs the same change in the other.
  expFill.fillAmount = 0.62f;
  Label(scene, exp, "ExpText", {0, 0, 360, 22}, "62.00%", 18);
  Image& mp = Ui(scene, hud, "MpBar", {140, 52, 360, 22}).AddComponent<Image>();
  mp.color = Blue;
  mp.cornerRadius = 11;
  mp.fillMethod = FillMethod::Horizontal;
  mp.fillAmount = 0.35f;
  Label(scene, hud, "MpText", {140, 52, 360, 22}, "MP 35.00%", 18);

  // A dialog panel with a title bar, Korean and English text and a button.
  GameObject& panel = Ui(scene, canvas, "Panel", {340, 170, 600, 330});
  Image& panelImage = panel.AddComponent<Image>();
  panelImage.color = Panel_Color;
  panelImage.cornerRadius = 18;
  panelImage.outlineColor = Color::Rgb8(0x0a, 0x0d, 0x18);
  panelImage.outlineWidth = 2;
  Image& title = Ui(scene, panel, "TitleBar", {0, 0, 600, 56}).AddComponent<Image>();
  title.color = Title_Color;
  title.cornerRadius = 18;
  Label(scene, panel, "Title", {0, 0, 600, 56}, "안내", 28).weight = FontWeight::Bold;
  Text& body =
      Label(scene, panel, "Body", {30, 70, 540, 100},
            "마법사가 숲에서 슬라임과 싸웁니다.\nThe wizard fights a slime in the forest.", 22);
  // The text is set in a box 540 wide, so longer wording breaks into lines in addition to its own
  // newline.
  body.wrap = true;
  Text& count = Label(scene, panel, "Count", {30, 170, 540, 30}, "클릭 0회 / 0 clicks", 20);
  count.color = Color::Rgb8(0xcb, 0xd5, 0xe1);

  GameObject& nameObj = Ui(scene, panel, "Name", {30, 210, 300, 50});
  Image& nameBack = nameObj.AddComponent<Image>();
  nameBack.color = Color::Rgb8(0x0b, 0x10, 0x20);
  nameBack.cornerRadius = 10;
  nameBack.outlineColor = Color::Rgb8(0x47, 0x55, 0x69);
  nameBack.outlineWidth = 2;
  InputField& name = nameObj.AddComponent<InputField>();
  name.placeholder = "이름 / Name";
  name.characterLimit = 12;

  GameObject& buttonObj = Ui(scene, panel, "OkButton", {360, 210, 210, 50});
  Image& buttonImage = buttonObj.AddComponent<Image>();
  buttonImage.color = Blue;
  buttonImage.cornerRadius = 12;
  Label(scene, buttonObj, "Label", {0, 0, 210, 50}, "확인 OK", 24).weight = FontWeight::Bold;
  Button& button = buttonObj.AddComponent<Button>();
  // The counter is shared with the listener, which holds its own pointer to it, so it survives the
  // return from this function.
  auto clicks = std::make_shared<int>(0);
  button.AddListener([&app, clicks, &count, &name, click] {
    ++*clicks;
    // A second click with "Ann" in the field shows "클릭 2회 / 2 clicks — Ann"; with an empty field
    // the dash is left out too.
    count.text = "클릭 " + std::to_string(*clicks) + "회 / " + std::to_string(*clicks) + " clicks" +
                 (name.Value().empty() ? "" : " — " + name.Value());
    app.Backend().Audio().PlayOneShot(click, 0.7f);
  });

  // A recycling list on the right.
  GameObject& listBack = Ui(scene, canvas, "ListBack", {980, 150, 276, 420});
  listBack.AddComponent<Image>().color = Panel_Color;
  GameObject& listObj = Ui(scene, listBack, "List", {8, 8, 260, 404});
  ScrollList& list = listObj.AddComponent<ScrollList>();
  // A row takes 62 with its spacing, so the list's height of 404 has room for about six and a half
  // rows of the 50.
  list.rowHeight = 56;
  list.spacing = 6;
  // Builds what is the same for each row, while bindRow fills in what depends on the index. Since
  // rows are reused, anything that differs between items must be set in bindRow, or a row would
  // keep the look of its former item.
  list.createRow = [&scene](GameObject& parent) -> GameObject& {
    GameObject& row = scene.CreateObject("Row", &parent);
    Image& back = row.AddComponent<Image>();
    back.color = Color::Rgb8(0x7d, 0xb4, 0xf5);
    back.cornerRadius = 10;
    Text& t = Ui(scene, row, "Label", {14, 0, 232, 56}).AddComponent<Text>();
    t.align = TextAlign::Left;
    t.color = Color::Rgb8(0x10, 0x18, 0x30);
    return row;
  };
  list.bindRow = [](GameObject& row, int index) {
    // Relies on the child being named "Label", as createRow names it; the lookup is not tested for
    // null. Index 0 is shown as item 1.
    row.Find("Label")->GetComponent<Text>()->text =
        "아이템 " + std::to_string(index + 1) + " / Item " + std::to_string(index + 1);
  };
  // Comes after the sizes and both callbacks are set, so that they are in place for any rows the
  // list makes from here on.
  list.SetItemCount(50);

  // Bottom: eight magic slots with a radial cooldown on the third.
  for (int i = 0; i < 8; ++i) {
    // Slots are 76 wide and 88 apart, which leaves a gap of 12. The last one starts at 292 + 7 *
    // 88 = 908 and ends at 984.
    GameObject& slot = Ui(scene, canvas, "Slot", {292 + float(i) * 88, 612, 76, 76});
    Image& img = slot.AddComponent<Image>();
    img.color = Color::Rgb8(0x1e, 0x29, 0x3b);
    img.outlineColor = Color::Rgb8(0x94, 0xa3, 0xb8);
    img.outlineWidth = 3;
    Label(scene, slot, "Num", {0, 0, 76, 76}, std::to_string(i + 1), 26).weight = FontWeight::Bold;
    // Index 2 is the slot labelled 3.
    if (i == 2) {
      Image& cd = Ui(scene, slot, "Cooldown", {0, 0, 76, 76}).AddComponent<Image>();
      cd.color = Color(0, 0, 0, 0.55f);
      cd.fillMethod = FillMethod::Radial360;
      cd.fillAmount = 0.4f;
      // The overlay covers the whole slot, so it is taken out of pointer hits to leave them to
      // what lies beneath.
      cd.raycastTarget = false;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string scriptPath;
  bool fast = false, headless = false, keepAspect = false;
  for (int i = 1; i < argc; ++i) {
    // When "--script" is the last argument this test fails, no later branch matches, and the usage
    // text is printed.
    if (!std::strcmp(argv[i], "--script") && i + 1 < argc) {
      scriptPath = argv[++i];
    } else if (!std::strcmp(argv[i], "--fast")) {
      fast = true;
    } else if (!std::strcmp(argv[i], "--headless")) {
      headless = true;
    } else if (!std::strcmp(argv[i], "--keep-aspect")) {
      keepAspect = true;
    } else {
      std::fprintf(stderr,
                   "usage: bw-gfx-demo [--script FILE] [--fast] [--headless] [--keep-aspect]\n");
      return 2;
    }
  }
  ParsedScript script;
  if (!scriptPath.empty()) {
    script = LoadScriptFile(scriptPath);
    // All errors are listed before giving up, and this happens before a backend exists, so a bad
    // script never opens a window.
    for (const ScriptError& e : script.errors) {
      std::fprintf(stderr, "%s: %s\n", scriptPath.c_str(), e.ToString().c_str());
    }
    if (!script.Ok()) return 2;
  }
  // Only the SDL backend can fail to be created here, and only it receives the keep-aspect
  // setting; with --headless that flag has no effect.
  std::unique_ptr<IBackend> backend;
  if (headless) {
    backend = std::make_unique<HeadlessBackend>();
  } else {
    SdlBackendOptions o;
    o.keepAspect = keepAspect;
    std::string error;
    backend = SdlBackend::Create(o, &error);
    if (!backend) {
      std::fprintf(stderr, "bw-gfx-demo: %s\n", error.c_str());
      return 1;
    }
  }
  // The clips are loaded before the scene is built because the button's listener needs the click
  // id.
  ClipId click = backend->Audio().LoadClip(RenderPreset(SoundPreset::ButtonClick));
  ClipId music = backend->Audio().LoadClip(RenderPreset(SoundPreset::MusicHome));
  backend->Audio().PlayMusic(music, 0.4f);

  Scene scene("Demo");
  ApplicationOptions options;
  options.fast = fast;
  options.screenshotDir = "/tmp";
  // Declared after the backend and the scene, which it refers to, so it is destroyed before them.
  // Keep this order of declaration.
  Application app(*backend, options);
  BuildWorld(scene);
  BuildUi(scene, app, click);
  app.SetScene(&scene);
  app.SetBackHandler([&app] { app.Quit(0); });
  if (!scriptPath.empty()) app.SetScript(script.commands);
  return app.Run();
}
