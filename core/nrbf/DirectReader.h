#pragma once
// Reads a stream straight into the C++ records (see DirectTraits.h), in one pass, without
// building the record model. It takes only the shape our writer and the platform write:
// typed class records, each referenced object written once at top level in the order it was
// referred to, value types inline. Anything else (shared objects, back references, untyped
// records, unknown non-primitive members, any damage) makes it give up with DirectBail, and
// the caller reads the stream with the general reader, which decides. On the shape it
// accepts it makes every check the general reader makes, so it never accepts a stream the
// general reader refuses, and it fills the record exactly as the general reader would.
#include <cstdint>
#include <deque>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/nrbf/DirectLayout.h"
#include "core/nrbf/NrbfReader.h"

namespace bw::nrbf {

/// Thrown when the direct reader leaves the stream to the general reader.
struct DirectBail {};

class DirectReader {
 public:
  struct Fill;
  /// Reads the top-level record for `f` (its type byte and id already read).
  using FillFn = void (*)(DirectReader& r, RecordType type, Fill& f);
  /// A referenced object still to come: its id and where it goes.
  struct Fill {
    int32_t id = 0;
    FillFn fn = nullptr;
    void* target = nullptr;
    int32_t a = 0;  // per kind: list size, dictionary hash size
    int32_t b = 0;  // per kind: modification counter
  };
  /// A member as a class record declares it.
  struct MemberRec {
    std::string_view name;
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;
  };
  /// A class layout read from the stream, with what the reader learnt about it.
  struct LayoutRec {
    std::string_view name;
    uint32_t first = 0;  // index of its first member in members_
    uint32_t count = 0;
    bool full = false;                 // defined by this record (not ClassWithId)
    bool game = false;                 // names a library (ClassWithMembersAndTypes)
    const void* checkedFor = nullptr;  // the C++ type it was last matched against
    uint32_t binding = 0;              // where that type's member binding starts
    size_t copyCost = 0;               // what the general reader spends copying it
  };

  DirectReader(std::span<const uint8_t> bytes, const ClassFilter& filter, const ReadLimits& limits);

  /// Reads the whole stream, the root through `fn` into `root`. Throws DirectBail.
  void Run(void* root, FillFn fn);

  [[noreturn]] static void Bail() { throw DirectBail{}; }
  static void Check(bool ok) {
    if (!ok) Bail();
  }

  // The cursor.
  uint8_t U8() {
    Check(pos_ < size_);
    return data_[pos_++];
  }
  int32_t I32() {
    Check(size_ - pos_ >= 4);
    const uint8_t* p = data_ + pos_;
    pos_ += 4;
    return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                                uint32_t{p[3]} << 24);
  }
  uint64_t Bits(int size) {
    Check(size_ - pos_ >= static_cast<size_t>(size));
    uint64_t v = 0;
    for (int i = 0; i < size; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += static_cast<size_t>(size);
    return v;
  }
  size_t Left() const { return size_ - pos_; }
  /// A length-prefixed UTF-8 string (a view into the stream).
  std::string_view Str();
  /// A non-negative count of at most `limit`.
  size_t Count(size_t limit);

  // Records.
  /// The type byte of a value, after any library records in front of it.
  uint8_t ValueRecord();
  /// Reads an object id and registers the object (unique, non-zero, within the limits).
  int32_t NewObject();
  /// The layout of a class record whose type byte and id were read: an earlier one for
  /// ClassWithId, else the one this record defines. Untyped records give up.
  LayoutRec& ClassLayout(RecordType type, int32_t id);
  const MemberRec* Members(const LayoutRec& l) const { return members_.data() + l.first; }
  /// Whether a class record of this layout may appear at all (the general reader's filter).
  bool Filtered(const LayoutRec& l) const;
  /// The extra type information of a member or element type (class name and library);
  /// returns the length of the class name.
  size_t TypeInfo(BinaryType type, PrimitiveType* primitive = nullptr);
  /// The header of a BinaryArray after its id: single dimension, zero lower bound, elements
  /// of `element` type. Returns the length (counted against the limits).
  size_t BinaryArrayHeader(BinaryType element);
  /// The header of an ArraySinglePrimitive or ArraySingleString after its id.
  size_t SingleArrayHeader(RecordType type, PrimitiveType primitive);
  /// A run of nulls inside an array whose record type byte was read (0 when it is not one).
  size_t NullRun(uint8_t type);
  /// Counts array elements against the stream's limit.
  void AddElements(size_t n);
  /// Charges decoded data against the stream's budget, as the general reader does.
  void Spend(size_t n) {
    Check(n <= budget_);
    budget_ -= n;
  }
  /// A string record's text (its type byte read), registered for later references.
  std::string_view StringRecord();
  /// The text of an earlier string record.
  std::string_view StringById(int32_t id);

  // References.
  /// A reference to an object to come; returns its index in the queue (targets may be set
  /// later, through QueuedAt, before the object arrives).
  size_t Expect(int32_t id, FillFn fn, void* target, int32_t a = 0, int32_t b = 0);
  Fill& QueuedAt(size_t index) { return queue_[index]; }
  /// A reference that the reader does not follow (dictionary comparers): it must resolve,
  /// to a class record of primitive members when it is to come.
  void Unfollowed(int32_t id);
  /// A list's items reference: its own array, or an empty array shared with other lists.
  using EmptyFn = void (*)(void* target, int32_t size, int32_t version);
  void ListItems(int32_t id, FillFn fn, EmptyFn empty, void* target, int32_t size, int32_t version);
  /// Marks an array record read by a list as empty (other lists may share it).
  void EmptyArray(int32_t id) { emptyArrays_.push_back(id); }

  /// Member bindings of described classes: per stored member, the entry index or -1.
  std::vector<int16_t> bindings;

 private:
  static void SkipRecord(DirectReader& r, RecordType type, Fill& f);
  uint8_t& State(int32_t id) {
    Check(id != 0 && id >= -idBound_ && id <= idBound_);
    return ids_[static_cast<size_t>(static_cast<int64_t>(id) + idBound_)];
  }
  void Library();
  void CheckLibrary(int32_t id);
  void Define(int32_t id);

  static constexpr uint8_t Seen = 1;    // its record was read
  static constexpr uint8_t Queued = 2;  // referenced, record still to come

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  const ClassFilter& filter_;
  const ReadLimits& limits_;
  size_t objects_ = 0;
  size_t elements_ = 0;
  size_t budget_;
  int32_t idBound_;
  std::vector<uint8_t> ids_;
  std::vector<int32_t> libraries_;
  std::vector<Fill> queue_;
  size_t head_ = 0;
  std::deque<LayoutRec> layouts_;  // records keep references while nested ones are read
  std::vector<MemberRec> members_;
  std::unordered_map<int32_t, uint32_t> layoutIds_;
  struct CacheSlot {
    int32_t id = 0;
    uint32_t index = 0;
  };
  CacheSlot layoutCache_[16];
  std::unordered_map<int32_t, std::string_view> strings_;
  struct Waiter {
    int32_t id;
    EmptyFn empty;
    void* target;
    int32_t size, version;
  };
  std::vector<Waiter> waiters_;
  std::vector<int32_t> emptyArrays_;
};

/// Whether a layout read from the stream is exactly `expected` (names, member names and
/// member kinds; like the general reader it does not look at declared class names).
bool SameLayout(const DirectReader& r, const DirectReader::LayoutRec& l,
                const LayoutDesc& expected);

}  // namespace bw::nrbf
