/*
 * Indexes the JSON art descriptions at construction and builds a figure when its key is first
 * asked for. The constructor loads palettes, motions and times of day, then records for an entry
 * key the parsed document and the place inside it, without building shapes. Get looks in the
 * cache, then passes the entry to Build (one figure with an optional mark) or BuildMapLayer
 * (placed figures merged into one) and keeps the result. Both resolve colours through the shared
 * palettes and load figure files through FigureSource, which caches the parsed documents. A build
 * that throws leaves nothing in the cache for that key.
 */
#include "art/ArtLibrary.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "art/ArtReader.h"
#include "engine/AssetRoot.h"

namespace bw {

namespace fs = std::filesystem;
using engine::JsonReader;
using nlohmann::json;

// NOLINTNEXTLINE(bugprone-exception-escape): flags the implicit moves of nlohmann::json members
struct ArtLibrary::Source {
  json value;
  std::string file;  // relative to the art root, for messages
  JsonReader Reader() const { return JsonReader(value, file); }
};

// Shares the parsed document instead of copying it, so the entries of one file, and the five
// layers of one map, point into the same JSON.
struct ArtLibrary::Entry {
  std::shared_ptr<Source> source;
  std::string pointer;  // JSON pointer of the entry in its file
  // Map layers only:
  bool mapLayer = false;
  int mapIndex = 0;   // 1..6
  std::string layer;  // Sky, Far, Ground, Props, Front
};

namespace {

// Runs parallel to Map_Layer_Orders: the position of a name picks its sorting order, so a change
// to one list needs the same change to the other. "Ground" at position 2 gets -80. The names also
// end the map keys and serve as field names in the map files.
const char* const Map_Layers[] = {"Sky", "Far", "Ground", "Props", "Front"};
constexpr int Map_Layer_Orders[] = {-100, -90, -80, -70, 100};

// A JSON pointer uses "/" between its steps and "~" as its escape sign, so a key holding either
// has to be rewritten first. "Enemy/Forest/1" becomes "Enemy~1Forest~11"; unescaped, it would be
// read as three nested fields.
std::string PointerEscape(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

// Passes the pointer on to the reader so that error messages carry the full path. The pointer must
// exist in `root`: json's at throws its own exception, not an ArtError, when it leads nowhere.
JsonReader ReaderAt(const json& root, const std::string& file, const std::string& pointer) {
  return JsonReader(root.at(json::json_pointer(pointer)), file, pointer);
}

}  // namespace

fs::path ArtLibrary::DefaultRoot() { return engine::AssetPath("art"); }

// The static is built on the first call. If its constructor throws, it counts as not built and the
// next call tries again.
ArtLibrary& ArtLibrary::Global() {
  static ArtLibrary library;
  return library;
}

// `root_` is set first because Read makes its message names relative to it. The three shared
// documents are required: a missing one ends construction with an ArtError.
ArtLibrary::ArtLibrary(fs::path root) : root_(std::move(root)) {
  palettes_ = Read(root_ / "palettes.json");
  motions_ = Read(root_ / "motions.json");
  times_ = Read(root_ / "maps" / "times.json");
  IndexEntries();
  IndexMaps();
}

// Defined here, after Entry is complete, because destroying the unique_ptr<Entry> values in
// `entries_` needs the full type and the header only declares it.
ArtLibrary::~ArtLibrary() = default;

std::shared_ptr<ArtLibrary::Source> ArtLibrary::Read(const fs::path& file) const {
  auto src = std::make_shared<Source>();
  src->file = fs::relative(file, root_).generic_string();
  // A file outside the root gives an empty relative path or one starting with "..", so messages
  // then name it by the path it was opened with.
  if (src->file.empty() || src->file.rfind("..", 0) == 0) src->file = file.generic_string();
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ArtError(src->file + ": cannot open the file");
  std::stringstream text;
  text << in.rdbuf();
  try {
    src->value = json::parse(text.str());
  } catch (const json::parse_error& e) {
    throw ArtError(src->file + ": not valid JSON: " + e.what());
  }
  // Later code walks the document by field name, so a list or bare value at the top is refused
  // here, where the file name is at hand.
  if (!src->value.is_object()) JsonReader(src->value, src->file).Fail("expected an object");
  return src;
}

// Adds one entry for a top-level field of the files in "entries". A missing folder just adds none.
void ArtLibrary::IndexEntries() {
  const fs::path dir = root_ / "entries";
  std::vector<fs::path> files;
  if (fs::is_directory(dir)) {
    for (const auto& e : fs::directory_iterator(dir)) {
      if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    }
  }
  // Directory iteration has no set order. Sorting makes the same file of a duplicated pair the one
  // reported on every run.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    std::shared_ptr<Source> src = Read(f);
    for (const auto& [key, value] : src->value.items()) {
      const std::string pointer = "/" + PointerEscape(key);
      // A top-level "comment" is a note in the file, so it may hold text and may appear in several
      // files without counting as a duplicate.
      if (key == "comment") continue;
      if (!value.is_object())
        ReaderAt(src->value, src->file, pointer).Fail("expected an entry object");
      // Keys share one space across files; without this check a later file would silently replace
      // an entry of an earlier one.
      if (entries_.count(key) != 0) {
        ReaderAt(src->value, src->file, pointer).Fail("entry \"" + key + "\" is described twice");
      }
      auto entry = std::make_unique<Entry>();
      entry->source = src;
      entry->pointer = pointer;
      entries_[key] = std::move(entry);
    }
  }
}

// Registers a key for each map and each layer name, even for layers the file does not describe;
// those build into a figure without parts unless the time of day supplies some. The second map of
// Ruins.json gets "Map/Ruins/2/Props" with the pointer "/maps/1".
void ArtLibrary::IndexMaps() {
  const fs::path dir = root_ / "maps";
  if (!fs::is_directory(dir)) return;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    // times.json lies in the same folder but has no "maps" list; the constructor has already
    // loaded it into `times_`.
    if (e.is_regular_file() && e.path().extension() == ".json" && e.path().stem() != "times") {
      files.push_back(e.path());
    }
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    std::shared_ptr<Source> src = Read(f);
    JsonReader r = src->Reader();
    JsonReader maps = r.At("maps");
    if (!maps.IsArray() || maps.Size() == 0) maps.Fail("expected a list of maps");
    const std::string area = f.stem().string();
    for (size_t i = 0; i < maps.Size(); ++i) {
      for (const char* layer : Map_Layers) {
        auto entry = std::make_unique<Entry>();
        entry->source = src;
        entry->pointer = "/maps/" + std::to_string(i);
        entry->mapLayer = true;
        entry->mapIndex = int(i) + 1;
        entry->layer = layer;
        entries_["Map/" + area + "/" + std::to_string(i + 1) + "/" + layer] = std::move(entry);
      }
    }
  }
}

