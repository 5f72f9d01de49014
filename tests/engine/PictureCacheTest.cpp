// The picture cache: which shapes become pictures, and which pictures it lets go of when it is
// full.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
