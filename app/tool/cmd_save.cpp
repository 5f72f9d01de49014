// brambleway-tool save: inspects, checks, writes and creates stored records (preference-store
// text) and copies the player's store to and from a folder.
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "SaveTransfer.h"
#include "ToolCommand.h"
#include "core/nrbf/NrbfSave.h"
#include "engine/DataDir.h"
#include "engine/ReadLimited.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "save/RecordCodecs.h"

namespace bw::tool {
namespace {

// The record names in this text are the same strings that Check, Write and New compare against,
// and the error in New lists them once more, so a further record type has to be added in all of
// these places.
constexpr const char* Save_Usage =
    "usage: brambleway-tool save dump FILE|-    JSON dump of a stored record or cloud blob\n"
    "       brambleway-tool save check FILE|-   reads it as its record; says what it is or why "
    "not\n"
    "       brambleway-tool save write FILE|-   the stored text of a JSON dump (the inverse of "
    "dump)\n"
    "       brambleway-tool save new RECORD     the stored text of a new record (start values)\n"
    "       brambleway-tool save export DIR [--force] [--data-dir D]\n"
    "                                           copies the player's saved entries into DIR\n"
    "       brambleway-tool save import DIR [--data-dir D]\n"
    "                                           puts the entries of DIR into the player's store\n"
    "\n"
    "FILE holds the Base64 text of the preference store (or of the cloud slot), or the raw\n"
    "binary stream, of at most 16 MiB; '-' reads standard input. RECORD is UserInfoDataBase,\n"
    "UserBattleDataBase or VersionChecker.\n"
    "\n"
    "export writes one <key>.b64 file per text entry (the records and any backups of unreadable\n"
    "ones) and integers.json for the integer settings; it refuses a folder that is not empty\n"
    "unless --force. import checks every file first and writes nothing unless all are good.\n"
    "The store is the one in the data folder: --data-dir, else $BRAMBLEWAY_DATA_DIR, else\n"
    "$XDG_DATA_HOME/brambleway, else ~/.local/share/brambleway.\n";

// ReadLimited answers with an error text, so an empty `why` is the sign of success and `out` is
// only worth using then.
bool ReadInput(const std::string& path, std::string& out, std::string& why) {
  why = engine::ReadLimited(path, Max_Record_Input_Bytes, out);
  return why.empty();
}

/// The stream bytes: raw when the input starts with the header byte, else Base64 text
/// (surrounding whitespace ignored).
nrbf::Result<std::vector<uint8_t>> StreamBytes(const std::string& input) {
  // A zero byte cannot occur in Base64 text, so this one byte settles the format. Raw input is
  // passed on untrimmed, since a byte of the stream may happen to have the value of a space or a
  // line break.
  if (!input.empty() && input[0] == '\0') return std::vector<uint8_t>(input.begin(), input.end());
  const auto first = input.find_first_not_of(" \t\r\n");
  const auto last = input.find_last_not_of(" \t\r\n");
  // Empty or all-blank input has no first character to keep; leaving here keeps npos out of the
  // length computed below.
  if (first == std::string::npos) return nrbf::NrbfError{0, "empty input"};
  // Both ends are inclusive, hence the + 1: for two spaces, "QUJD" and a newline, first is 2 and
  // last is 5, which gives the four characters from index 2.
  return nrbf::DecodeBase64(std::string_view(input).substr(first, last - first + 1));
}

// One set of names serves as the reader's filter in both Dump and Check, because neither knows yet
// which record the stream holds.
const std::set<std::string>& AllNames() { return nrbf::KnownNames<CloudRecordList>(); }

// Works on the generic object graph and never builds a record, so the root's type is not checked
// here. Use Check to learn whether the stream reads as its record.
int Dump(const std::vector<uint8_t>& bytes) {
  auto graph = nrbf::NrbfReader::Read(bytes, nrbf::FilterFor(AllNames()));
  if (!graph) return Fail("not a stored record: " + graph.error().ToString());
  auto json = nrbf::DumpJson(*graph);
  if (!json) return Fail("cannot dump: " + json.error().ToString());
  std::cout << json->dump(2) << "\n";
  return 0;
}

// Decodes the bytes again, this time into T, so a stream that parses as a graph can still fail
// here. `what` is only the label for the messages.
template <typename T>
int CheckAs(const std::vector<uint8_t>& bytes, const std::string& what) {
  auto loaded = nrbf::LoadFromBytes<T>(bytes);
  if (!loaded) return Fail(what + " does not read: " + loaded.error().ToString());
  std::cout << "ok: " << what << ", " << bytes.size() << " bytes\n";
  return 0;
}

// Reads in two passes: the first builds the graph just to learn the root's class name, and that
// name picks the type for CheckAs.
int Check(const std::vector<uint8_t>& bytes) {
  auto graph = nrbf::NrbfReader::Read(bytes, nrbf::FilterFor(AllNames()));
  if (!graph) return Fail("not a stored record: " + graph.error().ToString());
  // A root that is not a class gives null here; its name then stays empty, matches no record and
  // ends in the last error.
  const auto* root = graph->Class(graph->root);
  const std::string name = root ? root->name : std::string();
  if (name == "UserInfoDataBase") return CheckAs<UserInfoDataBase>(bytes, name);
  if (name == "UserBattleDataBase") return CheckAs<UserBattleDataBase>(bytes, name);
  if (name == "VersionChecker") return CheckAs<VersionChecker>(bytes, name);
  if (name == nrbf::Traits<CloudRecordList>::TypeName())
    return CheckAs<CloudRecordList>(bytes, "cloud blob");
  return Fail("the stream's root is not a saved record");
}

// FromJson turns the dump into a T before anything is printed, so a bad dump leaves standard
// output empty.
template <typename T>
int WriteAs(const nrbf::Json& j) {
  auto record = nrbf::FromJson<T>(j);
  if (!record) return Fail("bad dump: " + record.error().reason);
  std::cout << nrbf::SaveToBase64(*record) << "\n";
  return 0;
}

// The shape of the JSON picks the type: an array is taken as the cloud list, and an object must
// name its record in "$type".
int Write(const std::string& input) {
  nrbf::Json j;
  try {
    // Only syntax errors are caught here; another exception from the conversion would travel up to
    // the handlers in main.
    j = nrbf::Json::parse(input);
  } catch (const nrbf::Json::parse_error& e) {
    return Fail(std::string("not JSON: ") + e.what());
  }
  if (j.is_array()) return WriteAs<CloudRecordList>(j);
  // The tests run from left to right, so "$type" is looked up only in an object and read only when
  // it is a string. A dump with "$type": 5 gives an empty type and the last error below instead of
  // an exception.
  const std::string type = j.is_object() && j.contains("$type") && j["$type"].is_string()
                               ? j["$type"].get<std::string>()
                               : "";
  if (type == "UserInfoDataBase") return WriteAs<UserInfoDataBase>(j);
  if (type == "UserBattleDataBase") return WriteAs<UserBattleDataBase>(j);
  if (type == "VersionChecker") return WriteAs<VersionChecker>(j);
  return Fail("the dump's $type is not a saved record");
}

// The start values are those of a default-constructed record, so a changed member default also
// changes what this prints.
int New(const std::string& record) {
  if (record == "UserInfoDataBase")
    std::cout << nrbf::SaveToBase64(UserInfoDataBase{}) << "\n";
  else if (record == "UserBattleDataBase")
    std::cout << nrbf::SaveToBase64(UserBattleDataBase{}) << "\n";
  else if (record == "VersionChecker")
    std::cout << nrbf::SaveToBase64(VersionChecker{}) << "\n";
  else
    return Fail("'" + record +
                "' is not a saved record (UserInfoDataBase, UserBattleDataBase, VersionChecker)");
  return 0;
}

/// export/import: the folder, then --force (export only) and --data-dir D in any order.
int Transfer(const std::vector<std::string>& args) {
  const bool exporting = args[0] == "export";
  std::optional<std::string> folder, dataDirArg;
  bool force = false;
  for (size_t i = 1; i < args.size(); ++i) {
    // A trailing --data-dir without a value fails this test and is reported as an unexpected
    // argument further down. With a value present, the next argument is taken whatever it looks
    // like, even if it starts with a dash.
    if (args[i] == "--data-dir" && i + 1 < args.size())
      dataDirArg = args[++i];
    else if (args[i] == "--force" && exporting)
      force = true;
    else if (args[i].starts_with("-") || folder)
      return Fail("unexpected argument '" + args[i] + "' (see save --help)");
    else
      folder = args[i];
  }
  if (!folder) return Fail("save " + args[0] + " needs a folder (see save --help)");
  std::error_code ec;
  // Checked before the store is opened, which would create an empty one.
  if (!exporting && !std::filesystem::is_directory(*folder, ec))
    return Fail(*folder + " is not a folder");
  // Export only needs to know where the store is, while import is going to write there and so asks
  // for a prepared folder.
  const auto dataDir =
      exporting ? engine::ResolveDataDir(dataDirArg) : engine::PrepareDataDir(dataDirArg);
  if (!dataDir.Ok()) return Fail(dataDir.error);
  const auto file = engine::PreferenceFile(dataDir.dir);
  // Opening a missing store would create an empty one, and the export would then report success
  // with nothing in it.
  if (exporting && !std::filesystem::is_regular_file(file, ec))
    return Fail("no saved data in " + dataDir.dir.string());
  auto opened = engine::SqlitePreferenceStore::Open(file);
  if (!opened.store) return Fail(opened.error);
  // A notice does not stop the command; it goes to standard error so that standard output carries
  // only the result line.
  if (!opened.notice.empty()) std::cerr << "brambleway-tool: " << opened.notice << "\n";
  const auto result = exporting ? ExportEntries(*opened.store, *folder, force)
                                : ImportEntries(*opened.store, *folder);
  if (!result.error.empty()) {
    // The transfer's own message comes first, and the store's last error is added as the cause
    // only when there is one.
    const auto& detail = opened.store->LastError();
    return Fail(result.error + (detail.empty() ? "" : ": " + detail));
  }
  std::cout << (exporting ? "exported " : "imported ") << result.textEntries << " text and "
            << result.integerEntries << " integer entries " << (exporting ? "from " : "into ")
            << file.string() << "\n";
  return 0;
}

// Settles help, the folder transfers and `new` first, as these take no input file; what remains is
// one subcommand with one FILE.
int RunSave(const std::vector<std::string>& args) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << Save_Usage;
    return 0;
  }
  // Handled before the argument counts are tested, because a transfer takes a varying number of
  // options.
  if (!args.empty() && (args[0] == "export" || args[0] == "import")) return Transfer(args);
  if (args.size() == 2 && args[0] == "new") return New(args[1]);
  // `new` with a wrong number of arguments also lands here: "save new" alone has size 1 and gets
  // the "bad arguments" message.
  if (args.size() != 2 || (args[0] != "dump" && args[0] != "check" && args[0] != "write")) {
    return Fail(args.empty() ? "save needs a subcommand (see save --help)"
                             : "bad arguments for save " + args[0] + " (see save --help)");
  }
  std::string input, why;
  if (!ReadInput(args[1], input, why)) return Fail(why);
  // The input of `write` is JSON text, so it must branch off before the Base64 decoding.
  if (args[0] == "write") return Write(input);
  auto bytes = StreamBytes(input);
  if (!bytes) return Fail("not Base64: " + bytes.error().ToString());
  return args[0] == "dump" ? Dump(*bytes) : Check(*bytes);
}

// The initialiser runs the registration during static initialisation, so the command is in the
// list before main looks for it.
const bool registered = RegisterCommand(
    {"save", "dump, check, write, create, export and import saved records", RunSave});

}  // namespace
}  // namespace bw::tool
