#pragma once
// Line breaking and placement of text inside a box, shared by the backends: a backend
// supplies the width of one line and gets back the lines and where each one goes.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/IRenderer.h"

namespace bw::engine {

/// One laid-out line and its width in reference units.
struct TextLine {
  std::string text;
  float width = 0.0f;
};

/// The lines of a text and the size of their block.
struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0.0f;
  float height = 0.0f;
  float lineHeight = 0.0f;
};

/// The width of one line of text (no line breaks inside).
using LineWidthFn = std::function<float(std::string_view)>;

/// Breaks at "\n" and, with `style.wrap` and a positive `maxWidth`, at spaces (a word longer
/// than the width breaks between code points).
TextLayout LayoutText(std::string_view text, const TextStyle& style, float maxWidth,
                      const LineWidthFn& lineWidth);
/// The top-left corner of line `index` of `layout` aligned in `box` by the style.
Vec2 LinePosition(const TextLayout& layout, size_t index, const RectF& box, const TextStyle& style);

}  // namespace bw::engine