bool ArtLibrary::Has(const std::string& key) const { return entries_.count(key) != 0; }

std::vector<std::string> ArtLibrary::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [k, e] : entries_) keys.push_back(k);
  return keys;
}

// Uses a resolver without entry overrides, so the search covers the named palette and then
// "Common". An unknown palette name is not an error in itself: the colour may still come from
// "Common".
engine::Color ArtLibrary::PaletteColor(const std::string& palette, const std::string& name) const {
  ColorResolver resolve(palettes_->value, palettes_->file, palette);
  return resolve.Named(name, JsonReader(palettes_->value, palettes_->file));
}

// The returned reference stays valid as long as the library, because `figures_` owns the document
// and gains names without dropping or replacing them.
const ArtLibrary::Source& ArtLibrary::FigureSource(const std::string& name) {
  auto it = figures_.find(name);
  if (it != figures_.end()) return *it->second;
  // The name becomes part of a file path. A slash or a dot would make it a path of its own, so
  // both are refused before the file name is put together.
  if (name.empty() || name.find('/') != std::string::npos || name.find('.') != std::string::npos) {
    throw ArtError("figures: bad figure name \"" + name + "\"");
  }
  std::shared_ptr<Source> src = Read(root_ / "figures" / (name + ".json"));
  figures_[name] = src;
  return *src;
}

// Callers asking for the same key share one const figure. The cache is filled after the build
// returns, so a failed key is tried afresh on the next request.
std::shared_ptr<const ArtFigure> ArtLibrary::Get(const std::string& key) {
  auto done = built_.find(key);
  if (done != built_.end()) return done->second;
  auto it = entries_.find(key);
  if (it == entries_.end()) throw ArtError("art: no entry \"" + key + "\"");
  std::shared_ptr<ArtFigure> fig =
      it->second->mapLayer ? BuildMapLayer(key, *it->second) : Build(key, *it->second);
  built_[key] = fig;
  return fig;
}

