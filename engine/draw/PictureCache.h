#pragma once
// Pictures rasterised once and drawn again by copying: a sprite frame, a map layer, a panel.
// Each is kept under the key of everything it depends on (see PictureKey) as premultiplied
// pixels, in a cache bounded by bytes that drops the least recently drawn pictures first.
// A picture is only made for a key that was asked for before (in this frame or an earlier
// one), so shapes that change every frame (a turning shot, a fading body) stay live and do
// not fill the cache.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>
#include <vector>

namespace bw::engine {

/// A rasterised picture: premultiplied 0xAARRGGBB pixels, `width` per row, placed with its
/// top left corner at (originX, originY) from the pixel its anchor falls on.
struct Picture {
  std::vector<uint32_t> pixels;
  int width = 0;
  int height = 0;
  int originX = 0;
  int originY = 0;
  /// The inked pixels of each row as runs, rows in order: `rowRuns[y]` to `rowRuns[y + 1]`
  /// index `runs`. Opaque runs are copied, the others blended; clear pixels are left out.
  struct Run {
    uint16_t x = 0;
    uint16_t length = 0;
    bool opaque = false;
  };
  std::vector<Run> runs;
  std::vector<uint32_t> rowRuns;
  /// The picture's texture on a renderer that draws with them (0: none).
  uint32_t texture = 0;

  size_t Bytes() const;
  /// Fills the runs from the pixels.
  void FindRuns();
};

struct PictureCacheStats {
  uint64_t hits = 0;    // pictures drawn from the cache
  uint64_t misses = 0;  // asked for and not there (drawn live, or made then)
  uint64_t stored = 0;
  uint64_t evicted = 0;
  size_t pictures = 0;
  size_t bytes = 0;
  size_t peakBytes = 0;
};

class PictureCache {
 public:
  static constexpr size_t Default_Budget = size_t(16) << 20;

  explicit PictureCache(size_t budgetBytes = Default_Budget) : budget(budgetBytes) {}
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;
  ~PictureCache() { Clear(); }

  /// Starts the next frame (requests of earlier frames count as "asked before").
  void BeginFrame();
  /// The picture under `key`, or null; counts a hit or a miss.
  const Picture* Find(uint64_t key);
  /// Whether the picture of a missing `key` should be made now: true when the key was asked
  /// for before and its picture was not refused; otherwise the request is remembered.
  bool ShouldStore(uint64_t key);
  /// Whether a picture of that many bytes may be kept (at most half the budget: a map layer larger
  /// than the canvas fits).
  bool Fits(size_t bytes) const { return bytes <= budget / 2; }
  /// Keeps `picture` under `key` (dropping the least recently drawn ones beyond the budget)
  /// and returns it; the reference holds until the next Store or Clear.
  const Picture& Store(uint64_t key, Picture picture);
  /// Never makes a picture for `key` (too large to keep).
  void Refuse(uint64_t key);
  void Clear();

  void SetBudget(size_t bytes);
  size_t Budget() const { return budget; }
  const PictureCacheStats& Stats() const { return stats; }
  /// Called with each picture that leaves the cache (to release its texture).
  std::function<void(Picture&)> onDrop;

 private:
  void Drop(std::list<std::pair<uint64_t, Picture>>::iterator it);
  void Trim();

  size_t budget;
  uint64_t frame = 0;
  // Most recently drawn first.
  std::list<std::pair<uint64_t, Picture>> order;
  std::unordered_map<uint64_t, std::list<std::pair<uint64_t, Picture>>::iterator> index;
  // Keys asked for without a picture: the frame they were last asked for in; refused keys
  // hold UINT64_MAX. Entries not asked for in a while are forgotten.
  std::unordered_map<uint64_t, uint64_t> requests;
  PictureCacheStats stats;
};

}  // namespace bw::engine
