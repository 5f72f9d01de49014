#pragma once
// The UI component kinds of layout files: rectangles, canvases, images, texts, buttons and
// the field bindings of a view.
#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "engine/templates/ComponentRegistry.h"

namespace bw {

/// The smallest text size a layout may use, in reference units.
inline constexpr float Min_Text_Size = 18.0f;

/// A layout's table from view field names to object paths below the layout's root, read
/// from a "ViewBindings" entry. It also remembers where it was written, for messages.
class ViewBindings : public engine::ClonableComponent<ViewBindings> {
 public:
  std::map<std::string, std::string> fields;
  bool startActive = false;
  std::string file;
  std::string jsonPath;  // of the "fields" object
};

/// Adds "RectTransform", "Canvas", "Image", "Text", "Button", "ViewBindings",
/// "ToggleButtonBase" and "BlueToggleButton" to `registry`.
void RegisterUiKinds(engine::ComponentRegistry& registry);

}  // namespace bw
