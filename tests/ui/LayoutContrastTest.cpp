// Every text of every screen layout, and the texts the screens colour at run time, stand out
// from what is drawn behind them by a contrast ratio of at least 4.5:1.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ui/ColorSystem.h"
#include "ui/LayoutLoader.h"
#include "ui/ScreenText.h"
#include "ui/UiJson.h"

namespace bw {
namespace {

namespace fs = std::filesystem;
using engine::Color;
using nlohmann::json;

constexpr double Min_Ratio = 4.5;
/// What shows through where no opaque panel is behind a text: the dark scenes.
constexpr Color Backdrop = Color::Rgb8(0x0b, 0x10, 0x20);

double Channel(float c) {
  const double v = c;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double Luminance(const Color& c) {
  return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}
double Ratio(const Color& a, const Color& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
/// `top` drawn with its alpha over the opaque `below`.
Color Over(const Color& top, const Color& below) {
  auto mix = [&](float t, float b) { return t * top.a + b * (1.0f - top.a); };
  return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 1.0f};
}

std::optional<Color> ColorOf(const json& component, const char* key, Color fallback) {
  if (!component.contains(key)) return fallback;
  return uijson::ParseColor(component[key].get<std::string>());
}

const json* ComponentOf(const json& node, const char* type) {
  if (!node.contains("components")) return nullptr;
  for (const json& c : node["components"]) {
    if (c.value("type", "") == type) return &c;
  }
  return nullptr;
}

/// The plain colour an image fills with: none for painted icons, for pictures the screen
/// sets (no colour of their own) and for invisible images.
std::optional<Color> FillOf(const json& node) {
  const json* image = ComponentOf(node, "Image");
  if (image == nullptr || image->contains("icon") || !image->contains("color")) return std::nullopt;
  auto c = ColorOf(*image, "color", Color::White());
  if (!c || c->a < 0.05f) return std::nullopt;
  return c;
}

using Rect = std::array<double, 4>;  // x, y, w, h in the parent

/// The rectangle a node takes in its parent when the layout says so plainly: a rect, or a
/// stretch or an anchored size inside a parent of known size; otherwise unknown (taken to
/// cover everything).
std::optional<Rect> RectOf(const json& node, const std::optional<Rect>& parent = std::nullopt) {
  const json* rect = ComponentOf(node, "RectTransform");
  if (rect == nullptr) return std::nullopt;
  if (rect->contains("rect")) {
    const json& r = (*rect)["rect"];
    return Rect{r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
  }
  if (rect->contains("stretch") && parent) {
    const json& m = (*rect)["stretch"];
    const double l = m[0].get<double>(), t = m[1].get<double>();
    return Rect{l, t, (*parent)[2] - l - m[2].get<double>(), (*parent)[3] - t - m[3].get<double>()};
  }
  if (rect->contains("anchor") && rect->contains("size") && parent) {
    // Placed at the anchor of the parent, pivoting on the same point.
    const json& a = (*rect)["anchor"];
    const json& z = (*rect)["size"];
    const json p = rect->value("position", json::array({0, 0}));
    const double w = z[0].get<double>(), h = z[1].get<double>();
    const double ax = a[0].get<double>(), ay = a[1].get<double>();
    return Rect{ax * ((*parent)[2] - w) + p[0].get<double>(),
                ay * ((*parent)[3] - h) + p[1].get<double>(), w, h};
  }
  return std::nullopt;
}
struct Failure {
  std::string where;
  double ratio;
};

/// Walks a layout; `chain` holds the nodes from the root to the current one.
void Walk(const std::string& file, std::vector<const json*>& chain, std::vector<Failure>& out) {
  const json& node = *chain.back();
  if (const json* text = ComponentOf(node, "Text")) {
    const auto fg = ColorOf(*text, "color", Color::White());
    ASSERT_TRUE(fg.has_value()) << file;
    // Layers behind the text, nearest first: earlier siblings it overlaps, then the parent,
    // climbing until an opaque fill.
    std::vector<Color> layers;
    bool opaque = false;
    // Each node's rectangle in its parent, where the layout gives it (the root is the canvas).
    std::vector<std::optional<Rect>> rects(chain.size());
    rects[0] = Rect{0, 0, 1280, 720};
    for (size_t k = 1; k < chain.size(); ++k) rects[k] = RectOf(*chain[k], rects[k - 1]);
    // The text's area in the parent of the node looked at, while it is known.
    std::optional<Rect> area = rects.back();
    auto overlaps = [](const std::optional<Rect>& a, const std::optional<Rect>& b) {
      if (!a || !b) return true;
      const Rect& p = *a;
      const Rect& q = *b;
      return p[0] < q[0] + q[2] && q[0] < p[0] + p[2] && p[1] < q[1] + q[3] && q[1] < p[1] + p[3];
    };
    for (size_t i = chain.size() - 1; i > 0 && !opaque; --i) {
      const json& self = *chain[i];
      const json& parent = *chain[i - 1];
      std::vector<Color> behind;
      for (const json& sibling : parent["children"]) {
        if (&sibling == &self) break;
        if (auto fill = FillOf(sibling); fill && overlaps(area, RectOf(sibling, rects[i - 1])))
          behind.push_back(*fill);
      }
      for (auto it = behind.rbegin(); it != behind.rend() && !opaque; ++it) {
        layers.push_back(*it);
        opaque = it->a > 0.99f;
      }
      // The parent is behind the text only where the text lies inside it.
      std::optional<Rect> own;
      if (rects[i - 1]) own = Rect{0, 0, (*rects[i - 1])[2], (*rects[i - 1])[3]};
      if (auto fill = FillOf(parent); fill && !opaque && overlaps(area, own)) {
        layers.push_back(*fill);
        opaque = fill->a > 0.99f;
      }
      if (area && rects[i - 1]) {
        (*area)[0] += (*rects[i - 1])[0];
        (*area)[1] += (*rects[i - 1])[1];
      } else {
        area.reset();
      }
    }
    Color back = Backdrop;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) back = Over(*it, back);
    const Color shown = Over(*fg, back);
    const double ratio = Ratio(shown, back);
    if (ratio < Min_Ratio) {
      std::string where = file + ":";
      for (size_t i = 1; i < chain.size(); ++i) where += "/" + chain[i]->value("name", "?");
      out.push_back({where, ratio});
    }
  }
  if (!node.contains("children")) return;
  for (const json& child : node["children"]) {
    chain.push_back(&child);
    Walk(file, chain, out);
    chain.pop_back();
  }
}

TEST(LayoutContrast, EveryLayoutTextStandsOutFromWhatIsBehindIt) {
  std::vector<Failure> failures;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(LayoutLoader::DefaultRoot())) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".json" || name == "Colors.json") continue;
    std::string error;
    auto doc = uijson::ReadFile(entry.path().string(), &error);
    ASSERT_TRUE(doc.has_value()) << error;
    std::vector<const json*> chain{&*doc};
    Walk(name, chain, failures);
    ++files;
  }
  EXPECT_GT(files, 5);
  for (const Failure& f : failures) ADD_FAILURE() << f.where << " has contrast " << f.ratio;
}

