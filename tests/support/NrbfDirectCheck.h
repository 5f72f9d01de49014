#pragma once
// Checks that the direct writer and reader agree with the general ones (the record model):
// the same stored bytes, the same records, and on damaged streams the direct reader never
// takes one the general reader refuses.
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <vector>

#include "core/nrbf/NrbfSave.h"

namespace bw::test {

/// The general writer's whole buffer: the reference stored form of a record (it holds every
/// piece of bookkeeping the record keeps: capacities, counters, old slot values).
template <typename T>
std::vector<uint8_t> GeneralBacking(const T& record) {
  return nrbf::GeneralSaveToBuffer(record).Backing();
}

/// Both writers give the same whole buffer.
template <typename T>
void ExpectSameWrite(const T& record) {
  const std::vector<uint8_t> general = GeneralBacking(record);
  const std::vector<uint8_t> direct = nrbf::DirectSave(record).TakeBacking();
  EXPECT_EQ(direct.size(), general.size());
  EXPECT_TRUE(direct == general)
      << "first difference at byte "
      << (std::mismatch(direct.begin(), direct.end(), general.begin(), general.end()).first -
          direct.begin());
}

/// What reading `bytes` both ways gave.
struct ReadOutcome {
  bool general = false;
  bool direct = false;
};

/// Reads `bytes` both ways; when the direct reader takes the stream, the general one must
/// too and both records must write the same bytes.
template <typename T>
ReadOutcome CompareReads(std::span<const uint8_t> bytes) {
  ReadOutcome outcome;
  auto general = nrbf::GeneralLoadFromBytes<T>(bytes);
  auto direct = nrbf::DirectLoad<T>(bytes);
  outcome.general = general.ok();
  outcome.direct = direct.has_value();
  if (direct) {
    EXPECT_TRUE(general.ok()) << "the direct reader took a stream the general one refuses: "
                              << general.error().ToString();
    if (general.ok()) {
      EXPECT_TRUE(GeneralBacking(*direct) == GeneralBacking(*general)) << "the records differ";
    }
  }
  return outcome;
}

/// Counts of damaged streams by outcome.
struct DamageCounts {
  int streams = 0;
  int generalTook = 0;
  int directTook = 0;
};

/// Damages `bytes` in many ways (every cut, flipped and replaced bytes, 32-bit fields set to
/// telling values) and compares both readers on each damaged copy.
template <typename T>
DamageCounts CompareOnDamage(const std::vector<uint8_t>& bytes, int randomCopies, uint32_t seed) {
  DamageCounts counts;
  auto check = [&](const std::vector<uint8_t>& damaged) {
    const ReadOutcome o = CompareReads<T>(damaged);
    ++counts.streams;
    counts.generalTook += o.general;
    counts.directTook += o.direct;
  };
  const size_t step = bytes.size() / 200 + 1;
  for (size_t cut = 0; cut < bytes.size(); cut += step) {
    check(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
  }
  std::mt19937 rng(seed);
  std::uniform_int_distribution<size_t> at(0, bytes.size() - 1);
  const uint32_t telling[] = {0, 1, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 2, 3, 255, 256};
  for (int i = 0; i < randomCopies; ++i) {
    std::vector<uint8_t> damaged = bytes;
    switch (i % 4) {
      case 0:
        damaged[at(rng)] ^= static_cast<uint8_t>(1u << (rng() % 8));
        break;
      case 1:
        damaged[at(rng)] = static_cast<uint8_t>(rng());
        break;
      case 2: {
        const size_t p = at(rng) & ~size_t{3};
        const uint32_t v = telling[rng() % std::size(telling)];
        for (size_t k = 0; k < 4 && p + k < damaged.size(); ++k)
          damaged[p + k] = static_cast<uint8_t>(v >> (8 * k));
        break;
      }
      default:
        for (int k = 0; k < 3; ++k) damaged[at(rng)] = static_cast<uint8_t>(rng());
        break;
    }
    check(damaged);
  }
  return counts;
}

}  // namespace bw::test
