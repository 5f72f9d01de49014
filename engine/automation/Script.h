#pragma once
// Automation scripts for scripted runs: plain text, one command per line, "#" starts a
// comment. Commands: wait SECONDS, click X Y, key NAME, type TEXT, screenshot FILE, quit.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace bw::engine {

enum class ScriptCommandKind { Wait, Click, Key, Type, Screenshot, Quit };

/// One parsed command with the line it came from (1-based).
struct ScriptCommand {
  ScriptCommandKind kind = ScriptCommandKind::Quit;
  int line = 0;
  float seconds = 0.0f;  // wait
  Vec2 position;         // click, reference units
  std::string text;      // key name, typed text or screenshot path
};

/// A parse failure: the line number and what is wrong with it.
struct ScriptError {
  int line = 0;
  std::string message;
  /// "line N: message".
  std::string ToString() const;
};

/// The result of parsing a whole script: the commands, or every bad line.
struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::vector<ScriptError> errors;
  bool Ok() const { return errors.empty(); }
};

/// Parses the whole text before anything runs, so a bad line is reported up front.
ParsedScript ParseScript(std::string_view text);
/// The longest script file read (far more than any scripted run needs).
inline constexpr size_t Max_Script_Bytes = size_t{1} << 20;
/// Reads and parses a file; a file that cannot be read (or is longer than Max_Script_Bytes)
/// gives one error at line 0.
ParsedScript LoadScriptFile(const std::string& path);
/// The key name as the backends spell it ("escape" -> "Escape", "a" -> "A"), or nullopt
/// for a name the scripts do not know.
std::optional<std::string> CanonicalKeyName(std::string_view name);

}  // namespace bw::engine