// The pairs the screens set at run time: level texts on list rows (light blue when selected,
// darker when not, grey at level 0) sit on the rows' dark level plates; the locked entries.
TEST(LayoutContrast, RunTimeColourPairsStandOut) {
  ColorSystem colors;
  std::string error;
  ASSERT_TRUE(colors.LoadFile((LayoutLoader::DefaultRoot() / "Colors.json").string(), &error))
      << error;
  const Color levelPlate = Color::Rgb8(0x0a, 0x0f, 0x1a);  // SorvikMagicView rows' "LevelBack"
  const Color panel = Color::Rgb8(0x18, 0x22, 0x3a);       // the magic detail panel
  const struct {
    const char* name;
    Color text;
    Color back;
  } pairs[] = {
      {"white level on its plate", LevelColors::White(), levelPlate},
      {"cyan level on its plate", LevelColors::Cyan(), levelPlate},
      {"awakened level on its plate", LevelColors::Awakened(), levelPlate},
      {"awakened title on the detail panel", LevelColors::Awakened(), panel},
      {"locked entry label", colors.GetLockedColor(true), colors.GetLockedColor(false)},
      {"cast mana line, affordable", colors.GetAllowDPowerColor(true), levelPlate},
      {"cast mana line, not affordable", colors.GetAllowDPowerColor(false), levelPlate},
  };
  for (const auto& p : pairs) EXPECT_GE(Ratio(p.text, p.back), Min_Ratio) << p.name;
}

}  // namespace
}  // namespace bw
