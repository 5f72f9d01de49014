// brambleway-tool save: inspects, checks and writes stored records (preference-store text).
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "ToolCommand.h"
#include "core/nrbf/NrbfSave.h"
#include "save/RecordCodecs.h"

namespace bw::tool {
namespace {

constexpr const char* Save_Usage =
    "usage: brambleway-tool save dump FILE|-    JSON dump of a stored record or cloud blob\n"
    "       brambleway-tool save check FILE|-   reads it as its record; says what it is or why not\n"
    "       brambleway-tool save write FILE|-   the stored text of a JSON dump (the inverse of dump)\n"
    "\n"
    "FILE holds the Base64 text of the preference store (or of the cloud slot), or the raw\n"
    "binary stream; '-' reads standard input.\n";

bool ReadInput(const std::string& path, std::string& out, std::string& why) {
  if (path == "-") {
    out.assign(std::istreambuf_iterator<char>(std::cin), {});
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot read " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

/// The stream bytes: raw when the input starts with the header byte, else Base64 text
/// (surrounding whitespace ignored).
nrbf::Result<std::vector<uint8_t>> StreamBytes(const std::string& input) {
  if (!input.empty() && input[0] == '\0') return std::vector<uint8_t>(input.begin(), input.end());
  const auto first = input.find_first_not_of(" \t\r\n");
  const auto last = input.find_last_not_of(" \t\r\n");
  if (first == std::string::npos) return nrbf::NrbfError{0, "empty input"};
  return nrbf::DecodeBase64(std::string_view(input).substr(first, last - first + 1));
}

const std::set<std::string>& AllNames() { return nrbf::KnownNames<CloudRecordList>(); }

int Dump(const std::vector<uint8_t>& bytes) {
  auto graph = nrbf::NrbfReader::Read(bytes, nrbf::FilterFor(AllNames()));
  if (!graph) return Fail("not a stored record: " + graph.error().ToString());
  auto json = nrbf::DumpJson(*graph);
  if (!json) return Fail("cannot dump: " + json.error().ToString());
  std::cout << json->dump(2) << "\n";
  return 0;
}

template <typename T>
int CheckAs(const std::vector<uint8_t>& bytes, const std::string& what) {
  auto loaded = nrbf::LoadFromBytes<T>(bytes);
  if (!loaded) return Fail(what + " does not read: " + loaded.error().ToString());
  std::cout << "ok: " << what << ", " << bytes.size() << " bytes\n";
  return 0;
}

int Check(const std::vector<uint8_t>& bytes) {
  auto graph = nrbf::NrbfReader::Read(bytes, nrbf::FilterFor(AllNames()));
  if (!graph) return Fail("not a stored record: " + graph.error().ToString());
  const auto* root = graph->Class(graph->root);
  const std::string name = root ? root->name : std::string();
  if (name == "UserInfoDataBase") return CheckAs<UserInfoDataBase>(bytes, name);
  if (name == "UserBattleDataBase") return CheckAs<UserBattleDataBase>(bytes, name);
  if (name == "VersionChecker") return CheckAs<VersionChecker>(bytes, name);
  if (name == nrbf::Traits<CloudRecordList>::TypeName()) return CheckAs<CloudRecordList>(bytes, "cloud blob");
  return Fail("the stream's root is not a saved record");
}

template <typename T>
int WriteAs(const nrbf::Json& j) {
  auto record = nrbf::FromJson<T>(j);
  if (!record) return Fail("bad dump: " + record.error().reason);
  std::cout << nrbf::SaveToBase64(*record) << "\n";
  return 0;
}

int Write(const std::string& input) {
  nrbf::Json j;
  try {
    j = nrbf::Json::parse(input);
  } catch (const nrbf::Json::parse_error& e) {
    return Fail(std::string("not JSON: ") + e.what());
  }
  if (j.is_array()) return WriteAs<CloudRecordList>(j);
  const std::string type = j.is_object() && j.contains("$type") && j["$type"].is_string() ? j["$type"].get<std::string>() : "";
  if (type == "UserInfoDataBase") return WriteAs<UserInfoDataBase>(j);
  if (type == "UserBattleDataBase") return WriteAs<UserBattleDataBase>(j);
  if (type == "VersionChecker") return WriteAs<VersionChecker>(j);
  return Fail("the dump's $type is not a saved record");
}

int RunSave(const std::vector<std::string>& args) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << Save_Usage;
    return 0;
  }
  if (args.size() != 2 || (args[0] != "dump" && args[0] != "check" && args[0] != "write")) {
    std::cerr << Save_Usage;
    return Exit_Bad_Input;
  }
  std::string input, why;
  if (!ReadInput(args[1], input, why)) return Fail(why);
  if (args[0] == "write") return Write(input);
  auto bytes = StreamBytes(input);
  if (!bytes) return Fail("not Base64: " + bytes.error().ToString());
  return args[0] == "dump" ? Dump(*bytes) : Check(*bytes);
}

const bool registered = RegisterCommand({"save", "dump, check and write stored records", RunSave});

}  // namespace
}  // namespace bw::tool
