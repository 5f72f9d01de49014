/*
 * Decodes the stream with one forward cursor and gives up with DirectBail at the first thing that
 * does not fit. Run queues the root, then matches each top-level record against the front of the
 * queue; the fill function stored there reads the members and queues the objects they refer to. A
 * state byte for each id tells unknown, queued and read objects apart, and libraries, layouts and
 * strings are remembered as they pass, because later records name them by id. Lists that share an
 * items array are settled last.
 */
#include "core/nrbf/DirectReader.h"

#include <algorithm>

namespace bw::nrbf {

// Ids may be negative, so the state table covers both sides of zero. A stream of 400 bytes gives a
// bound of 400 / 4 + 16 = 116 and 233 entries, with id -116 at index 0 and 116 at index 232.
DirectReader::DirectReader(std::span<const uint8_t> bytes, const ClassFilter& filter,
                           const ReadLimits& limits)
    : data_(bytes.data()),
      size_(bytes.size()),
      filter_(filter),
      limits_(limits),
      budget_(limits.DecodeBudget(bytes.size())),
      // Every id a writer hands out costs it at least four bytes of stream; streams with ids
      // past the bound (or past a few million) are left to the general reader.
      idBound_(static_cast<int32_t>(std::min<size_t>(bytes.size() / 4 + 16, size_t{1} << 21))),
      ids_(static_cast<size_t>(idBound_) * 2 + 1, 0) {
  queue_.reserve(bytes.size() / 32 + 8);
}

void DirectReader::Run(void* root, FillFn fn) {
  Check(U8() == static_cast<uint8_t>(RecordType::SerializedStreamHeader));
  const int32_t rootId = I32();
  I32();  // header id
  Check(I32() == 1);
  Check(I32() == 0);
  Expect(rootId, fn, root);
  for (;;) {
    const auto type = static_cast<RecordType>(U8());
    if (type == RecordType::MessageEnd) break;
    if (type == RecordType::BinaryLibrary) {
      Library();
      continue;
    }
    switch (type) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleString:
        break;
      default:
        Bail();  // untyped records, strings or object arrays at top level, or not a record
    }
    // Top-level records come in the order they were referred to.
    Check(head_ < queue_.size());
    // Copied, not referenced: the fill function may queue more objects, and a growing vector would
    // move the entry it is using.
    Fill f = queue_[head_++];
    Check(I32() == f.id);
    Define(f.id);
    f.fn(*this, type, f);
  }
  Check(head_ == queue_.size());
  // A waiting list found its items id already taken. Whether that array was empty is known only
  // once the records are read, so these lists are completed here.
  for (const Waiter& w : waiters_) {
    Check(std::find(emptyArrays_.begin(), emptyArrays_.end(), w.id) != emptyArrays_.end());
    w.empty(w.target, w.size, w.version);
  }
}

// The length comes in groups of seven bits, lowest first, with the top bit saying that more
// follow: AC 02 is 0x2C + (2 << 7) = 300. A sixth length byte gives up.
std::string_view DirectReader::Str() {
  uint32_t len = 0;
  for (int shift = 0;; shift += 7) {
    Check(shift <= 28);
    const uint8_t b = U8();
    len |= static_cast<uint32_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) break;
  }
  Check(len <= 0x7fffffff && len <= Left());
  const uint8_t* p = data_ + pos_;
  Check(IsValidUtf8(p, len));
  pos_ += len;
  return {reinterpret_cast<const char*>(p), len};
}

size_t DirectReader::Count(size_t limit) {
  const int32_t n = I32();
  Check(n >= 0 && static_cast<size_t>(n) <= limit);
  return static_cast<size_t>(n);
}

void DirectReader::Library() {
  const int32_t id = I32();
  Str();
  Check(id != 0 && std::find(libraries_.begin(), libraries_.end(), id) == libraries_.end());
  libraries_.push_back(id);
}

uint8_t DirectReader::ValueRecord() {
  for (;;) {
    const uint8_t type = U8();
    if (type != static_cast<uint8_t>(RecordType::BinaryLibrary)) return type;
    Library();
  }
}

void DirectReader::Define(int32_t id) {
  Check(++objects_ <= limits_.maxObjects);
  uint8_t& state = State(id);
  Check(!(state & Seen));
  state = Seen;
}

int32_t DirectReader::NewObject() {
  const int32_t id = I32();
  // An inline object nobody may have referred to yet: a reference to it would be a back
  // reference into a record still being read.
  Check(State(id) == 0);
  Define(id);
  return id;
}

