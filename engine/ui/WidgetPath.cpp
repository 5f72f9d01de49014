/*
 * Resolves slash-separated names to scene objects, and goes the other way from an object to its
 * path. FindWidget picks a visible layout root for the first name, then steps down one name at a
 * time, preferring direct children and falling back to a search of everything below.
 * WidgetPressPoint turns an object into a point to press, checked against the screen and the lists
 * around it. VisibleTexts gathers the labels on show, and FormatTexts writes them one line per
 * text.
 */
#include "engine/ui/WidgetPath.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"

namespace bw::engine {

namespace {

// Keeps empty names so that FindWidget can reject them: "A//B" gives "A", "" and "B", and an empty
// path gives one empty name. The views point into the caller's characters, which must outlive
// them.
std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    parts.push_back(
        path.substr(start, slash == std::string_view::npos ? path.npos : slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Objects named `name` below `object` (not itself), in tree order.
void Descendants(const GameObject& object, std::string_view name, std::vector<GameObject*>& out) {
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = object.Child(i);
    if (child.Name() == name) out.push_back(&child);
    Descendants(child, name, out);
  }
}

// Goes through the whole tree, since an object with a Canvas can sit below another object and
// still be a layout root.
void LayoutRoots(const GameObject& object, std::string_view name, std::vector<GameObject*>& out) {
  if (object.Name() == name && (object.Parent() == nullptr || object.GetComponent<Canvas>()))
    out.push_back(const_cast<GameObject*>(&object));
  for (size_t i = 0; i < object.ChildCount(); ++i) LayoutRoots(object.Child(i), name, out);
}

GameObject* FirstVisible(const std::vector<GameObject*>& objects) {
  for (GameObject* o : objects) {
    if (WidgetVisible(*o)) return o;
  }
  return nullptr;
}

void CollectTexts(const GameObject& object, std::vector<VisibleText>& out) {
  if (!object.ActiveInHierarchy()) return;
  // A hidden canvas ends the walk here, as an inactive object does above, so nothing below it is
  // reported.
  if (const Canvas* c = object.GetComponent<Canvas>(); c && !c->Visible()) return;
  for (const auto& component : object.Components()) {
    auto* t = dynamic_cast<const Text*>(component.get());
    if (t && t->IsActiveAndEnabled() && !t->text.empty()) {
      out.push_back({WidgetPathOf(object), t->text});
    }
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) CollectTexts(object.Child(i), out);
}

}  // namespace

bool WidgetVisible(const GameObject& object) {
  if (!object.ActiveInHierarchy() || object.IsDestroying()) return false;
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  return canvas == nullptr || canvas->Visible();
}

WidgetLookup FindWidget(const Scene& scene, std::string_view path) {
  WidgetLookup out;
  const std::vector<std::string_view> names = Split(path);
  for (std::string_view n : names) {
    if (n.empty()) {
      out.error = "the path " + Quote(path) + " has an empty name";
      return out;
    }
  }
  std::vector<GameObject*> roots;
  for (size_t i = 0; i < scene.RootCount(); ++i) LayoutRoots(scene.Root(i), names[0], roots);
  GameObject* at = FirstVisible(roots);
  if (!at) {
    out.error = roots.empty() ? "no screen layout named " + Quote(names[0])
                              : "the screen " + Quote(names[0]) + " is hidden";
    return out;
  }
  std::string prefix(names[0]);
  for (size_t k = 1; k < names.size(); ++k) {
    const std::string wanted = prefix + "/" + std::string(names[k]);
    std::vector<GameObject*> direct;
    for (size_t i = 0; i < at->ChildCount(); ++i) {
      if (at->Child(i).Name() == names[k]) direct.push_back(&at->Child(i));
    }
    GameObject* next = FirstVisible(direct);
    bool hidden = !direct.empty();
    if (direct.empty()) {
      std::vector<GameObject*> below;
      Descendants(*at, names[k], below);
      std::vector<GameObject*> shown;
      for (GameObject* o : below) {
        if (WidgetVisible(*o)) shown.push_back(o);
      }
      // Hidden matches do not count towards ambiguity; the message gives full paths, so the caller
      // can choose a more exact one.
      if (shown.size() > 1) {
        out.error = Quote(wanted) + " is ambiguous: " + Quote(WidgetPathOf(*shown[0])) + " and " +
                    Quote(WidgetPathOf(*shown[1]));
        return out;
      }
      if (shown.size() == 1) next = shown[0];
      // Hidden matches further down change the message from "no widget" to "is hidden".
      hidden = hidden || !below.empty();
    }
    if (!next) {
      out.error = hidden ? Quote(wanted) + " is hidden (" + Quote(prefix) + " is shown)"
                         : "no widget " + Quote(wanted) + " (" + Quote(prefix) +
                               " exists, with no " + Quote(names[k]) + " below it)";
      return out;
    }
    at = next;
    // Built from the names as given, so levels the path skipped stay out of later messages.
    prefix = wanted;
  }
  out.widget = at;
  return out;
}

bool WidgetPressPoint(const GameObject& widget, Vec2& point, std::string& error) {
  // FrameOf includes the scales above the widget, so the point is in canvas units, the same ones
  // HitTest compares with.
  point = FrameOf(widget).Screen().Center();
  const RectF screen{0, 0, float(Reference_Width), float(Reference_Height)};
  if (!screen.Contains(point)) {
    error = Quote(WidgetPathOf(widget)) + " lies off the screen";
    return false;
  }
  // Each enclosing list is checked, as lists can be nested; a disabled one is ignored because
  // UiSystem does not clip to it.
  for (const GameObject* o = widget.Parent(); o != nullptr; o = o->Parent()) {
    const ScrollList* list = o->GetComponent<ScrollList>();
    if (list && list->IsActiveAndEnabled() && !FrameOf(*o).Screen().Contains(point)) {
      error = Quote(WidgetPathOf(widget)) + " is scrolled out of " + Quote(WidgetPathOf(*o));
      return false;
    }
  }
  return true;
}

std::string WidgetPathOf(const GameObject& object) {
  std::string path = object.Name();
  // Stops at the nearest Canvas, so the path begins with a name that FindWidget accepts as a
  // layout root.
  for (const GameObject* o = &object; o->Parent() != nullptr && !o->GetComponent<Canvas>();) {
    o = o->Parent();
    path = o->Name() + "/" + path;
  }
  return path;
}

std::vector<VisibleText> VisibleTexts(const Scene& scene) {
  std::vector<VisibleText> out;
  for (size_t i = 0; i < scene.RootCount(); ++i) CollectTexts(scene.Root(i), out);
  return out;
}

std::string FormatTexts(const std::vector<VisibleText>& texts) {
  std::string out;
  for (const VisibleText& t : texts) {
    out += t.path;
    out += '\t';
    // Escaping keeps each text on one line. Backslashes are doubled so that a backslash followed
    // by n in a text differs from a real newline; carriage returns are dropped.
    for (char c : t.text) {
      if (c == '\n') {
        out += "\\n";
      } else if (c == '\t') {
        out += "\\t";
      } else if (c == '\\') {
        out += "\\\\";
      } else if (c != '\r') {
        out += c;
      }
    }
    out += '\n';
  }
  return out;
}

}  // namespace bw::engine
