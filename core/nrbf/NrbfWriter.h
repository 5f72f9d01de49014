#pragma once
// Writes a record-model graph in the byte layout the platform serializer produces for it.
#include <optional>

#include "core/GrowableBuffer.h"
#include "core/nrbf/NrbfModel.h"

namespace bw::nrbf {

/// Object ids are handed out as the platform does: the root is 1, every object, string and
/// library takes the next number when it is first met, a lookup of an already numbered
/// object other than the one just looked up uses up a number too, and value types take the
/// next number negated. Referenced objects are written at top level after the object that
/// refers to them, first in, first out; value types are written inline; a class record whose
/// name and member layout were already written is written as ClassWithId. A value type
/// that contains itself (or value types nested past the readers' depth) cannot be written
/// inline: such graphs are refused with an error, `out` then holds a partial stream.
class NrbfWriter {
 public:
  [[nodiscard]] static std::optional<NrbfError> Write(const Graph& graph, GrowableBuffer& out);
  static Result<std::vector<uint8_t>> Write(const Graph& graph);
};

}  // namespace bw::nrbf
