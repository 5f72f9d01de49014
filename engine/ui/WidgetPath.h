#pragma once
// Finds UI objects by name for scripted runs. A path starts with the name of a layout's root
// (an object carrying a Canvas, or a root of the scene) and goes down by child names:
// "WeaponStaffView/RootView/Panel/Detail/ButtonUpgrade". A name that is no direct child's may
// stand for the one visible descendant of that name ("WeaponStaffView/ButtonUpgrade"); two
// visible ones make the path ambiguous, a hidden direct child hides the name. Only visible objects
// count: active in the hierarchy, their canvas drawn.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace bw::engine {

class Scene;
class GameObject;

/// What a path names: the object, or why there is none (naming the nearest existing prefix).
struct WidgetLookup {
  GameObject* widget = nullptr;
  std::string error;
  bool Ok() const { return widget != nullptr; }
};

/// Active in the hierarchy and under a drawn canvas.
bool WidgetVisible(const GameObject& object);
WidgetLookup FindWidget(const Scene& scene, std::string_view path);
/// The screen point a press on `widget` goes to: the centre of its rectangle, or an error when
/// that point lies off the screen or outside the list that clips it.
bool WidgetPressPoint(const GameObject& widget, Vec2& point, std::string& error);
/// The object's names from its layout's root (the nearest object with a Canvas at or above
/// it, or the scene root) down to it, joined by '/'.
std::string WidgetPathOf(const GameObject& object);

struct VisibleText {
  std::string path;
  std::string text;
};
/// Every visible, non-empty text of the scene in tree order.
std::vector<VisibleText> VisibleTexts(const Scene& scene);
/// "PATH<TAB>TEXT" lines; newlines, tabs and backslashes in texts are written \n, \t, \\.
std::string FormatTexts(const std::vector<VisibleText>& texts);

}  // namespace bw::engine
