/*
 * Builds the title screen in code, as a tree of camera, stretched canvas, labels, progress bar and
 * error panel. The finished parts are handed by pointer to a TitleSystem component on the canvas,
 * which is then configured with hooks and addresses taken from the start-up context. Positions are
 * laid out for a picture of 1280 by 720. The language is settled once, before any wording is
 * chosen, and passed on to the TitleSystem.
 */
#include "services/startup/TitleScene.h"

#include <cstdlib>
#include <string_view>

#include "boot/TitleSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/settings/SettingScreens.h"

namespace bw {

using namespace engine;

// The first variable that is set and not empty decides alone. With LC_ALL=en_US.UTF-8 and
// LANG=ko_KR.UTF-8 the answer is false, because LANG is not reached.
bool SystemLanguageIsKorean() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) return std::string_view(v).substr(0, 2) == "ko";
  }
  return false;
}

namespace {

const Color Background = Color::Rgb8(0x12, 0x1a, 0x2c);
const Color Panel = Color::Rgb8(0x24, 0x2d, 0x48);
const Color Bar_Back = Color::Rgb8(0x2a, 0x33, 0x4d);
const Color Bar_Fill = Color::Rgb8(0x3b, 0x82, 0xf6);
const Color Title = Color::Rgb8(0xf5, 0xd0, 0x6b);
const Color Caption = Color::Rgb8(0xc8, 0xd2, 0xe8);

// The rectangle is measured from the parent's top left corner, not from the screen's.
GameObject& Box(Scene& scene, GameObject& parent, const char* name, RectF r) {
  GameObject& o = scene.CreateObject(name, &parent);
  o.AddComponent<RectTransform>().SetTopLeft(r.x, r.y, r.w, r.h);
  return o;
}

Text& Label(Scene& scene, GameObject& parent, const char* name, RectF r, float size, Color color,
            FontWeight weight = FontWeight::Regular) {
  Text& t = Box(scene, parent, name, r).AddComponent<Text>();
  t.fontSize = size;
  t.color = color;
  t.weight = weight;
  t.wrap = true;
  return t;
}

Image& Fill(GameObject& o, Color color, float radius) {
  Image& i = o.AddComponent<Image>();
  i.color = color;
  i.cornerRadius = radius;
  return i;
}

}  // namespace

Color TitleBackground() { return Background; }

void BuildTitleScene(Scene& scene, const StartupContext& context) {
  GameObject& cam = scene.CreateObject("Main Camera");
  cam.AddComponent<Camera>().background = Background;
  AddCameraResolution(cam, context);
  // Once a profile exists the title speaks its language; before, the system's.
  const bool korean = TitleLanguageIsKorean(context.systemKorean);

  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<RectTransform>().Stretch();

  Text& name = Label(scene, canvas, "NameText", {140, 170, 1000, 140}, 96, Title, FontWeight::Bold);
  name.shadowColor = Color::Rgb8(0, 0, 0, 0x90);
  name.shadowOffset = {4, 4};
  Text& caption = Label(scene, canvas, "CaptionText", {140, 330, 1000, 60}, 24, Caption);

  GameObject& barBack = Box(scene, canvas, "BarBack", {240, 560, 800, 28});
  Fill(barBack, Bar_Back, 14);
  GameObject& bar = Box(scene, barBack, "Bar", {0, 0, 800, 28});
  Fill(bar, Bar_Fill, 14);
  // The bar fills from its left edge as its x-scale grows.
  bar.GetComponent<RectTransform>()->pivot = {0.0f, 0.5f};
  // Both anchors sit on the parent's left edge and span its full height, so a height delta of 0
  // gives the bar the 28 units of its background. The 800 must equal the background's width, or a
  // scale of 1 would not fill it exactly.
  bar.GetComponent<RectTransform>()->anchorMin = {0.0f, 0.0f};
  bar.GetComponent<RectTransform>()->anchorMax = {0.0f, 1.0f};
  bar.GetComponent<RectTransform>()->anchoredPosition = {0.0f, 0.0f};
  bar.GetComponent<RectTransform>()->sizeDelta = {800.0f, 0.0f};
  bar.GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
  Text& count = Label(scene, canvas, "CountText", {540, 596, 200, 40}, 24, Caption);

  // The error panel dims everything behind it.
  GameObject& popup = Box(scene, canvas, "Popup", {0, 0, 1280, 720});
  Fill(popup, Color::Rgb8(0, 0, 0, 0xb0), 0);
  // Centred on the picture: 290 + 700 + 290 = 1280 across and 200 + 320 + 200 = 720 down.
  GameObject& panel = Box(scene, popup, "Panel", {290, 200, 700, 320});
  Image& panelImage = Fill(panel, Panel, 18);
  panelImage.outlineColor = Color::Rgb8(0x6a, 0x7c, 0xb0);
  panelImage.outlineWidth = 2;
  Text& popupText = Label(scene, panel, "PopupText", {40, 30, 620, 180}, 24, Color::White());
  GameObject& quit = Box(scene, panel, "QuitButton", {250, 230, 200, 60});
  Fill(quit, Bar_Fill, 14);
  Label(scene, quit, "Label", {0, 0, 200, 60}, 26, Color::White(), FontWeight::Bold).text =
      korean ? "종료" : "Quit";

  TitleSystem& title = canvas.AddComponent<TitleSystem>();
  title.progressBar = &bar;
  title.countText = &count;
  title.nameText = &name;
  title.captionText = &caption;
  title.popupObj = &popup;
  title.popupText = &popupText;
  // The listener keeps a reference to the component, so the TitleSystem has to live as long as the
  // button; both belong to this scene.
  quit.AddComponent<Button>().AddListener([&title] { title.ButtonQuit(); });
  // Hidden from the first frame on: the loop draws once before the scene's first update.
  popup.SetActive(false);

  TitleHooks hooks;
  // Copied out so that the hook holds the pointer itself and does not depend on the context
  // outliving this call.
  engine::SceneManager* scenes = context.scenes;
  hooks.loadMainAsync = [scenes] { return scenes ? scenes->LoadSceneAsync("Main") : nullptr; };
  hooks.quit = context.quit;
  hooks.log = context.log;
  hooks.onClockTampered = context.onClockTampered;
  title.Configure(hooks, context.http, context.timeSourceUrl, korean);
}

}  // namespace bw
