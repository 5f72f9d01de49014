/*
 * Picks the table sizes that Dictionary::Insert records: GetPrime(0) gives the first size, 3, and
 * ExpandPrime doubles a full table and rounds up to a listed prime, so 3 becomes 6, then 7, and 7
 * becomes 14, then 17.
 */
#include "core/Dictionary.h"

#include <array>

namespace bw::hash_primes {
namespace {

// The platform's table of hash sizes.
constexpr std::array<int32_t, 72> Primes = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,
    71,      89,      107,     131,     163,     197,     239,     293,     353,
    431,     521,     631,     761,     919,     1103,    1327,    1597,    1931,
    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,
    62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,
    324449,  389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263,
    1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
constexpr int32_t Max_Prime_Array_Length = 0x7FEFFFFD;
constexpr int32_t Hash_Prime = 101;

bool IsPrime(int64_t candidate) {
  if ((candidate & 1) == 0) return candidate == 2;
  for (int64_t d = 3; d * d <= candidate; d += 2) {
    if (candidate % d == 0) return false;
  }
  return true;
}

}  // namespace

int32_t GetPrime(int32_t min) {
  for (int32_t p : Primes) {
    if (p >= min) return p;
  }
  // Reached only above 7199369; `min | 1` starts on an odd number, so steps of 2 skip the even
  // ones.
  for (int64_t i = min | 1; i < INT32_MAX; i += 2) {
    if (IsPrime(i) && (i - 1) % Hash_Prime != 0) return static_cast<int32_t>(i);
  }
  return min;
}

int32_t ExpandPrime(int32_t oldSize) {
  // Doubled in 64 bits, since twice a large int32_t would overflow.
  const int64_t newSize = 2 * static_cast<int64_t>(oldSize);
  // A doubling past the limit is cut to the limit, as long as the old size is still below it.
  if (newSize > Max_Prime_Array_Length && Max_Prime_Array_Length > oldSize) {
    return Max_Prime_Array_Length;
  }
  return GetPrime(static_cast<int32_t>(std::min<int64_t>(newSize, INT32_MAX)));
}

}  // namespace bw::hash_primes
