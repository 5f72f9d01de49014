/*
 * Turns script text into a list of commands, going line by line: cut the comment, trim, split into
 * words, then check the arguments for the command named by the first word. A bad line adds an
 * error and parsing goes on, so one run reports them all. The good lines still land in the command
 * list, so a caller has to check Ok() before using it. Command words must match exactly, while key
 * names ignore case.
 */
#include "engine/automation/Script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/ReadLimited.h"

namespace bw::engine {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The returned views point into the text behind `s`, so they are valid only as long as that text
// is.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    size_t start = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// The number must fill the whole word: "1.5" is accepted, "1.5s" is not. The finite check is
// needed because from_chars also reads "inf" and "nan".
std::optional<float> Number(std::string_view s) {
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

constexpr std::array<std::string_view, 12> Named_Keys{"Escape", "Return", "Backspace", "Tab",
                                                      "Space",  "Delete", "Up",        "Down",
                                                      "Left",   "Right",  "Home",      "End"};

}  // namespace

std::string ScriptError::ToString() const {
  return "line " + std::to_string(line) + ": " + message;
}

// Single letters and digits are settled first, so "f" is the letter key F and never reaches the
// function key branch. After that come the named keys, the alias "Enter" for "Return", and F1 to
// F12.
std::optional<std::string> CanonicalKeyName(std::string_view name) {
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    return std::string(1, char(std::toupper(static_cast<unsigned char>(name[0]))));
  }
  for (std::string_view k : Named_Keys) {
    if (EqualsNoCase(k, name)) return std::string(k);
  }
  if (EqualsNoCase(name, "Enter")) return std::string("Return");
  if (!name.empty() && (name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
    int n = 0;
    auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    // The number must use up the rest of the name, so "F5x" fails, and "F13" fails the range. The
    // result is rebuilt from n, which turns "f05" into "F5".
    if (ec == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 12) {
      // Appended: GCC 12 warns wrongly (-Wrestrict) on "F" + std::string&&.
      std::string key = "F";
      key += std::to_string(n);
      return key;
    }
  }
  return std::nullopt;
}

ParsedScript ParseScript(std::string_view text) {
  ParsedScript out;
  int lineNo = 0;
  size_t pos = 0;
  // `<=` lets the text after the last newline be read as a line even when it is empty. Without a
  // further newline, pos becomes size + 1, which ends the loop.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view raw =
        text.substr(pos, nl == std::string_view::npos ? text.size() - pos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    // The cut comes before the command is known, so typed text and file names cannot contain "#":
    // "type a#b" types "a".
    if (size_t hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
    std::string_view line = Trim(raw);
    if (line.empty()) continue;
    std::vector<std::string_view> words = Words(line);
    // The trimmed line is not empty here, so there is at least one word.
    std::string_view cmd = words[0];
    // Taken from the line rather than joined from the words, so spacing inside typed text or a
    // path with spaces survives.
    std::string_view rest = Trim(line.substr(cmd.size()));
    ScriptCommand c;
    c.line = lineNo;
    auto fail = [&](std::string message) { out.errors.push_back({lineNo, std::move(message)}); };
    if (cmd == "wait") {
      // A wrong word count gives nullopt just like a malformed number, so one check covers both.
      std::optional<float> s = words.size() == 2 ? Number(words[1]) : std::nullopt;
      if (!s || *s < 0) {
        fail("wait needs one number of seconds, 0 or more");
        continue;
      }
      c.kind = ScriptCommandKind::Wait;
      c.seconds = *s;
    } else if (cmd == "click") {
      std::optional<float> x = words.size() == 3 ? Number(words[1]) : std::nullopt;
      std::optional<float> y = words.size() == 3 ? Number(words[2]) : std::nullopt;
      if (!x || !y) {
        fail("click needs two numbers: X Y in reference units (1280x720)");
        continue;
      }
      c.kind = ScriptCommandKind::Click;
      c.position = {*x, *y};
    } else if (cmd == "key") {
      std::optional<std::string> name =
          words.size() == 2 ? CanonicalKeyName(words[1]) : std::nullopt;
      if (!name) {
        fail("key needs one key name (Escape, Return, Backspace, a letter, a digit, F1-F12...)");
        continue;
      }
      c.kind = ScriptCommandKind::Key;
      c.text = *name;
    } else if (cmd == "type") {
      if (rest.empty()) {
        fail("type needs the text to type");
        continue;
      }
      c.kind = ScriptCommandKind::Type;
      c.text = std::string(rest);
    } else if (cmd == "screenshot") {
      if (rest.empty()) {
        fail("screenshot needs a file name");
        continue;
      }
      c.kind = ScriptCommandKind::Screenshot;
      c.text = std::string(rest);
    } else if (cmd == "quit") {
      if (words.size() != 1) {
        fail("quit takes nothing after it");
        continue;
      }
      c.kind = ScriptCommandKind::Quit;
    } else {
      fail("unknown command \"" + std::string(cmd) +
           "\" (wait, click, key, type, screenshot, quit)");
      continue;
    }
    out.commands.push_back(std::move(c));
  }
  return out;
}

ParsedScript LoadScriptFile(const std::string& path) {
  std::string text;
  if (auto why = ReadLimited(path, Max_Script_Bytes, text); !why.empty()) {
    ParsedScript out;
    out.errors.push_back({0, why});
    return out;
  }
  // The commands own copies of their strings, so `text` may go out of scope once this returns.
  return ParseScript(text);
}

}  // namespace bw::engine
