#pragma once
// Saving and loading described records: to and from the binary stream, the Base64 text of
// the preference store (the whole growable buffer, trailing zeros included) and JSON.
// Saving writes straight from the record; loading reads straight into it and leaves streams
// of any other shape (and damaged ones) to the general reader, which decides them. The
// general writer and reader (through the record model) stay as the reference.
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Base64.h"
#include "core/GrowableBuffer.h"
#include "core/nrbf/ClassDesc.h"
#include "core/nrbf/DirectReader.h"
#include "core/nrbf/DirectWriter.h"
#include "core/nrbf/NrbfJson.h"
#include "core/nrbf/NrbfReader.h"
#include "core/nrbf/NrbfWriter.h"

namespace bw::nrbf {

/// Every class name a stream of T may contain (rebuilt when the module name changes; the
/// set object stays the same).
template <typename T>
const std::set<std::string>& KnownNames() {
  static std::set<std::string> names;
  static uint64_t generation = UINT64_MAX;
  if (generation != ModuleNameGeneration()) {
    names.clear();
    Traits<T>::Names(names);
    generation = ModuleNameGeneration();
  }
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

/// How big the last stream of T was, to size the next one's buffer.
template <typename T>
size_t& LastStreamSize() {
  static size_t size = 4096;
  return size;
}

/// Writes the stream straight from the record (the same bytes as the general writer).
template <typename T>
StreamOut DirectSave(const T& record) {
  DirectWriter w(LastStreamSize<T>() + LastStreamSize<T>() / 4);
  w.Run(&record, &Direct<T>::WriteRecord);
  LastStreamSize<T>() = w.out.Length();
  return std::move(w.out);
}

/// The serialized stream alone.
template <typename T>
std::vector<uint8_t> SaveToBytes(const T& record) {
  return DirectSave(record).TakeWritten();
}

/// The stored text: Base64 of the whole backing array of the platform's buffer.
template <typename T>
std::string SaveToBase64(const T& record) {
  StreamOut out = DirectSave(record);
  return Base64EncodeZeroPadded(out.Written(), out.Capacity());
}

/// The general writer (record model, then NrbfWriter): the reference for the direct one.
template <typename T>
GrowableBuffer GeneralSaveToBuffer(const T& record) {
  GrowableBuffer out;
  // Records hold their value types by value: their graphs never contain themselves.
  (void)NrbfWriter::Write(ToGraph(record), out);
  return out;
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

/// The general reader (record model, then the typed read): decides every stream.
template <typename T>
Result<T> GeneralLoadFromBytes(std::span<const uint8_t> bytes) {
  auto graph = NrbfReader::Read(bytes, FilterFor(KnownNames<T>()));
  if (!graph) return graph.error();
  return FromGraph<T>(*graph);
}

/// Reads the stream straight into a record when it has the shape writers give it; nothing
/// (leaving the stream to the general reader) otherwise.
template <typename T>
std::optional<T> DirectLoad(std::span<const uint8_t> bytes) {
  const std::set<std::string>& names = KnownNames<T>();  // brings the names up to date
  static const ClassFilter filter = FilterFor(names);
  static const ReadLimits limits;
  try {
    std::optional<T> record(std::in_place);
    DirectReader r(bytes, filter, limits);
    r.Run(Direct<T>::Target(*record), &Direct<T>::Fill);
    return record;
  } catch (const DirectBail&) {
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

template <typename T>
Result<T> LoadFromBytes(std::span<const uint8_t> bytes) {
  if (auto record = DirectLoad<T>(bytes)) return std::move(*record);
  return GeneralLoadFromBytes<T>(bytes);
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
