// The picture cache: which shapes become pictures, and which pictures it lets go of when it is
// full.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/draw/PictureBlit.h"
#include "engine/draw/PictureCache.h"
#include "engine/draw/PictureKey.h"

namespace bw::engine {
namespace {

Picture Square(int side) {
  Picture p;
  p.width = p.height = side;
  p.pixels.assign(size_t(side) * size_t(side), 0xFF102030u);
  p.FindRuns();
  return p;
}

TEST(PictureCache, MakesAPictureOnlyForShapesAskedForAgainInTheNextFrames) {
  struct Case {
    const char* what;
    std::vector<int> askedInFrames;  // the frames the key is asked for in, in order
    bool made;                       // whether the last request makes the picture
  };
  const Case cases[] = {
      {"first time", {0}, false},
      {"twice in one frame (two cameras)", {0, 0}, false},
      {"again in the next frame", {0, 1}, true},
      {"again two frames later", {0, 2}, true},
      {"again much later (a pulse)", {0, 30}, false},
      {"every frame after a gap", {0, 30, 31}, true},
  };
  for (const Case& c : cases) {
    PictureCache cache;
    int frame = 0;
    bool made = false;
    for (int asked : c.askedInFrames) {
      for (; frame < asked; ++frame) cache.BeginFrame();
      made = cache.ShouldStore(42);
    }
    EXPECT_EQ(made, c.made) << c.what;
  }
}

TEST(PictureCache, ARefusedKeyNeverBecomesAPicture) {
  PictureCache cache;
  cache.Refuse(7);
  for (int f = 0; f < 200; ++f) {
    cache.BeginFrame();
    EXPECT_FALSE(cache.ShouldStore(7));
  }
}

TEST(PictureCache, DropsTheLeastRecentlyDrawnPicturesBeyondItsBudget) {
  const size_t each = Square(64).Bytes();
  PictureCache cache(each * 3 + each / 2);  // room for three
  std::vector<uint64_t> dropped;
  cache.onDrop = [&](Picture& p) { dropped.push_back(uint64_t(p.width)); };
  // Pictures drawn in this frame or the last one stay: the frames here are far apart.
  auto later = [&] {
    for (int f = 0; f < 3; ++f) cache.BeginFrame();
  };
  cache.Store(1, Square(64));
  cache.Store(2, Square(64));
  cache.Store(3, Square(64));
  later();
  ASSERT_NE(cache.Find(1), nullptr);  // 1 is drawn again: 2 is now the oldest
  later();
  cache.Store(4, Square(64));
  EXPECT_EQ(cache.Find(2), nullptr);
  EXPECT_NE(cache.Find(1), nullptr);
  EXPECT_NE(cache.Find(3), nullptr);
  EXPECT_NE(cache.Find(4), nullptr);
  EXPECT_EQ(dropped.size(), 1u);
  EXPECT_EQ(cache.Stats().evicted, 1u);
  EXPECT_LE(cache.Stats().bytes, cache.Budget());
  EXPECT_EQ(cache.Stats().pictures, 3u);

  cache.SetBudget(each + each / 2);  // a smaller budget keeps the most recent one
  EXPECT_EQ(cache.Stats().pictures, 1u);
  EXPECT_NE(cache.Find(4), nullptr);
  cache.Clear();
  EXPECT_EQ(cache.Stats().bytes, 0u);
  EXPECT_EQ(dropped.size(), 4u);
}

TEST(PictureCache, DropsPicturesNotDrawnForAWhileWithinItsBudget) {
  PictureCache cache;
  cache.Store(1, Square(16));
  cache.Store(2, Square(16));
  for (uint64_t f = 0; f < PictureCache::Idle_Frames + 60; ++f) {
    cache.BeginFrame();
    ASSERT_NE(cache.Find(1), nullptr);
  }
  EXPECT_EQ(cache.Find(2), nullptr);
  EXPECT_EQ(cache.Stats().pictures, 1u);
  EXPECT_EQ(cache.Stats().bytes, Square(16).Bytes());
}

TEST(PictureCache, KeepsThePicturesInUseWhenAFrameNeedsMoreThanTheBudget) {
  const size_t each = Square(64).Bytes();
  PictureCache cache(each * 2 + each / 2);  // room for two
  auto nextFrame = [&] { cache.BeginFrame(); };
  // Three pictures drawn every frame: the first two are kept, the third is turned away and
  // not asked to be made again for a while (no dropping and remaking every frame).
  EXPECT_NE(cache.Store(1, Square(64)), nullptr);
  EXPECT_NE(cache.Store(2, Square(64)), nullptr);
  EXPECT_EQ(cache.Store(3, Square(64)), nullptr);
  for (int f = 0; f < 10; ++f) {
    nextFrame();
    EXPECT_NE(cache.Find(1), nullptr);
    EXPECT_NE(cache.Find(2), nullptr);
    EXPECT_EQ(cache.Find(3), nullptr);
    EXPECT_FALSE(cache.ShouldStore(3));
  }
  EXPECT_EQ(cache.Stats().evicted, 0u);
  EXPECT_EQ(cache.Stats().turnedAway, 1u);
  // Once 2 is no longer drawn, 3 takes its place when it is asked for again.
  bool made = false;
  for (int f = 0; f < 200 && !made; ++f) {
    nextFrame();
    EXPECT_NE(cache.Find(1), nullptr);
    made = cache.ShouldStore(3) && cache.Store(3, Square(64)) != nullptr;
  }
  EXPECT_TRUE(made);
  EXPECT_EQ(cache.Find(2), nullptr);
  EXPECT_EQ(cache.Stats().evicted, 1u);
}

TEST(PictureCache, CountsHitsAndMisses) {
  PictureCache cache;
  EXPECT_EQ(cache.Find(5), nullptr);
  cache.Store(5, Square(4));
  EXPECT_NE(cache.Find(5), nullptr);
  EXPECT_NE(cache.Find(5), nullptr);
  EXPECT_EQ(cache.Stats().hits, 2u);
  EXPECT_EQ(cache.Stats().misses, 1u);
  EXPECT_FALSE(cache.Fits(cache.Budget()));
  EXPECT_TRUE(cache.Fits(cache.Budget() / 4 * 3));
}

TEST(PictureRuns, OpaqueStretchesAreCopiedAndClearOnesLeftOut) {
  // One row: 2 clear, 10 opaque, 1 clear, 3 translucent, 2 opaque, 4 clear.
  Picture p;
  p.width = 22;
  p.height = 1;
  const uint32_t clear = 0, opaque = 0xFF808080u, soft = 0x80404040u;
  for (int i = 0; i < 2; ++i) p.pixels.push_back(clear);
  for (int i = 0; i < 10; ++i) p.pixels.push_back(opaque);
  p.pixels.push_back(clear);
  for (int i = 0; i < 3; ++i) p.pixels.push_back(soft);
  for (int i = 0; i < 2; ++i) p.pixels.push_back(opaque);
  for (int i = 0; i < 4; ++i) p.pixels.push_back(clear);
  const std::vector<uint32_t> whole = p.pixels;
  p.FindRuns();
  // Only the runs' pixels are kept, and they give the whole row back.
  EXPECT_EQ(p.pixels.size(), 16u);
  std::vector<uint32_t> inked = whole;
  std::fill(inked.begin() + 18, inked.end(), clear);
  EXPECT_EQ(p.Unpacked(), inked);
  ASSERT_EQ(p.rowRuns.size(), 2u);
  ASSERT_EQ(p.runs.size(), 2u);
  EXPECT_EQ(p.runs[0].x, 2);
  EXPECT_EQ(p.runs[0].length, 10);
  EXPECT_TRUE(p.runs[0].opaque);
  // The short gap and the short opaque end are blended with the translucent pixels.
  EXPECT_EQ(p.runs[1].x, 12);
  EXPECT_EQ(p.runs[1].length, 6);
  EXPECT_FALSE(p.runs[1].opaque);
}

TEST(PictureRuns, AStretchOfOneColourKeepsOnePixel) {
  // One row: 40 of one opaque colour, 5 others, 30 of one translucent colour, 20 clear.
  Picture p;
  p.width = 95;
  p.height = 1;
  for (int i = 0; i < 40; ++i) p.pixels.push_back(0xFF336699u);
  for (int i = 0; i < 5; ++i) p.pixels.push_back(0xFF000000u + uint32_t(i));
  for (int i = 0; i < 30; ++i) p.pixels.push_back(0x80102030u);
  for (int i = 0; i < 20; ++i) p.pixels.push_back(0u);
  const std::vector<uint32_t> whole = p.pixels;
  p.FindRuns();
  EXPECT_EQ(p.pixels.size(), 7u);
  ASSERT_EQ(p.runs.size(), 3u);
  EXPECT_TRUE(p.runs[0].solid && p.runs[0].opaque);
  EXPECT_EQ(p.runs[0].length, 40);
  EXPECT_TRUE(!p.runs[1].solid && p.runs[1].opaque);
  EXPECT_TRUE(p.runs[2].solid && !p.runs[2].opaque);
  EXPECT_EQ(p.Unpacked(), whole);
}

// "Source over" of one premultiplied pixel, a channel at a time, rounded to nearest.
uint32_t OverReference(uint32_t under, uint32_t src) {
  const uint32_t keep = 255 - (src >> 24);
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t v = ((under >> shift) & 0xFFu) * keep;
    out |= ((v * 2 + 255) / 510 + ((src >> shift) & 0xFFu)) << shift;
  }
  return out;
}

TEST(PictureBlit, RunsOfEveryLengthBlendAsOnePixelAtATimeWouldInsideTheClip) {
  // Rows of translucent, opaque, one-colour and mixed stretches of 1 to 21 pixels, blitted onto
  // a patterned image at every place from its left edge to past its right edge, and clipped:
  // the fast paths (4 or 8 pixels a step, the last few through a mask) must give what the
  // per-pixel formula gives, and nothing outside the clip or the stretches may change.
  constexpr int W = 40, H = 3;
  std::vector<uint32_t> image(size_t(W) * H);
  for (size_t i = 0; i < image.size(); ++i)
    image[i] = 0xFF000000u | uint32_t(i * 2654435761u & 0x00FFFFFFu);
  for (int length = 1; length <= 21; ++length) {
    Picture p;
    p.width = length + 2;
    p.height = H;
    for (int y = 0; y < H; ++y) {
      p.pixels.push_back(0);
      for (int i = 0; i < length; ++i) {
        const uint32_t a = y == 0 ? 0x80u : y == 1 ? 0xFFu : uint32_t(17 * i + 20) & 0xFFu;
        const uint32_t c = (a * uint32_t(3 * i + 1) / 64) & 0xFFu;  // at most the alpha
        p.pixels.push_back(y == 1 && i % 2 == 0 ? 0xFF112233u
                                                : (a << 24) | (c << 16) | (c / 2) << 8 | c);
      }
      p.pixels.push_back(0);
    }
    const std::vector<uint32_t> whole = p.pixels;
    p.FindRuns();
    for (int x = -3; x < W; ++x) {
      for (int clipX0 : {0, 5}) {
        std::vector<uint32_t> got = image, want = image;
        BlitPicture(p, {got.data(), W, H, W * 4}, x, 0, clipX0, 0, W - 3, H);
        for (int y = 0; y < H; ++y) {
          for (int i = 0; i < p.width; ++i) {
            const int at = x + i;
            if (at < clipX0 || at >= W - 3) continue;
            uint32_t& under = want[size_t(y) * W + size_t(at)];
            under = OverReference(under, whole[size_t(y) * size_t(p.width) + size_t(i)]);
          }
        }
        ASSERT_EQ(got, want) << "length " << length << " at " << x << " clip from " << clipX0;
      }
    }
  }
}

TEST(PictureKey, EveryInputCountsAndZeroSignDoesNot) {
  const uint64_t base = PictureKey().Add(1.0f).Add(2).Add(Color::White()).Value();
  EXPECT_EQ(base, PictureKey().Add(1.0f).Add(2).Add(Color::White()).Value());
  EXPECT_NE(base, PictureKey().Add(1.0f).Add(3).Add(Color::White()).Value());
  EXPECT_NE(base, PictureKey().Add(2).Add(1.0f).Add(Color::White()).Value());
  EXPECT_NE(base, PictureKey().Add(1.0f).Add(2).Add(Color::Black()).Value());
  EXPECT_EQ(PictureKey().Add(0.0f).Value(), PictureKey().Add(-0.0f).Value());
  EXPECT_NE(PictureKey().Add(std::string_view("ab")).Value(),
            PictureKey().Add(std::string_view("ba")).Value());
  EXPECT_NE(PictureKey().Add(std::string_view("abcdefgh1")).Value(),
            PictureKey().Add(std::string_view("abcdefgh2")).Value());
}

}  // namespace
}  // namespace bw::engine
