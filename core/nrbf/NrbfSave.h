#pragma once
// Saving and loading described records: to and from the binary stream, the Base64 text of
// the preference store (the whole growable buffer, trailing zeros included) and JSON.
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Base64.h"
#include "core/GrowableBuffer.h"
#include "core/nrbf/ClassDesc.h"
#include "core/nrbf/NrbfJson.h"
#include "core/nrbf/NrbfReader.h"
#include "core/nrbf/NrbfWriter.h"

namespace bw::nrbf {

/// Every class name a stream of T may contain.
template <typename T>
const std::set<std::string>& KnownNames() {
  static const std::set<std::string> names = [] {
    std::set<std::string> n;
    Traits<T>::Names(n);
    return n;
  }();
  return names;
}

/// Accepts the classes in `names` and, under any name, enumeration values of other
/// libraries (read as their integer).
ClassFilter FilterFor(const std::set<std::string>& names);

template <typename T>
Graph ToGraph(const T& record) {
  GraphBuilder b;
  const Value root = Traits<T>::Write(b, record);
  return b.Finish(root.object);
}

template <typename T>
GrowableBuffer SaveToBuffer(const T& record) {
  GrowableBuffer out;
  NrbfWriter::Write(ToGraph(record), out);
  return out;
}

/// The serialized stream alone.
template <typename T>
std::vector<uint8_t> SaveToBytes(const T& record) {
  return SaveToBuffer(record).Written();
}

/// The stored text: Base64 of the whole backing array of the buffer.
template <typename T>
std::string SaveToBase64(const T& record) {
  return Base64Encode(SaveToBuffer(record).Backing());
}

template <typename T>
Result<T> FromGraph(const Graph& graph) {
  GraphReader reader(graph);
  T record{};
  if (!Traits<T>::Read(reader, Value::Ref(graph.root), record)) {
    return reader.error().value_or(NrbfError{0, "record could not be read"});
  }
  return record;
}

template <typename T>
Result<T> LoadFromBytes(std::span<const uint8_t> bytes) {
  auto graph = NrbfReader::Read(bytes, FilterFor(KnownNames<T>()));
  if (!graph) return graph.error();
  return FromGraph<T>(*graph);
}

/// Decoding errors report the offset into the text; stream errors the offset into the bytes.
Result<std::vector<uint8_t>> DecodeBase64(std::string_view text);

template <typename T>
Result<T> LoadFromBase64(std::string_view text) {
  auto bytes = DecodeBase64(text);
  if (!bytes) return bytes.error();
  return LoadFromBytes<T>(*bytes);
}

template <typename T>
Result<Json> ToJson(const T& record) {
  return DumpJson(ToGraph(record));
}

/// Undumps a JSON dump into a record. Lists and dictionaries are rebuilt by adding their
/// entries in order, so capacities and counters are those of a fresh build.
template <typename T>
Result<T> FromJson(const Json& j) {
  T record{};
  std::string err;
  if (!Traits<T>::FromJson(j, record, err)) return NrbfError{0, err};
  return record;
}

}  // namespace bw::nrbf
