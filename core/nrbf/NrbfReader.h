#pragma once
// Parses a .NET binary serialization stream into the record model. Hardened for untrusted
// input: every count is checked against the bytes left and fixed limits, references are
// resolved after the whole stream is read, and failures come back as an NrbfError.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/nrbf/NrbfModel.h"

namespace bw::nrbf {

struct ReadLimits {
  size_t maxObjects = 1 << 18;
  size_t maxArrayLength = 1 << 20;
  /// All array elements of the stream together, nulls included.
  size_t maxTotalElements = 1 << 21;
  size_t maxMembers = 1024;
  int maxDepth = 64;
  /// What a stream may decode to beyond its own bytes, so that a small stream cannot ask
  /// for unbounded memory: every array slot, every class layout copied for a ClassWithId
  /// record and the text copied into every place that refers to an earlier string count
  /// against `decodedPerByte` bytes per stream byte plus `decodedFloor`.
  size_t decodedPerByte = 16;
  size_t decodedFloor = size_t{1} << 20;

  size_t DecodeBudget(size_t streamBytes) const {
    return decodedFloor + std::min(streamBytes, SIZE_MAX / 2 / decodedPerByte) * decodedPerByte;
  }
};

/// What the budget charges: an array slot, and a copied string or member besides its text.
inline constexpr size_t Slot_Cost = 8;
inline constexpr size_t Copy_Cost = 32;

/// The message of a stream that decodes to more than its budget.
inline constexpr const char* Over_Budget_Reason =
    "the stream decodes to far more data than its size allows";

/// Decides whether a class record may appear: gets the class name and its member layout
/// (values not read yet). Records that are rejected stop the read with an error.
using ClassFilter = std::function<bool(const ClassObject& layout)>;

class NrbfReader {
 public:
  /// Reads one stream from the start of `bytes`; bytes after the end record are ignored.
  static Result<Graph> Read(std::span<const uint8_t> bytes, const ClassFilter& filter,
                            const ReadLimits& limits = {});
};

/// Whether `n` bytes at `p` are well-formed UTF-8 (no overlong forms, surrogates or code
/// points past U+10FFFF).
bool IsValidUtf8(const uint8_t* p, size_t n);

/// True for the layout of an enumeration value: one Int32 member named "value__".
bool IsEnumLayout(const ClassObject& c);

}  // namespace bw::nrbf
