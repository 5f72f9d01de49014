#pragma once
// Reads the art descriptions under assets/art (palettes, motions, figures, entries, maps;
// the format is in assets/art/README.md) and builds figures by entry key, such as
// "Enemy/Forest/1", "Boss/Snow/2", "Hero", "Magic/4", "Map/Ruins/3/Props" or "Icon/Money2".
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "art/ArtFigure.h"
#include "engine/templates/JsonReader.h"

namespace bw {

/// A description file that cannot be used; the message names the file and the JSON path.
using ArtError = engine::TemplateError;

/// The art descriptions of the game; figures are built on first request and shared (main
/// thread only, like every scene object).
class ArtLibrary {
 public:
  /// The packaged art folder of the source tree.
  static std::filesystem::path DefaultRoot();
  /// The library over DefaultRoot(), loaded on first use.
  static ArtLibrary& Global();

  /// Reads the index (palettes, motions, entries and maps) of `root`; ArtError on a bad file.
  explicit ArtLibrary(std::filesystem::path root = DefaultRoot());
  ~ArtLibrary();
  ArtLibrary(const ArtLibrary&) = delete;
  ArtLibrary& operator=(const ArtLibrary&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  bool Has(const std::string& key) const;
  /// Every entry key, sorted.
  std::vector<std::string> Keys() const;
  /// The figure of an entry; ArtError for an unknown key or a bad description.
  std::shared_ptr<const ArtFigure> Get(const std::string& key);
  /// A colour of an area palette ("Forest", "sky"), or of "Common"; ArtError when missing.
  engine::Color PaletteColor(const std::string& palette, const std::string& name) const;

 private:
  struct Source;   // one JSON document and its file name
  struct Entry;    // where an entry is described
  struct MapArea;  // one area's map description

  std::shared_ptr<Source> Read(const std::filesystem::path& file) const;
  const Source& FigureSource(const std::string& name);
  void IndexEntries();
  void IndexMaps();
  std::shared_ptr<ArtFigure> Build(const std::string& key, const Entry& entry);
  std::shared_ptr<ArtFigure> BuildMapLayer(const std::string& key, const Entry& entry);

  std::filesystem::path root_;
  std::shared_ptr<Source> palettes_;
  std::shared_ptr<Source> motions_;
  std::shared_ptr<Source> times_;
  std::map<std::string, std::shared_ptr<Source>> figures_;
  std::map<std::string, std::unique_ptr<Entry>> entries_;
  std::map<std::string, std::shared_ptr<const ArtFigure>> built_;
};

/// "#rrggbb" or "#rrggbbaa"; false for anything else.
bool ParseHexColor(const std::string& text, engine::Color& out);

}  // namespace bw