DirectReader::LayoutRec& DirectReader::ClassLayout(RecordType type, int32_t id) {
  if (type == RecordType::ClassWithId) {
    const int32_t meta = I32();
    // Sixteen slots picked by the low four bits save the map lookup; ids 5 and 21 share slot 5 and
    // evict each other. Id 0 marks an empty slot, so it must not count as a hit.
    CacheSlot& slot = layoutCache_[static_cast<uint32_t>(meta) & 15];
    if (slot.id != meta || slot.id == 0) {
      auto it = layoutIds_.find(meta);
      Check(it != layoutIds_.end());
      slot = {meta, it->second};
    }
    LayoutRec& l = layouts_[slot.index];
    Spend(l.copyCost);
    return l;
  }
  Check(type == RecordType::ClassWithMembersAndTypes ||
        type == RecordType::SystemClassWithMembersAndTypes);
  LayoutRec l;
  l.full = true;
  l.game = type == RecordType::ClassWithMembersAndTypes;
  l.name = Str();
  // Each member name takes at least its length byte, so a count above the bytes left cannot be met
  // and is refused before any member is stored.
  l.count = static_cast<uint32_t>(Count(std::min(limits_.maxMembers, Left())));
  l.first = static_cast<uint32_t>(members_.size());
  l.copyCost = l.name.size();
  for (uint32_t i = 0; i < l.count; ++i) {
    members_.push_back({Str(), {}, {}});
    l.copyCost += members_.back().name.size() + Copy_Cost;
  }
  // Taken only after the loop above, since adding members can move the vector. For the same reason
  // a pointer from Members may not outlive the reading of another full layout.
  MemberRec* m = members_.data() + l.first;
  for (uint32_t i = 0; i < l.count; ++i) {
    const uint8_t code = U8();
    Check(code <= 7);
    m[i].type = static_cast<BinaryType>(code);
  }
  for (uint32_t i = 0; i < l.count; ++i)
    l.copyCost += TypeInfo(members_[l.first + i].type, &members_[l.first + i].primitive);
  if (l.game) CheckLibrary(I32());
  const auto index = static_cast<uint32_t>(layouts_.size());
  layouts_.push_back(l);
  layoutIds_.emplace(id, index);
  return layouts_.back();
}

void DirectReader::CheckLibrary(int32_t id) {
  Check(std::find(libraries_.begin(), libraries_.end(), id) != libraries_.end());
}

size_t DirectReader::TypeInfo(BinaryType type, PrimitiveType* primitive) {
  switch (type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: {
      const uint8_t code = U8();
      Check(IsValidPrimitive(code) && code != static_cast<uint8_t>(PrimitiveType::String));
      if (primitive) *primitive = static_cast<PrimitiveType>(code);
      return 0;
    }
    case BinaryType::SystemClass:
      return Str().size();
    case BinaryType::Class: {
      const size_t length = Str().size();
      CheckLibrary(I32());
      return length;
    }
    default:
      return 0;
  }
}

size_t DirectReader::BinaryArrayHeader(BinaryType element) {
  Check(U8() == 0);   // single dimension, lower bound 0
  Check(I32() == 1);  // rank
  const size_t length = Count(limits_.maxArrayLength);
  const uint8_t code = U8();
  Check(code == static_cast<uint8_t>(element));
  TypeInfo(element);
  AddElements(length);
  return length;
}

size_t DirectReader::SingleArrayHeader(RecordType type, PrimitiveType primitive) {
  const size_t length = Count(limits_.maxArrayLength);
  if (type == RecordType::ArraySinglePrimitive) {
    Check(U8() == static_cast<uint8_t>(primitive));
    // Refuses a length the remaining bytes cannot hold; dividing instead of multiplying avoids
    // overflow. With 100 bytes left, eight-byte elements may number 12 at most.
    Check(length <= Left() / static_cast<size_t>(PrimitiveSize(primitive)));
  }
  AddElements(length);
  return length;
}

// Zero is free to mean that this is no null record, because runs of length zero give up.
size_t DirectReader::NullRun(uint8_t type) {
  switch (static_cast<RecordType>(type)) {
    case RecordType::ObjectNull:
      return 1;
    case RecordType::ObjectNullMultiple256: {
      const size_t n = U8();
      Check(n != 0);
      return n;
    }
    case RecordType::ObjectNullMultiple: {
      const size_t n = Count(limits_.maxArrayLength);
      Check(n != 0);
      return n;
    }
    default:
      return 0;
  }
}

