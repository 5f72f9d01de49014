/*
 * Collects localization keys together with the place where each is used. ScanProject walks the
 * folders, reads each file, and hands source text to ScanSourceText and parsed documents to
 * ScanJson, which descends through objects and arrays. The results go into one list in which
 * repeated keys are kept, so a caller can report each place separately.
 */
#include "LocalizationKeyScan.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace bw::keyscan {

namespace fs = std::filesystem;

namespace {

std::string Unescape(const std::string& literal) {
  std::string out;
  for (size_t i = 0; i < literal.size(); ++i) {
    // A lone backslash at the very end has nothing to escape and is kept as it is.
    if (literal[i] != '\\' || i + 1 == literal.size()) {
      out += literal[i];
      continue;
    }
    const char c = literal[++i];
    // Besides \n and \t, an escaped character stands for itself, which covers \" and \\.
    out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
  }
  return out;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void ScanJsonNode(const nlohmann::json& node, const std::string& file, const std::string& path,
                  std::vector<FoundKey>& out) {
  if (node.is_object()) {
    for (const auto& [name, value] : node.items()) {
      // A key field whose value is not a string falls through to the recursion: a number yields
      // nothing, while an object or array is searched further.
      if ((name == "displayName" || name == "locKey") && value.is_string()) {
        out.push_back({value.get<std::string>(), file + ": " + path + "." + name});
      } else {
        ScanJsonNode(value, file, path + "." + name, out);
      }
    }
  } else if (node.is_array()) {
    for (size_t i = 0; i < node.size(); ++i)
      ScanJsonNode(node[i], file, path + "[" + std::to_string(i) + "]", out);
  }
}

}  // namespace

std::vector<FoundKey> ScanSourceText(std::string_view text, const std::string& file) {
  // The word boundary keeps longer names such as MyFindLocalizationsText out. The literal is
  // matched as plain characters or backslash pairs, so \" does not end it. It has to follow the
  // parenthesis directly, apart from white space.
  static const std::regex call(
      R"(\b(?:FindLocalizationsText|LocKey)\s*\(\s*"((?:[^"\\\n]|\\.)*)\")");
  std::vector<FoundKey> out;
  const std::string s(text);
  for (auto it = std::sregex_iterator(s.begin(), s.end(), call); it != std::sregex_iterator();
       ++it) {
    // One more than the number of line breaks before the match. The match starts at the function
    // name, so a literal on a later line is reported at the line of the call.
    const auto line = 1 + std::count(s.begin(), s.begin() + it->position(0), '\n');
    out.push_back({Unescape((*it)[1].str()), file + ":" + std::to_string(line)});
  }
  return out;
}

std::vector<FoundKey> ScanJson(const nlohmann::json& doc, const std::string& file) {
  std::vector<FoundKey> out;
  ScanJsonNode(doc, file, "", out);
  return out;
}

std::vector<FoundKey> ScanProject(const std::string& root) {
  std::vector<FoundKey> out;
  // Only these folders are searched for sources, so a new source folder has to be added here or
  // its keys go unchecked.
  for (const char* folder :
       {"core", "data", "save", "engine", "rules", "ui", "battle", "services", "app"}) {
    const fs::path dir = fs::path(root) / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".inc")) continue;
      const auto rel = fs::relative(entry.path(), root).string();
      for (auto& k : ScanSourceText(ReadFile(entry.path()), rel)) out.push_back(std::move(k));
    }
  }
  const fs::path assets = fs::path(root) / "assets";
  if (fs::exists(assets)) {
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      if (entry.path().filename() == "localization.json") continue;
      const auto rel = fs::relative(entry.path(), root).string();
      // The final false turns off exceptions, so broken JSON gives a discarded value, which is
      // tested next.
      auto doc = nlohmann::json::parse(ReadFile(entry.path()), nullptr, false);
      if (doc.is_discarded()) {
        // Reported as if it were a key: the table has no such row, so the check of all keys fails
        // and names the file.
        out.push_back({"<unreadable JSON>", rel});
        continue;
      }
      for (auto& k : ScanJson(doc, rel)) out.push_back(std::move(k));
    }
  }
  return out;
}

}  // namespace bw::keyscan
