/*
 * Edits and draws a single line of text. Insert and Backspace build a new string and pass it to
 * SetValue, the one place that applies the limit, stores the value and reports the change. Editing
 * happens at the end of the text, so Draw needs no cursor position and puts the caret after the
 * last character.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/platform/Utf8.h"
#include "engine/ui/UiSystem.h"

namespace bw::engine {

void InputField::SetValue(std::string text) {
  if (characterLimit > 0) {
    std::vector<char32_t> cps = DecodeUtf8(text);
    // The limit counts code points, not bytes, so a cut never splits a character's UTF-8 sequence.
    // With a limit of 5, adding "xyz" to "abcd" leaves "abcdx".
    if (cps.size() > size_t(characterLimit)) {
      text.clear();
      for (size_t i = 0; i < size_t(characterLimit); ++i) AppendUtf8(text, cps[i]);
    }
  }
  // Text that ends up unchanged, such as typing into a full field, does not reach the callback.
  if (text == value) return;
  value = std::move(text);
  if (onValueChanged) onValueChanged(value);
}

void InputField::Insert(const std::string& typed) {
  // Control characters (a pasted line break, a tab) do not belong in a one-line field.
  std::string clean;
  for (char32_t c : DecodeUtf8(typed)) {
    if (c >= 0x20 && c != 0x7F) AppendUtf8(clean, c);
  }
  if (!clean.empty()) SetValue(value + clean);
}

void InputField::Backspace() {
  std::string shorter = value;
  if (PopLastCodePoint(shorter)) SetValue(std::move(shorter));
}

void InputField::Submit() {
  if (onSubmit) onSubmit(value);
}

void InputField::OnPointerClick(const PointerEventData& e) {
  if (e.system) e.system->Focus(this);
}

void InputField::Draw(const UiDrawContext& ctx) const {
  TextStyle style;
  style.size = fontSize * ctx.scale.y;
  style.align = TextAlign::Left;
  style.valign = TextVAlign::Middle;
  RectF box{ctx.rect.x + padding, ctx.rect.y, ctx.rect.w - 2 * padding, ctx.rect.h};
  std::optional<RectF> old = ctx.renderer.Clip();
  ctx.renderer.SetClip(old ? old->Intersect(ctx.rect) : ctx.rect);
  float textWidth = 0;
  if (value.empty()) {
    style.color = placeholderColor * Tint();
    if (!focused) ctx.renderer.DrawText(placeholder, box, style);
  } else {
    style.color = DrawColor();
    textWidth = ctx.renderer.MeasureText(value, style, 0).x;
    // Keep the end of a long value in view.
    RectF shifted = box;
    // A text 300 wide in a box of 200 moves 100 to the left; the clip hides its start, and the
    // width capped below keeps the caret at the box's right end.
    if (textWidth > box.w) shifted.x -= textWidth - box.w;
    ctx.renderer.DrawText(value, shifted, style);
    textWidth = std::min(textWidth, box.w);
  }
  // The caret shows during the first half of each second.
  if (focused && std::fmod(ctx.time, 1.0) < 0.5) {
    float x = box.x + textWidth + 2;
    float h = style.size * 1.1f;
    ctx.renderer.DrawLine({x, ctx.rect.Center().y - h / 2}, {x, ctx.rect.Center().y + h / 2}, 2,
                          DrawColor());
  }
  ctx.renderer.SetClip(old);
}

}  // namespace bw::engine
