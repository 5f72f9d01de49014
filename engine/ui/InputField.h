#pragma once
// A one-line text input: it takes the keyboard focus when clicked, appends typed text,
// deletes the last character with Backspace and submits with Return.
#include <functional>
#include <string>

#include "engine/platform/IRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace bw::engine {

/// An editable label. Its background is an Image on the same object, added before it.
class InputField : public ClonableComponent<InputField, Graphic>, public IPointerHandler {
 public:
  std::string placeholder;
  Color placeholderColor{1, 1, 1, 0.45f};
  float fontSize = 22.0f;
  float padding = 12.0f;
  /// The most code points the field holds; 0 for no limit.
  int characterLimit = 0;
  std::function<void(const std::string&)> onValueChanged;
  std::function<void(const std::string&)> onSubmit;

  const std::string& Value() const { return value; }
  void SetValue(std::string text);
  bool Focused() const { return focused; }

  /// Editing, as the UI system calls it for the focused field.
  void Insert(const std::string& typed);
  void Backspace();
  void Submit();
  void SetFocused(bool on) { focused = on; }

  void OnPointerClick(const PointerEventData& e) override;
  void Draw(const UiDrawContext& context) const override;

 private:
  std::string value;
  bool focused = false;
};

}  // namespace bw::engine
