/*
 * Cuts text into lines at newlines, wraps each paragraph greedily when asked, then measures the
 * finished lines to size the block. Every width comes from the caller's callback, so breaking and
 * alignment follow the same font metrics. LinePosition then works from the stored widths and line
 * height without measuring again.
 */
#include "engine/platform/TextLayout.h"

#include <algorithm>

#include "engine/platform/Utf8.h"

namespace bw::engine {

namespace {

// Keeps empty parts: "a\n" gives "a" and "", so blank lines survive. The parts are views into the
// text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t pos = text.find(sep, start);
    if (pos == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, pos - start));
    start = pos + 1;
  }
}

// Breaks a word too long for a line between code points.
void BreakLongWord(std::string_view word, float maxWidth, const LineWidthFn& lineWidth,
                   std::vector<std::string>& out) {
  std::string current;
  while (!word.empty()) {
    size_t len = CodePointLength(word);
    std::string next = current + std::string(word.substr(0, len));
    // A single code point wider than the line still gets a line of its own, so no empty piece is
    // emitted.
    if (!current.empty() && lineWidth(next) > maxWidth) {
      out.push_back(current);
      current = std::string(word.substr(0, len));
    } else {
      current = std::move(next);
    }
    word.remove_prefix(len);
  }
  out.push_back(current);
}

// With 10 units per character and a maximum of 50, "ab cd efg" becomes "ab cd" (50 fits) and
// "efg".
void WrapParagraph(std::string_view para, float maxWidth, const LineWidthFn& lineWidth,
                   std::vector<std::string>& out) {
  std::string current;
  // Tells an empty first word from no word yet, so leading spaces are kept.
  bool hasCurrent = false;
  for (std::string_view word : Split(para, ' ')) {
    std::string candidate = hasCurrent ? current + " " + std::string(word) : std::string(word);
    if (lineWidth(candidate) <= maxWidth) {
      current = std::move(candidate);
      hasCurrent = true;
      continue;
    }
    if (hasCurrent) out.push_back(current);
    if (lineWidth(word) > maxWidth) {
      std::vector<std::string> pieces;
      BreakLongWord(word, maxWidth, lineWidth, pieces);
      // The last piece stays open, so the next word can still join its line.
      for (size_t i = 0; i + 1 < pieces.size(); ++i) out.push_back(pieces[i]);
      current = pieces.back();
    } else {
      current = std::string(word);
    }
    hasCurrent = true;
  }
  out.push_back(current);
}

}  // namespace

TextLayout LayoutText(std::string_view text, const TextStyle& style, float maxWidth,
                      const LineWidthFn& lineWidth) {
  TextLayout layout;
  layout.lineHeight = style.size * style.lineSpacing;
  std::vector<std::string> lines;
  for (std::string_view para : Split(text, '\n')) {
    if (style.wrap && maxWidth > 0.0f) {
      WrapParagraph(para, maxWidth, lineWidth, lines);
    } else {
      lines.emplace_back(para);
    }
  }
  for (std::string& line : lines) {
    float w = line.empty() ? 0.0f : lineWidth(line);
    layout.width = std::max(layout.width, w);
    layout.lines.push_back({std::move(line), w});
  }
  layout.height = layout.lineHeight * float(layout.lines.size());
  return layout;
}

Vec2 LinePosition(const TextLayout& layout, size_t index, const RectF& box,
                  const TextStyle& style) {
  float top = box.y;
  // A block taller than the box gets a negative offset and sticks out equally above and below.
  if (style.valign == TextVAlign::Middle) top = box.y + (box.h - layout.height) * 0.5f;
  if (style.valign == TextVAlign::Bottom) top = box.Bottom() - layout.height;
  float w = index < layout.lines.size() ? layout.lines[index].width : 0.0f;
  float left = box.x;
  if (style.align == TextAlign::Center) left = box.x + (box.w - w) * 0.5f;
  if (style.align == TextAlign::Right) left = box.Right() - w;
  return {left, top + layout.lineHeight * float(index)};
}

}  // namespace bw::engine