// The order matters: the mark joins the parts before the frames and mounts are read, and scaling
// and flipping come last so that they reach the figure, its mark, its poses and its mounts in one
// pass.
std::shared_ptr<ArtFigure> ArtLibrary::Build(const std::string& key, const Entry& entry) {
  JsonReader r = ReaderAt(entry.source->value, entry.source->file, entry.pointer);
  const std::string figureName = r.RequireString("figure");
  const std::string palette = r.String("palette", "Common");
  ColorResolver colors(palettes_->value, palettes_->file, palette);
  if (r.Has("colors")) colors.SetOverrides(r.At("colors"));
  std::set<std::string> tags;
  if (r.Has("tags")) {
    JsonReader t = r.At("tags");
    if (!t.IsArray()) t.Fail("expected a list of tag names");
    for (size_t i = 0; i < t.Size(); ++i) {
      if (!t.At(i).Value().is_string()) t.At(i).Fail("expected a tag name");
      tags.insert(t.At(i).Value().get<std::string>());
    }
  }
  // FigureSource's message names the figure file. It is passed on under the entry's "figure"
  // field, so the reader also learns which entry asked for it.
  const Source& figSrc = [&]() -> const Source& {
    try {
      return FigureSource(figureName);
    } catch (const ArtError& e) {
      r.FailAt("figure", e.what());
    }
  }();
  JsonReader f = figSrc.Reader();
  auto fig = std::make_shared<ArtFigure>();
  fig->key = key;
  fig->parts = ReadFigureParts(f, colors, tags);

  const std::string mark = r.String("mark", "");
  if (!mark.empty()) {
    const Source& markSrc = [&]() -> const Source& {
      try {
        return FigureSource("mark_" + mark);
      } catch (const ArtError& e) {
        r.FailAt("mark", e.what());
      }
    }();
    JsonReader m = markSrc.Reader();
    // The mark says which anchor it sits on, and the figure must offer one of that name.
    const std::string anchorName = m.String("anchor", "top");
    if (!f.Has("anchors") || !f.At("anchors").Has(anchorName)) {
      f.Fail("no anchor \"" + anchorName + "\" for the mark \"" + mark + "\"");
    }
    JsonReader anchor = f.At("anchors").At(anchorName);
    const engine::Vec2 at = anchor.Vector2("at", {});
    const std::string group = anchor.String("group", "");
    const float markScale = f.Float("markScale", 1.0f);
    std::vector<ArtPart> markParts = ReadFigureParts(m, colors, tags);
    // Scales the mark about its own origin, then moves it to the anchor: with a markScale of 2 and
    // the anchor at (0, 1.5), a part at (0.1, 0) lands at (0.2, 1.5). The anchor's group replaces
    // the part's own, so the mark follows the body part it is fixed to.
    for (ArtPart& p : markParts) {
      ArtPose pose;
      pose.scale = {markScale, markScale};
      pose.offset = at;
      ApplyPose(p.part, pose);
      p.group = group;
    }
    // Parts are drawn in list order, so putting the mark at the front of the list places it behind
    // the body.
    if (m.Bool("behind", false)) {
      fig->parts.insert(fig->parts.begin(), markParts.begin(), markParts.end());
    } else {
      fig->parts.insert(fig->parts.end(), markParts.begin(), markParts.end());
    }
  }
  // Frames come from the main figure alone; frames in the mark's file are not read.
  fig->frames = ReadFigureFrames(f, motions_->Reader());
  fig->weaponMounts = ReadWeaponMounts(f);
  const float scale = r.Float("scale", 1.0f);
  // ScaleFigure takes the square root of this value for outline widths, so a negative scale would
  // give NaN there, and 0 would collapse the figure to a point.
  if (scale <= 0.0f) r.FailAt("scale", "must be above 0");
  ScaleFigure(*fig, scale);
  if (r.Bool("flip", false)) FlipFigure(*fig);
  // The entry's order wins over the figure's, and 0 applies when neither gives one.
  fig->sortingOrder = r.Int("sortingOrder", f.Int("sortingOrder", 0));
  return fig;
}

