#include "engine/draw/PictureCache.h"

#include <algorithm>
#include <limits>

namespace bw::engine {

namespace {
constexpr uint64_t Refused = std::numeric_limits<uint64_t>::max();
// A picture is made for shapes asked for again within this many frames.
constexpr uint64_t Recent_Frames = 2;
// Requests older than that are forgotten every so many frames.
constexpr uint64_t Request_Frames = 60;
// A picture turned away by a full cache is not made again for this many frames.
constexpr uint64_t Wait_Frames = 120;
}  // namespace

size_t Picture::Bytes() const {
  return pixels.size() * sizeof(uint32_t) + runs.size() * sizeof(Run) +
         rowRuns.size() * sizeof(uint32_t) + sizeof(Picture);
}

void Picture::FindRuns() {
  std::vector<uint32_t> whole;
  whole.swap(pixels);
  BeginRows();
  for (int y = 0; y < height; ++y) AddRow(whole.data() + size_t(y) * size_t(width));
  pixels.shrink_to_fit();
  runs.shrink_to_fit();
}

void Picture::BeginRows() {
  pixels.clear();
  runs.clear();
  rowRuns.assign(1, 0);
}

// Short stretches are not worth a run of their own: a few opaque or clear pixels between
// translucent ones are blended with them (blending by 255 copies, by 0 keeps). A stretch of
// one colour (a panel, a band of sky) keeps one pixel and is filled when drawn.
void Picture::AddRow(const uint32_t* row) {
  constexpr int Least_Copy = 8, Least_Gap = 4, Least_Solid = 16;
  thread_local std::vector<Run> rowFound;  // the row's runs before one-colour stretches
  rowFound.clear();
  int x = 0;
  while (x < width) {
    const uint32_t a = row[x] >> 24;
    int end = x + 1;
    if (a == 0) {
      while (end < width && (row[end] >> 24) == 0) ++end;
      const bool inside = x > 0 && end < width;
      if (!inside || end - x >= Least_Gap || rowFound.empty()) {
        x = end;
        continue;
      }
    } else if (a == 255) {
      while (end < width && (row[end] >> 24) == 255) ++end;
    } else {
      while (end < width && (row[end] >> 24) != 255 && (row[end] >> 24) != 0) ++end;
    }
    const bool opaque = a == 255 && end - x >= Least_Copy;
    Run* last = rowFound.empty() ? nullptr : &rowFound.back();
    if (last && !opaque && !last->opaque && last->x + last->length == x) {
      last->length = uint16_t(last->length + (end - x));
    } else {
      rowFound.push_back({0, uint16_t(x), uint16_t(end - x), opaque, false});
    }
    x = end;
  }
  auto emit = [&](int from, int length, bool opaque, bool solid) {
    const uint32_t offset = uint32_t(pixels.size());
    pixels.insert(pixels.end(), row + from, row + from + (solid ? 1 : length));
    runs.push_back({offset, uint16_t(from), uint16_t(length), opaque, solid});
  };
  for (const Run& run : rowFound) {
    const int end = run.x + run.length;
    int start = run.x;  // of the pixels not yet emitted
    for (int i = run.x; i < end;) {
      int same = i + 1;
      while (same < end && row[same] == row[i]) ++same;
      if (same - i >= Least_Solid) {
        if (i > start) emit(start, i - start, run.opaque, false);
        const uint32_t alpha = row[i] >> 24;
        if (alpha != 0) emit(i, same - i, alpha == 255, true);
        start = same;
      }
      i = same;
    }
    if (end > start) emit(start, end - start, run.opaque, false);
  }
  rowRuns.push_back(uint32_t(runs.size()));
}

std::vector<uint32_t> Picture::Unpacked() const {
  std::vector<uint32_t> out(size_t(width) * size_t(height), 0u);
  if (rowRuns.size() != size_t(height) + 1) return out;
  for (int y = 0; y < height; ++y) {
    for (uint32_t k = rowRuns[size_t(y)]; k < rowRuns[size_t(y) + 1]; ++k) {
      const Run& run = runs[k];
      uint32_t* to = out.data() + size_t(y) * size_t(width) + run.x;
      if (run.solid) {
        std::fill_n(to, run.length, pixels[run.offset]);
      } else {
        std::copy(pixels.data() + run.offset, pixels.data() + run.offset + run.length, to);
      }
    }
  }
  return out;
}

void PictureCache::BeginFrame() {
  ++frame;
  if (frame % Request_Frames != 0) return;
  // Pictures not drawn for a while (a screen left, a damage number gone) are let go of, so
  // the cache holds what is on the screen now rather than its whole budget.
  while (!order.empty() && order.back().drawn + Idle_Frames < frame) {
    Drop(std::prev(order.end()));
    ++stats.evicted;
  }
  std::erase_if(requests, [&](const auto& r) {
    return r.second.notBefore != Refused && r.second.asked + Recent_Frames < frame &&
           r.second.notBefore <= frame;
  });
}

const Picture* PictureCache::Find(uint64_t key) {
  auto it = index.find(key);
  if (it == index.end()) {
    ++stats.misses;
    return nullptr;
  }
  ++stats.hits;
  it->second->drawn = frame;
  order.splice(order.begin(), order, it->second);
  return &it->second->picture;
}

bool PictureCache::ShouldStore(uint64_t key) {
  auto [it, added] = requests.try_emplace(key, Request{frame, 0});
  if (added) return false;
  // Asked for in one of the last frames: the shapes stay. Twice in one frame (once per
  // camera, or two sprites alike) is not enough, and a look that comes back now and then
  // (a pulse) is left live.
  const uint64_t last = it->second.asked;
  it->second.asked = frame;
  return last < frame && frame - last <= Recent_Frames && frame >= it->second.notBefore;
}

const Picture* PictureCache::Store(uint64_t key, Picture picture) {
  if (auto old = index.find(key); old != index.end()) Drop(old->second);
  const size_t need = picture.Bytes();
  while (stats.bytes + need > budget && !order.empty() && order.back().drawn + 1 < frame) {
    Drop(std::prev(order.end()));
    ++stats.evicted;
  }
  if (stats.bytes + need > budget && !order.empty()) {
    requests[key] = {frame, frame + Wait_Frames};
    ++stats.turnedAway;
    return nullptr;
  }
  requests.erase(key);
  stats.bytes += need;
  order.push_front({key, frame, std::move(picture)});
  index[key] = order.begin();
  ++stats.stored;
  stats.pictures = order.size();
  stats.peakBytes = std::max(stats.peakBytes, stats.bytes);
  return &order.front().picture;
}

void PictureCache::Reject(uint64_t key) {
  auto it = index.find(key);
  if (it == index.end()) return;
  Drop(it->second);
  --stats.hits;
  ++stats.misses;
}

void PictureCache::Refuse(uint64_t key) { requests[key] = {frame, Refused}; }

void PictureCache::Drop(Order::iterator it) {
  if (onDrop) onDrop(it->picture);
  stats.bytes -= it->picture.Bytes();
  index.erase(it->key);
  order.erase(it);
  stats.pictures = order.size();
}

void PictureCache::Trim() {
  while (stats.bytes > budget && order.size() > 1) {
    Drop(std::prev(order.end()));
    ++stats.evicted;
  }
}

void PictureCache::SetBudget(size_t bytes) {
  budget = bytes;
  Trim();
}

void PictureCache::Clear() {
  while (!order.empty()) Drop(order.begin());
  requests.clear();
}

}  // namespace bw::engine
