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
}  // namespace

size_t Picture::Bytes() const {
  return pixels.size() * sizeof(uint32_t) + runs.size() * sizeof(Run) +
         rowRuns.size() * sizeof(uint32_t) + sizeof(Picture);
}

// Short stretches are not worth a run of their own: a few opaque or clear pixels between
// translucent ones are blended with them (blending by 255 copies, by 0 keeps).
void Picture::FindRuns() {
  constexpr int Least_Copy = 8, Least_Gap = 4;
  runs.clear();
  rowRuns.assign(size_t(height) + 1, 0);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels.data() + size_t(y) * size_t(width);
    int x = 0;
    while (x < width) {
      const uint32_t a = row[x] >> 24;
      int end = x + 1;
      if (a == 0) {
        while (end < width && (row[end] >> 24) == 0) ++end;
        const bool inside = x > 0 && end < width;
        if (!inside || end - x >= Least_Gap || runs.size() == rowRuns[size_t(y)]) {
          x = end;
          continue;
        }
      } else if (a == 255) {
        while (end < width && (row[end] >> 24) == 255) ++end;
      } else {
        while (end < width && (row[end] >> 24) != 255 && (row[end] >> 24) != 0) ++end;
      }
      const bool opaque = a == 255 && end - x >= Least_Copy;
      Run* last = runs.size() > rowRuns[size_t(y)] ? &runs.back() : nullptr;
      if (last && !opaque && !last->opaque && last->x + last->length == x) {
        last->length = uint16_t(last->length + (end - x));
      } else {
        runs.push_back({uint16_t(x), uint16_t(end - x), opaque});
      }
      x = end;
    }
    rowRuns[size_t(y) + 1] = uint32_t(runs.size());
  }
}

void PictureCache::BeginFrame() {
  ++frame;
  if (frame % Request_Frames != 0) return;
  std::erase_if(requests, [&](const auto& r) {
    return r.second != Refused && r.second + Recent_Frames < frame;
  });
}

const Picture* PictureCache::Find(uint64_t key) {
  auto it = index.find(key);
  if (it == index.end()) {
    ++stats.misses;
    return nullptr;
  }
  ++stats.hits;
  order.splice(order.begin(), order, it->second);
  return &it->second->second;
}

bool PictureCache::ShouldStore(uint64_t key) {
  auto [it, added] = requests.try_emplace(key, frame);
  if (added || it->second == Refused) return false;
  // Asked for in one of the last frames: the shapes stay. Twice in one frame (once per
  // camera, or two sprites alike) is not enough, and a look that comes back now and then
  // (a pulse) is left live.
  const uint64_t last = it->second;
  it->second = frame;
  return last < frame && frame - last <= Recent_Frames;
}

const Picture& PictureCache::Store(uint64_t key, Picture picture) {
  requests.erase(key);
  if (auto old = index.find(key); old != index.end()) Drop(old->second);
  stats.bytes += picture.Bytes();
  order.emplace_front(key, std::move(picture));
  index[key] = order.begin();
  ++stats.stored;
  stats.pictures = order.size();
  // The new picture is first in line, so it stays.
  Trim();
  stats.peakBytes = std::max(stats.peakBytes, stats.bytes);
  return order.front().second;
}

void PictureCache::Refuse(uint64_t key) { requests[key] = Refused; }

void PictureCache::Drop(std::list<std::pair<uint64_t, Picture>>::iterator it) {
  if (onDrop) onDrop(it->second);
  stats.bytes -= it->second.Bytes();
  index.erase(it->first);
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
