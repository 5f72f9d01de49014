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

/// A rasterised picture: premultiplied 0xAARRGGBB pixels placed with its top left corner at
/// (originX, originY) from the pixel its anchor falls on.
struct Picture {
  /// Before FindRuns, the whole `width` x `height` rectangle row by row; after it, only the
  /// inked pixels, run after run (a picture mostly clear keeps little).
  std::vector<uint32_t> pixels;
  int width = 0;
  int height = 0;
  int originX = 0;
  int originY = 0;
  /// The inked pixels of each row as runs, rows in order: `rowRuns[y]` to `rowRuns[y + 1]`
  /// index `runs`. Opaque runs are copied, the others blended; clear pixels are left out.
  struct Run {
    uint32_t offset = 0;  // of the run's first pixel in `pixels`
    uint16_t x = 0;
    uint16_t length = 0;
    bool opaque = false;
    bool solid = false;  // every pixel is the one at `offset`
  };
  std::vector<Run> runs;
  std::vector<uint32_t> rowRuns;
  /// Shapes reaching beyond the canvas are kept only as far as the pixel rectangle
  /// [reachX0, reachX1) x [reachY0, reachY1) from the anchor's pixel (`cropped`); such a
  /// picture is drawn only where what shows of it lies inside.
  bool cropped = false;
  int reachX0 = 0, reachY0 = 0, reachX1 = 0, reachY1 = 0;
  /// The picture's texture on a renderer that draws with them (0: none).
  mutable uint32_t texture = 0;

  size_t Bytes() const;
  /// Finds the runs in the whole rectangle of pixels and keeps only their pixels.
  void FindRuns();
  /// The same a row at a time: BeginRows, then AddRow with each of the `height` rows of
  /// `width` pixels, top to bottom.
  void BeginRows();
  void AddRow(const uint32_t* row);
  /// The whole rectangle again, clear where no run is (for uploading as a texture).
  std::vector<uint32_t> Unpacked() const;
  /// Whether the pixel rectangle [x0, x1) x [y0, y1), from the anchor's pixel, holds all of
  /// the picture that falls in it.
  bool Holds(int x0, int y0, int x1, int y1) const {
    return !cropped || (x0 >= reachX0 && y0 >= reachY0 && x1 <= reachX1 && y1 <= reachY1);
  }
};

struct PictureCacheStats {
  uint64_t hits = 0;    // pictures drawn from the cache
  uint64_t misses = 0;  // asked for and not there (drawn live, or made then)
  uint64_t stored = 0;
  uint64_t evicted = 0;
  uint64_t turnedAway = 0;  // not kept: the pictures in use filled the budget
  size_t pictures = 0;
  size_t bytes = 0;
  size_t peakBytes = 0;
};

class PictureCache {
 public:
  static constexpr size_t Default_Budget = size_t(8) << 20;
  /// A picture not drawn for this many frames (five seconds at 60 frames a second) is dropped.
  static constexpr uint64_t Idle_Frames = 300;

  explicit PictureCache(size_t budgetBytes = Default_Budget) : budget(budgetBytes) {}
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;
  ~PictureCache() { Clear(); }

  /// Starts the next frame (requests of earlier frames count as "asked before"); now and then
  /// drops the pictures not drawn for `Idle_Frames`.
  void BeginFrame();
  /// The picture under `key`, or null; counts a hit or a miss.
  const Picture* Find(uint64_t key);
  /// Whether the picture of a missing `key` should be made now: true when the key was asked
  /// for before and its picture was not refused; otherwise the request is remembered.
  bool ShouldStore(uint64_t key);
  /// Whether a picture of that many bytes may be kept (at most three quarters of the budget: a
  /// background over the whole canvas fits).
  bool Fits(size_t bytes) const { return bytes <= budget / 4 * 3; }
  /// Keeps `picture` under `key`, dropping the least recently drawn ones beyond the budget, and
  /// returns it (valid until the next Store or Clear). Pictures drawn in this frame or the one
  /// before are not dropped for it: when they fill the budget, the new one is not kept (null)
  /// and is not asked to be made again for a while, so a frame that needs more than the
  /// budget draws some shapes live instead of making the same pictures over and over.
  const Picture* Store(uint64_t key, Picture picture);
  /// Takes back the picture Find just gave for `key`, which cannot be drawn where it was asked
  /// for: it is dropped and the find counts as a miss.
  void Reject(uint64_t key);
  /// Never makes a picture for `key` (too large to keep).
  void Refuse(uint64_t key);
  void Clear();

  void SetBudget(size_t bytes);
  size_t Budget() const { return budget; }
  const PictureCacheStats& Stats() const { return stats; }
  /// Called with each picture that leaves the cache (to release its texture).
  std::function<void(Picture&)> onDrop;

 private:
  struct Entry {
    uint64_t key = 0;
    uint64_t drawn = 0;  // the frame it was last drawn in
    Picture picture;
  };
  using Order = std::list<Entry>;
  void Drop(Order::iterator it);
  void Trim();

  size_t budget;
  uint64_t frame = 0;
  // Most recently drawn first.
  Order order;
  std::unordered_map<uint64_t, Order::iterator> index;
  // Keys asked for without a picture: the frame they were last asked for in, and the frame
  // before which none is made for them (UINT64_MAX: never). Entries not asked for in a while
  // are forgotten.
  struct Request {
    uint64_t asked = 0;
    uint64_t notBefore = 0;
  };
  std::unordered_map<uint64_t, Request> requests;
  PictureCacheStats stats;
};

}  // namespace bw::engine
