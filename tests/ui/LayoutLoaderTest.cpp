/*
 * Builds views and plain object trees from JSON layouts and checks what the loader makes of them.
 * Most tests write a layout into a temporary folder, point a loader at it and build into a fresh
 * scene, so files, loader and scene share nothing beyond the folder path. The good label layout
 * serves twice: as it stands for the binding test, and with one edit per case for the error texts.
 * The tab test adds the late start pass by hand, and the last test runs over the game's own layout
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/Scene.h"
#include "ui/LayoutLoader.h"
#include "ui/Localization.h"
#include "ui/PopupView.h"
#include "ui/SpriteSystem.h"
#include "ui/ToggleButtonSystem.h"
#include "ui/ToggleViewBase.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// A folder of layout files written by the test.
class LayoutFiles {
 public:
  // The process id keeps test processes that run side by side out of each other's folder. Two of
  // these objects alive in one process would share a folder, and the first to go would delete the
  // other's files, so create one at a time.
  LayoutFiles() : dir(fs::temp_directory_path() / ("bw_layouts_" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
  }
  ~LayoutFiles() { fs::remove_all(dir); }
  // Takes the name without its extension, as the loader does. The stream is a temporary that
  // closes at the end of the statement, so the text is on disk before a loader reads it.
  void Write(const std::string& name, const std::string& json) const {
    std::ofstream(dir / (name + ".json")) << json;
  }
  fs::path dir;
};

// A small view with one text and one object field.
class LabelView : public BaseViewStatic<LabelView> {
 public:
  engine::Ref<engine::Text> label;
  engine::Ref<engine::GameObject> badge;
  // The names given to the binder are the keys of the layout's "fields" object. A field bound here
  // but absent there is an error, which the misspelt field case below relies on.
  void BindLayout(LayoutBinder& b) override {
    BaseViewStatic<LabelView>::BindLayout(b);
    b.Component("label", label);
    b.Object("badge", badge);
  }
};

// The error cases edit this text and expect paths into it, so its order matters: the bindings are
// component 1 of the root, Label is child 0 of RootView and Badge is child 1. Adding or moving an
// entry changes those paths.
constexpr const char* Good_Label_View = R"({
  "components": [{"type": "Canvas"}, {"type": "ViewBindings", "startActive": true,
                  "fields": {"label": "RootView/Label", "badge": "RootView/Badge"}}],
  "children": [{"name": "RootView", "children": [
    {"name": "Label", "components": [{"type": "RectTransform", "rect": [24, 24, 300, 40]},
                                     {"type": "Text", "locKey": "예", "fontSize": 24, "color": "#ffcc00"}]},
    {"name": "Badge", "active": false, "components": [{"type": "Image", "icon": "Money2"}]}]}]})";

TEST(LayoutLoader, BuildsAViewAndBindsItsFieldsBeforeItWakes) {
  LayoutFiles files;
  files.Write("LabelView", Good_Label_View);
  LayoutLoader loader(files.dir);
  engine::Scene scene;
  LabelView& view = loader.BuildView<LabelView>(scene, "LabelView");
  EXPECT_EQ(LabelView::Inst(), &view);
  EXPECT_TRUE(view.IsActive());  // startActive from the layout
  ASSERT_TRUE(view.label);
  EXPECT_EQ(view.label->text, "예");
  // The layout's "#ffcc00" splits into ff, cc and 00, that is 255, 204 and 0.
  EXPECT_EQ(view.label->color, engine::Color::Rgb8(0xff, 0xcc, 0x00));
  EXPECT_EQ(view.badge->Name(), "Badge");
  ASSERT_NE(view.badge->GetComponent<engine::Image>()->bitmap, nullptr);
  // A layout's currency icon is the picture the currency bar shows, not a look-alike.
  SpriteSystem sprites;
  const Sprite shown = sprites.GetMoneyIcon(MoneyType::Money2);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(view.badge->GetComponent<engine::Image>()->bitmap->Bytes(), shown->Bytes());

  // The translator is set through a free function and not through the view, so it is reset at the
  // end to keep it from reaching later tests.
  SetUiTranslator([](std::string_view key) { return key == "예" ? "Yes" : std::string(key); });
  LocalizeTexts(view.Object());
  LocalizeTexts(view.Object());  // a second pass translates the key again, not the text
  EXPECT_EQ(view.label->text, "Yes");
  SetUiTranslator(nullptr);
}

TEST(LayoutLoader, MistakesNameTheFileAndTheJsonPath) {
  struct Case {
    const char* name;
    // The first place where this text occurs in the good layout is replaced by the next field, so
    // it must be long enough to hit the intended spot. The closing brace in the missing object
    // case is part of that text.
    std::string from;
    std::string to;
    std::string message;  // expected after "<file>: "
  };
  const Case cases[] = {
      {"misspelt field", "\"badge\": \"RootView/Badge\"", "\"badg\": \"RootView/Badge\"",
       "/components/1/fields: the view's field \"badge\" is not bound"},
      {"missing object", "\"RootView/Badge\"}", "\"RootView/Nothing\"}",
       "/components/1/fields/badge: no object \"RootView/Nothing\" below the layout's root"},
      {"wrong widget", "\"label\": \"RootView/Label\"", "\"label\": \"RootView/Badge\"",
       "/components/1/fields/label: object \"RootView/Badge\" has no widget of the kind"},
      {"small text", "\"fontSize\": 24", "\"fontSize\": 14",
       "/children/0/children/0/components/1/fontSize: text must be at least 18 units"},
      {"bad colour", "#ffcc00", "yellow",
       "/children/0/children/0/components/1/color: expected a colour"},
      {"unknown setting", "\"fontSize\": 24", "\"fontSzie\": 24",
       "/children/0/children/0/components/1/fontSzie: unknown setting"},
      {"unknown icon", "Money2", "Money9", "/children/0/children/1/components/0/icon: no icon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string json = Good_Label_View;
    size_t at = json.find(c.from);
    // Stops the test when an edit no longer matches the layout; otherwise the case would run on an
    // unchanged, valid layout.
    ASSERT_NE(at, std::string::npos);
    json.replace(at, c.from.size(), c.to);
    LayoutFiles files;
    files.Write("LabelView", json);
    LayoutLoader loader(files.dir);
    engine::Scene scene;
    try {
      loader.BuildView<LabelView>(scene, "LabelView");
      ADD_FAILURE() << "no error";
    } catch (const engine::TemplateError& e) {
      std::string file = (files.dir / "LabelView.json").string();
      // Searching backwards from position 0 can match at the start alone, so this is a prefix
      // test. The real message may go on after the expected part, as with "no icon".
      EXPECT_EQ(std::string(e.what()).rfind(file + ": " + c.message, 0), 0u) << e.what();
    }
    // A tick of zero length lets the scene finish a frame before its root objects are counted,
    // without moving time on.
    scene.Tick(0.0f);
    EXPECT_EQ(scene.RootCount(), 0u);  // nothing half-built is left behind
  }
}

// The number has no use inside the class; it makes SubView<1> and SubView<2> separate types, each
// with its own base class and so its own static members.
template <int N>
class SubView : public ToggleViewBase<SubView<N>> {};

TEST(LayoutLoader, TabButtonsFindTheirSubViewsByPathInTheLateStartPass) {
  LayoutFiles files;
  files.Write("Tabs", R"({"children": [
    {"name": "Tab1", "components": [{"type": "Image"}, {"type": "Button"},
      {"type": "BlueToggleButton", "number": 1, "toggleGroupName": "ShopView",
       "targetToggleView": "Pages/First"}]},
    {"name": "Tab2", "components": [{"type": "Image"}, {"type": "Button"},
      {"type": "BlueToggleButton", "number": 2, "toggleGroupName": "ShopView",
       "targetToggleView": "Pages/Second"}]},
    {"name": "Tab3", "components": [{"type": "Image"}, {"type": "Button"},
      {"type": "BlueToggleButton", "number": 3, "toggleGroupName": "ShopView",
       "targetToggleView": "Pages/Missing"}]}]})");
  LayoutLoader loader(files.dir);
  engine::Scene scene;
  auto& system = scene.CreateObject("Systems").AddComponent<ToggleButtonSystem>();
  engine::GameObject& pages = scene.CreateObject("Pages");
  auto& first = scene.CreateObject("First", &pages).AddComponent<SubView<1>>();
  auto& second = scene.CreateObject("Second", &pages).AddComponent<SubView<2>>();
  engine::GameObject& tabs = loader.Build(scene, "Tabs");
  // Building the layout does not run this pass, so the test does. It comes after both the pages
  // and the tabs exist, since the buttons look up their target paths here.
  for (auto* c : scene.FindComponents<ILateStart>(true)) c->LateStart();

  ASSERT_EQ(system.toggleButtons["ShopView"].size(), 3u);
  // No tab was chosen before, and the first page opens.
  system.ActivePrevToggle("ShopView");
  EXPECT_TRUE(first.IsActive());
  tabs.Find("Tab2")->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(second.IsActive());
  tabs.Find("Tab3")->GetComponent<engine::Button>()->Click();  // its page does not exist
  EXPECT_TRUE(second.IsActive());
  // The click on Tab3 changes neither the open page nor the remembered number, which stays 2 from
  // the click on Tab2.
  EXPECT_EQ(system.prevSelectToggleButtonNums["ShopView"], 2);
}

TEST(LayoutLoader, EveryGameLayoutBuildsAndKeepsTextReadable) {
  LayoutLoader loader;
  for (const auto& entry : fs::directory_iterator(LayoutLoader::DefaultRoot())) {
    // Colors.json lies in the same folder but is not built as a layout.
    if (entry.path().extension() != ".json" || entry.path().stem() == "Colors") continue;
    SCOPED_TRACE(entry.path().string());
    engine::Scene scene;
    engine::GameObject* root = nullptr;
    // A failure here does not end the test. The root stays null, the loop moves on, and the
    // remaining layouts are still tried.
    EXPECT_NO_THROW(root = &loader.Build(scene, entry.path().stem().string()));
    if (root == nullptr) continue;
    for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(true)) {
      EXPECT_GE(t->fontSize, Min_Text_Size);
    }
  }
}

}  // namespace
}  // namespace bw