bool DirectReader::Filtered(const LayoutRec& l) const {
  if (!filter_) return false;
  ClassObject c;
  c.name = std::string(l.name);
  c.libraryId = l.game ? 1 : 0;
  const MemberRec* m = Members(l);
  for (uint32_t i = 0; i < l.count; ++i) {
    Member member;
    member.name = std::string(m[i].name);
    member.type.binaryType = m[i].type;
    if (m[i].type == BinaryType::Primitive || m[i].type == BinaryType::PrimitiveArray) {
      member.type.primitive = m[i].primitive;
    }
    c.members.push_back(std::move(member));
  }
  return filter_(c);
}

void DirectReader::AddElements(size_t n) {
  // Compared by subtraction so that a huge n cannot wrap; elements_ never exceeds the limit, so
  // the difference does not go below zero.
  Check(n <= limits_.maxTotalElements - elements_);
  elements_ += n;
  Spend(n * Slot_Cost);
}

std::string_view DirectReader::StringRecord() {
  const int32_t id = NewObject();
  const std::string_view text = Str();
  strings_.emplace(id, text);
  return text;
}

std::string_view DirectReader::StringById(int32_t id) {
  auto it = strings_.find(id);
  Check(it != strings_.end());
  Spend(it->second.size() + Copy_Cost);
  return it->second;
}

// Accepts only an id not met before, so a second reference to the same object gives up. The
// returned index stays good while the queue grows; a reference from QueuedAt may not.
size_t DirectReader::Expect(int32_t id, FillFn fn, void* target, int32_t a, int32_t b) {
  uint8_t& state = State(id);
  Check(state == 0);
  state = Queued;
  queue_.push_back({id, fn, target, a, b});
  return queue_.size() - 1;
}

void DirectReader::Unfollowed(int32_t id) {
  uint8_t& state = State(id);
  if (state != 0) {
    // The general reader copies an earlier string into the place that refers to it.
    if (auto it = strings_.find(id); it != strings_.end()) Spend(it->second.size() + Copy_Cost);
    return;
  }
  state = Queued;
  queue_.push_back({id, &SkipRecord, nullptr, 0, 0});
}

// The first list to name an array gets it filled through `fn`. A later one naming the same id only
// waits, and Run accepts it if that array was marked with EmptyArray.
void DirectReader::ListItems(int32_t id, FillFn fn, EmptyFn empty, void* target, int32_t size,
                             int32_t version) {
  if (State(id) == 0) {
    Expect(id, fn, target, size, version);
    return;
  }
  waiters_.push_back({id, empty, target, size, version});
}

// The member sizes are settled before the first value is passed over. More than 64 members, or a
// non-primitive one, gives up.
void DirectReader::SkipRecord(DirectReader& r, RecordType type, Fill& f) {
  Check(type == RecordType::ClassWithId || type == RecordType::ClassWithMembersAndTypes ||
        type == RecordType::SystemClassWithMembersAndTypes);
  const LayoutRec& l = r.ClassLayout(type, f.id);
  if (l.full) Check(r.Filtered(l));
  int sizes[64];
  Check(l.count <= 64);
  const MemberRec* m = r.Members(l);
  for (uint32_t i = 0; i < l.count; ++i) {
    Check(m[i].type == BinaryType::Primitive);
    sizes[i] = PrimitiveSize(m[i].primitive);
    Check(sizes[i] > 0);
  }
  for (uint32_t i = 0; i < l.count; ++i) r.Bits(sizes[i]);
}

}  // namespace bw::nrbf

namespace bw::nrbf {

// Members are compared by position, so the same members in another order do not match. The
// primitive code counts only for the two kinds that carry one.
bool SameLayout(const DirectReader& r, const DirectReader::LayoutRec& l,
                const LayoutDesc& expected) {
  if (l.name != expected.name || l.count != expected.members.size()) return false;
  const DirectReader::MemberRec* m = r.Members(l);
  for (uint32_t i = 0; i < l.count; ++i) {
    const auto& [name, type] = expected.members[i];
    if (m[i].name != name || m[i].type != type.binaryType) return false;
    if ((type.binaryType == BinaryType::Primitive ||
         type.binaryType == BinaryType::PrimitiveArray) &&
        m[i].primitive != type.primitive) {
      return false;
    }
  }
  return true;
}

}  // namespace bw::nrbf
