/*
 * Turns the entries of a UI layout file into live components. RegisterUiKinds ties each kind name
 * to a factory, which the registry can call with a target object and a JSON reader. A factory
 * first rejects unknown keys, then adds its component and copies the settings over it, often with
 * the component's current value as the fallback, so a setting left out keeps the component's own
 * default. Bad values are reported through the reader's FailAt and Fail, and the code after those
 * calls relies on them not returning.
 */
#include "ui/UiComponentKinds.h"

#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "ui/BattleIconPainter.h"
#include "ui/IconPainter.h"
#include "ui/SpriteSystem.h"
#include "ui/ToggleButtonBase.h"
#include "ui/UiJson.h"
#include "ui/UiWidgets.h"

namespace bw {
namespace {

using engine::JsonReader;

// Settings a kind does not know are mistakes (a misspelt "fontSzie" would silently do nothing).
void CheckKeys(const JsonReader& j, std::initializer_list<const char*> known) {
  for (const auto& [key, value] : j.Value().items()) {
    // These keys are accepted for every kind, so the lists passed in by the factories leave them
    // out.
    if (key == "type" || key == "enabled" || key == "comment") continue;
    bool found = false;
    for (const char* k : known) found = found || key == k;
    if (!found) j.FailAt(key, "unknown setting \"" + key + "\"");
  }
}

// A missing key gives the fallback, but a key that is present must hold a valid colour: a number
// or null ends in the same message as a malformed text. The last line dereferences the optional,
// so FailAt must leave the function when parsing failed.
engine::Color ColorField(const JsonReader& j, const std::string& key, engine::Color fallback) {
  if (!j.Has(key)) return fallback;
  const auto& v = j.Value().at(key);
  auto c = v.is_string() ? uijson::ParseColor(v.get<std::string>()) : std::nullopt;
  if (!c) j.FailAt(key, "expected a colour like \"#2f7de1\" or \"#0f1626d9\"");
  return *c;
}

// A named choice among a few values.
template <class E>
E Choice(const JsonReader& j, const std::string& key, E fallback,
         std::initializer_list<std::pair<const char*, E>> options) {
  if (!j.Has(key)) return fallback;
  std::string v = j.String(key, "");
  std::string names;
  // Names are compared exactly, including case. The list for the message grows as options are
  // passed over, so it is complete by the time none has matched: "rect" as a shape gives "rect" is
  // not one of Rect, RoundedRect, Circle.
  for (const auto& [name, value] : options) {
    if (v == name) return value;
    names += names.empty() ? "" : ", ";
    names += name;
  }
  // No return follows, so this call must not come back.
  j.FailAt(key, "\"" + v + "\" is not one of " + names);
}

// Placement can be written in three short forms or as raw RectTransform fields. The forms are
// applied in a fixed order (rect, stretch, anchor, raw fields), whatever their order in the JSON,
// so a later one works on top of what an earlier one set.
engine::RectTransform& MakeRect(engine::GameObject& o, const JsonReader& j) {
  CheckKeys(j, {"rect", "stretch", "anchor", "position", "size", "anchorMin", "anchorMax", "pivot",
                "anchoredPosition", "sizeDelta"});
  auto& r = o.AddComponent<engine::RectTransform>();
  if (j.Has("rect")) {  // [x, y, w, h] from the parent's top-left corner
    const auto& v = j.Value().at("rect");
    // The size test has to come before the element tests: indexing a const JSON array past its end
    // is undefined. Checking the types here also gives an error at "rect" instead of the JSON
    // library's own type error.
    if (!v.is_array() || v.size() != 4 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number() || !v[3].is_number()) {
      j.FailAt("rect", "expected [x, y, width, height]");
    }
    r.SetTopLeft(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>());
  }
  if (j.Has("stretch")) {  // [left, top, right, bottom] margins
    const auto& v = j.Value().at("stretch");
    // The length is settled first, so the four indexed reads below stay inside the array.
    if (!v.is_array() || v.size() != 4) j.FailAt("stretch", "expected [left, top, right, bottom]");
    for (const auto& e : v) {
      if (!e.is_number()) j.FailAt("stretch", "expected [left, top, right, bottom]");
    }
    r.Stretch(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>());
  }
  // "position" and "size" belong to this form and are read only here. With neither given, the
  // rectangle is 100 by 100 units at offset (0, 0) from the anchor.
  if (j.Has("anchor")) {  // one anchor point; pivot there too
    engine::Vec2 a = j.Vector2("anchor", {0.5f, 0.5f});
    r.SetAnchored(a, j.Vector2("position", {0, 0}), j.Vector2("size", {100, 100}));
  }
  // Each raw field falls back to the value the rectangle has by now, so one of them can adjust a
  // short form. For example, "stretch" with "pivot" keeps the anchors and margins from Stretch and
  // replaces just the pivot. These lines must therefore stay after the three forms.
  r.anchorMin = j.Vector2("anchorMin", r.anchorMin);
  r.anchorMax = j.Vector2("anchorMax", r.anchorMax);
  r.pivot = j.Vector2("pivot", r.pivot);
  r.anchoredPosition = j.Vector2("anchoredPosition", r.anchoredPosition);
  r.sizeDelta = j.Vector2("sizeDelta", r.sizeDelta);
  return r;
}

// Every setting is optional and falls back to what a new Image holds. The icon comes last and is
// the one setting that needs a lookup, so a name that cannot be resolved fails the entry instead
// of leaving an image without a picture.
engine::Image& MakeImage(engine::GameObject& o, const JsonReader& j) {
  CheckKeys(j, {"color", "shape", "cornerRadius", "outlineColor", "outlineWidth", "preserveAspect",
                "raycastTarget", "fillMethod", "fillAmount", "icon"});
  auto& img = o.AddComponent<engine::Image>();
  img.color = ColorField(j, "color", img.color);
  img.shape = Choice(j, "shape", img.shape,
                     {{"Rect", engine::ImageShape::Rect},
                      {"RoundedRect", engine::ImageShape::RoundedRect},
                      {"Circle", engine::ImageShape::Circle}});
  img.cornerRadius = j.Float("cornerRadius", img.cornerRadius);
  img.outlineColor = ColorField(j, "outlineColor", img.outlineColor);
  img.outlineWidth = j.Float("outlineWidth", img.outlineWidth);
  img.preserveAspect = j.Bool("preserveAspect", img.preserveAspect);
  img.raycastTarget = j.Bool("raycastTarget", img.raycastTarget);
  img.fillMethod = Choice(j, "fillMethod", img.fillMethod,
                          {{"None", engine::FillMethod::None},
                           {"Horizontal", engine::FillMethod::Horizontal},
                           {"Vertical", engine::FillMethod::Vertical},
                           {"Radial360", engine::FillMethod::Radial360}});
  img.fillAmount = j.Float("fillAmount", img.fillAmount);
  // The atlas is a function-level static: it is created when the first image with an icon is read,
  // then shared by all later ones until the process ends.
  if (j.Has("icon")) {
    std::string name = j.String("icon", "");
    // The same picture the screens' code shows for that name (currency icons above all).
    static SpriteAtlas layoutIcons(PaintNamedIcon);
    img.bitmap = layoutIcons.GetSprite(name);
    if (!img.bitmap) j.FailAt("icon", "no icon named \"" + name + "\"");
  }
  return img;
}

engine::Text& MakeText(engine::GameObject& o, const JsonReader& j) {
  CheckKeys(j, {"text", "locKey", "fontSize", "color", "align", "valign", "weight", "wrap",
                "shadowColor"});
  auto& t = o.AddComponent<engine::Text>();
  t.text = j.String("text", "");
  if (j.Has("locKey")) {  // a label translated at start-up; shows its key until then
    // The mere presence of "text" counts, so even an empty text beside "locKey" is refused.
    if (j.Has("text")) j.FailAt("locKey", "a label has either \"text\" or \"locKey\"");
    t.localizationKey = j.RequireString("locKey");
    t.text = t.localizationKey;
  }
  t.fontSize = j.Float("fontSize", t.fontSize);
  // The check runs on the final value, so it covers the component's default as well as a size from
  // the file. The limit itself is allowed: 18 passes, 17.5 fails.
  if (t.fontSize < Min_Text_Size) {
    j.FailAt("fontSize", "text must be at least " + std::to_string(int(Min_Text_Size)) +
                             " units tall to stay readable");
  }
  t.color = ColorField(j, "color", t.color);
  t.align = Choice(j, "align", t.align,
                   {{"Left", engine::TextAlign::Left},
                    {"Center", engine::TextAlign::Center},
                    {"Right", engine::TextAlign::Right}});
  t.valign = Choice(j, "valign", t.valign,
                    {{"Top", engine::TextVAlign::Top},
                     {"Middle", engine::TextVAlign::Middle},
                     {"Bottom", engine::TextVAlign::Bottom}});
  t.weight = Choice(j, "weight", t.weight,
                    {{"Regular", engine::FontWeight::Regular}, {"Bold", engine::FontWeight::Bold}});
  t.wrap = j.Bool("wrap", t.wrap);
  t.shadowColor = ColorField(j, "shadowColor", t.shadowColor);
  return t;
}

engine::InputField& MakeInputField(engine::GameObject& o, const JsonReader& j) {
  CheckKeys(j, {"placeholder", "fontSize", "color", "characterLimit"});
  auto& f = o.AddComponent<engine::InputField>();
  f.placeholder = j.String("placeholder", "");
  f.fontSize = j.Float("fontSize", f.fontSize);
  f.color = ColorField(j, "color", f.color);
  // The limit is taken as written; without the setting the component's own limit stays.
  f.characterLimit = j.Int("characterLimit", f.characterLimit);
  return f;
}

engine::Button& MakeButton(engine::GameObject& o, const JsonReader& j) {
  CheckKeys(j, {"normalColor", "pressedColor", "disabledColor", "interactable"});
  auto& b = o.AddComponent<engine::Button>();
  b.normalColor = ColorField(j, "normalColor", b.normalColor);
  b.pressedColor = ColorField(j, "pressedColor", b.pressedColor);
  b.disabledColor = ColorField(j, "disabledColor", b.disabledColor);
  // A button without the setting is explicitly made interactable, whatever the component's default
  // is.
  b.SetInteractable(j.Bool("interactable", true));
  return b;
}

// Copies the table of view fields without resolving it: the paths are checked to be strings, not
// to lead to objects. The file name and the JSON path of the table are stored with it so that a
// later message can point at the place in the layout.
ViewBindings& MakeBindings(engine::GameObject& o, const JsonReader& j) {
  CheckKeys(j, {"fields", "startActive"});
  auto& b = o.AddComponent<ViewBindings>();
  b.file = j.File();
  b.startActive = j.Bool("startActive", false);
  // An entry without "fields" is valid and gives an empty table; jsonPath then stays empty too.
  if (!j.Has("fields")) return b;
  JsonReader fields = j.At("fields");
  b.jsonPath = fields.Path();
  // Iterating a JSON array with items() yields its indices as keys, so without this check ["A/B"]
  // would bind a field named "0".
  if (!fields.Value().is_object()) fields.Fail("expected an object of {field: object path}");
  for (const auto& [name, path] : fields.Value().items()) {
    if (!path.is_string())
      fields.FailAt(name, "expected an object path such as \"RootView/Panel\"");
    b.fields[name] = path.get<std::string>();
  }
  return b;
}

template <class T>
T& MakeToggleButton(engine::GameObject& o, const JsonReader& j) {
  // Serves any T with the members number, toggleGroupName and targetToggleViewPath. The group name
  // is required, while the number defaults to 1 and the target view path may stay empty. The path
  // is kept as text and not looked up here.
  CheckKeys(j, {"number", "toggleGroupName", "targetToggleView"});
  auto& b = o.AddComponent<T>();
  b.number = j.Int("number", 1);
  b.toggleGroupName = j.RequireString("toggleGroupName");
  b.targetToggleViewPath = j.String("targetToggleView", "");
  return b;
}

}  // namespace

void RegisterUiKinds(engine::ComponentRegistry& registry) {
  registry.Register<engine::RectTransform>("RectTransform", MakeRect);
  // The return type is spelled out because a lambda would otherwise deduce engine::Canvas by value
  // and return a copy instead of the component on the object.
  registry.Register<engine::Canvas>(
      "Canvas", [](engine::GameObject& o, const JsonReader& j) -> engine::Canvas& {
        CheckKeys(j, {"sortingOrder"});
        auto& c = o.AddComponent<engine::Canvas>();
        c.sortingOrder = j.Int("sortingOrder", 0);
        return c;
      });
  registry.Register<engine::Image>("Image", MakeImage);
  registry.Register<engine::Text>("Text", MakeText);
  registry.Register<engine::Button>("Button", MakeButton);
  registry.Register<engine::InputField>("InputField", MakeInputField);
  registry.Register<ViewBindings>("ViewBindings", MakeBindings);
  // Both kinds share one factory template and so accept the same settings; they differ in the
  // component type that is added.
  registry.Register<ToggleButtonBase>("ToggleButtonBase", MakeToggleButton<ToggleButtonBase>);
  registry.Register<BlueToggleButton>("BlueToggleButton", MakeToggleButton<BlueToggleButton>);
}

}  // namespace bw