// Merges the placed figures of one layer into a single list of parts. `frames` and `weaponMounts`
// stay empty, because of a placed figure only its parts are read.
std::shared_ptr<ArtFigure> ArtLibrary::BuildMapLayer(const std::string& key, const Entry& entry) {
  JsonReader area = entry.source->Reader();
  JsonReader map = ReaderAt(entry.source->value, entry.source->file, entry.pointer);
  const std::string palette = area.RequireString("palette");
  ColorResolver colors(palettes_->value, palettes_->file, palette);
  const std::string time = map.RequireString("time");
  JsonReader times = times_->Reader();
  if (!times.Has(time)) map.FailAt("time", "no time of day \"" + time + "\" in maps/times.json");
  JsonReader timeDef = times.At(time);

  auto fig = std::make_shared<ArtFigure>();
  fig->key = key;
  auto place = [&](const JsonReader& list) {
    if (!list.IsArray()) list.Fail("expected a list of placements [figure, x, y, scale, flip]");
    for (size_t i = 0; i < list.Size(); ++i) {
      JsonReader p = list.At(i);
      const json& v = p.Value();
      // Checked by hand because get<> on a wrong type throws json's own exception, without the
      // file and path that p.Fail adds.
      if (!v.is_array() || v.size() < 3 || !v[0].is_string() || !v[1].is_number() ||
          !v[2].is_number() || (v.size() > 3 && !v[3].is_number()) ||
          (v.size() > 4 && !v[4].is_boolean())) {
        p.Fail("expected [figure, x, y] with an optional scale and flip");
      }
      const std::string name = v[0].get<std::string>();
      const Source& src = [&]() -> const Source& {
        try {
          return FigureSource(name);
        } catch (const ArtError& e) {
          p.Fail(e.what());
        }
      }();
      ArtFigure sub;
      // No tags are passed, so a part tagged "x" is left out and one tagged "!x" is kept.
      sub.parts = ReadFigureParts(src.Reader(), colors, {});
      ScaleFigure(sub, v.size() > 3 ? v[3].get<float>() : 1.0f);
      // Flipping comes before the move. The other way round, a figure placed at x = 3 would be
      // mirrored about the layer's origin and end up at x = -3.
      if (v.size() > 4 && v[4].get<bool>()) FlipFigure(sub);
      ArtPose move;
      move.offset = {v[1].get<float>(), v[2].get<float>()};
      for (ArtPart& part : sub.parts) {
        ApplyPose(part.part, move);
        fig->parts.push_back(std::move(part));
      }
    }
  };
  // The three sources are appended from general to special: the area, the time of day, then this
  // map. As parts are drawn in list order, the map's own pieces cover the others.
  if (area.Has("layers") && area.At("layers").Has(entry.layer))
    place(area.At("layers").At(entry.layer));
  // Underground areas say "timeSky": false and keep their own sky without sun or moon.
  const bool timeSky = area.Bool("timeSky", true) || entry.layer != "Sky";
  if (timeSky && timeDef.Has(entry.layer)) place(timeDef.At(entry.layer));
  if (map.Has(entry.layer)) place(map.At(entry.layer));

  // The time of day tints every layer (a layer may have its own "tintSky" and so on).
  engine::Color tint = engine::Color::White();
  const std::string field = timeDef.Has("tint" + entry.layer) ? "tint" + entry.layer : "tint";
  // With neither field present the tint stays white, and multiplying by it leaves the colours as
  // they are.
  if (timeDef.Has(field) && !ParseHexColor(timeDef.String(field, ""), tint)) {
    timeDef.FailAt(field, "expected a colour \"#rrggbb\"");
  }
  for (ArtPart& p : fig->parts) {
    // The tint's alpha is replaced by 1, so a tint written as "#rrggbbaa" cannot fade the layer.
    p.part.color = p.part.color * engine::Color{tint.r, tint.g, tint.b, 1.0f};
    p.part.outlineColor = p.part.outlineColor * engine::Color{tint.r, tint.g, tint.b, 1.0f};
  }
  // The search needs no end check because IndexMaps copies `layer` from this same list. "Props"
  // stops at 3 and gives -70.
  size_t li = 0;
  while (entry.layer != Map_Layers[li]) ++li;
  fig->sortingOrder = Map_Layer_Orders[li];
  return fig;
}

}  // namespace bw
