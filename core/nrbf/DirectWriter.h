#pragma once
// Writes a stream straight from the C++ records (see DirectTraits.h), with the same bytes,
// object ids and record order as building the record model and running NrbfWriter on it,
// but without the intermediate objects. The output buffer also works out the capacity the
// platform's growable buffer would have ended with, so the stored text (Base64 of the whole
// backing array) matches too.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/nrbf/DirectLayout.h"

namespace bw::nrbf {

/// The written bytes, plus the capacity the platform's memory stream would have: it grows to
/// max(needed, 256, 2 x old) when a write does not fit. Writes of up to 256 bytes can only
/// double it (or start it at 256), so only larger writes need to be announced with Big().
class StreamOut {
 public:
  explicit StreamOut(size_t reserve) { bytes_.resize(reserve < 64 ? 64 : reserve); }

  size_t Length() const { return length_; }
  uint8_t* Room(size_t n) {
    if (length_ + n > bytes_.size()) bytes_.resize((length_ + n) * 2);
    uint8_t* p = bytes_.data() + length_;
    length_ += n;
    return p;
  }
  void Byte(uint8_t b) { *Room(1) = b; }
  void Int32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    uint8_t* p = Room(4);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
    p[2] = static_cast<uint8_t>(u >> 16);
    p[3] = static_cast<uint8_t>(u >> 24);
  }
  void Bits(uint64_t v, int size) {
    uint8_t* p = Room(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  }
  /// A write the platform makes in one piece, of any size.
  void Big(const void* data, size_t n) {
    Settle();
    if (length_ + n > capacity_) capacity_ = std::max({length_ + n, size_t{256}, capacity_ * 2});
    std::memcpy(Room(n), data, n);
  }
  /// A write the platform makes in one piece of at most 256 bytes.
  void Small(const void* data, size_t n) { std::memcpy(Room(n), data, n); }

  /// The platform's capacity for what was written.
  size_t Capacity() {
    Settle();
    return capacity_;
  }
  std::span<const uint8_t> Written() const { return {bytes_.data(), length_}; }
  /// The written bytes followed by zeros up to the platform's capacity.
  std::vector<uint8_t> TakeBacking() {
    Settle();
    bytes_.resize(capacity_);
    std::memset(bytes_.data() + length_, 0, capacity_ - length_);
    return std::move(bytes_);
  }
  /// Only the written bytes.
  std::vector<uint8_t> TakeWritten() {
    bytes_.resize(length_);
    return std::move(bytes_);
  }

 private:
  /// Accounts for the small writes since the last settle.
  void Settle() {
    while (length_ > capacity_) capacity_ = capacity_ == 0 ? 256 : capacity_ * 2;
  }
  std::vector<uint8_t> bytes_;
  size_t length_ = 0;
  size_t capacity_ = 0;
};

class DirectWriter {
 public:
  /// Writes the top-level record of `obj` under `id`.
  using RecordFn = void (*)(DirectWriter& w, const void* obj, int32_t id);

  explicit DirectWriter(size_t reserve) : out(reserve) {}

  /// The whole stream: header, the root's record, every referenced record, end record.
  void Run(const void* root, RecordFn write);

  /// A class record header: the game library first when needed, then ClassWithId when a
  /// record of the same name and layout was already written, else the full layout.
  void ClassHeader(const LayoutDesc& layout, int32_t id);
  /// The id of a value-type record written inline.
  int32_t ValueTypeId() { return -(counter_++); }
  /// A reference to an object written once (every record object but the shared ones).
  void Reference(const void* obj, RecordFn write);
  /// A reference to one object shared by every user of `slot` (empty arrays, comparers).
  void SharedReference(int slot, const void* obj, RecordFn write);
  /// A string member or element: the string record at its first use, later a reference.
  void StringValue(std::string_view text);
  void Null() { out.Byte(static_cast<uint8_t>(RecordType::ObjectNull)); }
  /// Ends a run of nulls inside an array (ObjectNull, ObjectNullMultiple256/ObjectNullMultiple).
  void FlushNulls(int64_t& nulls);
  /// A length-prefixed UTF-8 string, cut into the pieces the platform writes.
  void String(std::string_view s);
  /// The game library record's id, writing the record the first time.
  int32_t Library();

  StreamOut out;

 private:
  enum class KeyKind : uint8_t { None, Unique, Shared, String, Library };
  /// Numbers a lookup as the platform's id generator does: the object looked up just before
  /// keeps its number, every other lookup takes the next one.
  int32_t Lookup(KeyKind kind, int slot, std::string_view text, bool& isNew);
  void Reference(int32_t id) {
    out.Byte(static_cast<uint8_t>(RecordType::MemberReference));
    out.Int32(id);
  }
  void TypeInfo(const MemberType& t);

  struct Queued {
    int32_t id;
    const void* obj;
    RecordFn write;
  };
  struct FirstLayout {
    int32_t id = 0;
    int signature = -1;
  };

  int32_t counter_ = 1;
  KeyKind previousKind_ = KeyKind::None;
  int previousSlot_ = 0;
  std::string_view previousText_;
  int32_t previousId_ = 0;
  int32_t libraryId_ = 0;
  std::vector<Queued> queue_;
  std::vector<FirstLayout> layouts_;  // by LayoutDesc::nameSlot
  std::vector<int32_t> shared_;       // by shared slot; 0 = not numbered yet
  std::unordered_map<std::string_view, int32_t> strings_;
};

}  // namespace bw::nrbf
