/*
 * Parses a binary serialization stream in one forward pass into a Graph. Run reads the header and
 * then loops over top-level records; class and array records read their values through ReadValue,
 * which recurses for records nested inline. References are only noted during the pass and filled
 * in by Resolve once the end record is reached, since they may point forwards. Limits on depth,
 * counts and decoded size are checked along the way. Any violation throws, and Read turns it into
 * an error carrying the stream offset.
 */
#include "core/nrbf/NrbfReader.h"

#include <cstring>
#include <unordered_map>

namespace bw::nrbf {
namespace {

/// Thrown inside the parser only; Read() turns it into an NrbfError.
struct ParseFailure {
  size_t offset;
  std::string reason;
};

// Good for a single Run, which moves the graph out. The filter and limits are held by reference
// and must outlive the parser.
class Parser {
 public:
  Parser(std::span<const uint8_t> bytes, const ClassFilter& filter, const ReadLimits& limits)
      : data_(bytes),
        filter_(filter),
        limits_(limits),
        budget_(limits.DecodeBudget(bytes.size())) {}

  Graph Run() {
    // Room for about as many objects as saved records hold per byte (trailing zeros
    // included), so the list rarely moves its objects while growing.
    const size_t most = std::min(limits_.maxObjects, data_.size() / 24 + 1);
    // A 2400-byte stream reserves 101 objects, unless the object limit is lower. This is only a
    // starting size; the lists can still grow.
    graph_.objects.reserve(most);
    ids_.reserve(most);
    const size_t start = pos_;
    if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
      Fail(start, "stream does not start with a header record");
    }
    const int32_t rootId = I32();
    // Read only to move past it.
    I32();  // header id
    const size_t versionAt = pos_;
    const int32_t major = I32();
    const int32_t minor = I32();
    if (major != 1 || minor != 0) Fail(versionAt, "unsupported format version");
    // The loop ends at the end record, so padding after it is not looked at.
    for (;;) {
      const size_t at = pos_;
      const auto type = static_cast<RecordType>(U8());
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        Library(at);
        continue;
      }
      switch (type) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
        case RecordType::BinaryObjectString:
          ObjectRecord(type, at, 0);
          break;
        default:
          Fail(at, "record type " + std::to_string(static_cast<int>(type)) +
                       " is not allowed at top level");
      }
    }
    // Must wait for the last record: a reference can name an object that is defined later in the
    // stream.
    Resolve();
    auto root = ids_.find(rootId);
    if (rootId == 0 || root == ids_.end()) Fail(start, "root object is missing");
    graph_.root = root->second;
    return std::move(graph_);
  }

 private:
  [[noreturn]] static void Fail(size_t at, std::string reason) {
    throw ParseFailure{at, std::move(reason)};
  }

  size_t Left() const { return data_.size() - pos_; }
  /// Charges `n` bytes of decoded data against the stream's budget.
  void Spend(size_t at, size_t n) {
    // Compared before subtracting, because the unsigned budget would otherwise wrap to a huge
    // value.
    if (n > budget_) Fail(at, Over_Budget_Reason);
    budget_ -= n;
  }
  void Need(size_t n) {
    // Comparing with what is left, instead of adding to the position, cannot overflow.
    if (n > Left()) Fail(pos_, "unexpected end of stream");
  }
  uint8_t U8() {
    Need(1);
    return data_[pos_++];
  }
  uint64_t Raw(int size) {
    Need(static_cast<size_t>(size));
    uint64_t v = 0;
    // Lowest byte first: 2C 01 00 00 gives 300.
    for (int i = 0; i < size; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += static_cast<size_t>(size);
    return v;
  }
  // Reinterprets the 32 bits as signed, so FF FF FF FF gives -1.
  int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Raw(4))); }

  /// A count that must be non-negative and within `limit`.
  size_t Count(const char* what, size_t limit) {
    const size_t at = pos_;
    const int32_t n = I32();
    // Must come before the cast to size_t, which would turn a negative count into a huge one.
    if (n < 0) Fail(at, std::string("negative ") + what);
    if (static_cast<size_t>(n) > limit) Fail(at, std::string(what) + " exceeds the limit");
    return static_cast<size_t>(n);
  }

  std::string Str() {
    const size_t at = pos_;
    uint32_t len = 0;
    // The length comes seven bits per byte, lowest group first, with the high bit meaning more
    // follows: AC 02 gives 44 + (2 << 7) = 300.
    for (int shift = 0;; shift += 7) {
      // Shifts run 0, 7, 14, 21, 28, so a sixth byte is refused.
      if (shift > 28) Fail(at, "string length prefix is too long");
      const uint8_t b = U8();
      len |= static_cast<uint32_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) break;
    }
    // The fifth byte can set bit 31, which a signed 32-bit length has no room for.
    if (len > 0x7fffffff) Fail(at, "string length out of range");
    // Checked before the text is copied, so a false length cannot cause a large allocation.
    if (len > Left()) Fail(at, "string runs past the end of the stream");
    const uint8_t* p = data_.data() + pos_;
    if (!IsValidUtf8(p, len)) Fail(at, "string is not valid UTF-8");
    pos_ += len;
    return std::string(reinterpret_cast<const char*>(p), len);
  }

  PrimitiveType PrimitiveCode(bool allowString) {
    const size_t at = pos_;
    const uint8_t code = U8();
    if (!IsValidPrimitive(code) || (!allowString && code == 18)) {
      Fail(at, "invalid primitive type " + std::to_string(code));
    }
    return static_cast<PrimitiveType>(code);
  }

  Value Primitive(PrimitiveType type) {
    switch (type) {
      case PrimitiveType::String: {
        Value v = Value::Prim(type, 0);
        v.text = Str();
        return v;
      }
      case PrimitiveType::Decimal: {
        Value v = Value::Prim(type, 0);
        v.text = Str();
        return v;
      }
      case PrimitiveType::Char: {
        const size_t at = pos_;
        const uint8_t lead = U8();
        // The lead byte gives the length: 0xE2 means 3. The last case also takes bytes that cannot
        // start a character; the UTF-8 check below rejects those.
        const size_t len = lead < 0x80             ? 1
                           : (lead & 0xE0) == 0xC0 ? 2
                           : (lead & 0xF0) == 0xE0 ? 3
                                                   : 4;
        // The lead byte has already been consumed, so only the rest is needed.
        Need(len - 1);
        const uint8_t* p = data_.data() + at;
        if (!IsValidUtf8(p, len)) Fail(at, "character is not valid UTF-8");
        pos_ = at + len;
        Value v = Value::Prim(type, 0);
        v.text.assign(reinterpret_cast<const char*>(p), len);
        return v;
      }
      case PrimitiveType::Boolean:
        // Any nonzero byte becomes 1, which keeps the model's rule that a bool is 0 or 1.
        return Value::Prim(type, U8() != 0 ? 1 : 0);
      case PrimitiveType::SByte:
        // Sign-extends to 64 bits, so byte 0xFF is stored as -1 and AsInt64 works for all signed
        // widths.
        return Value::Prim(type,
                           static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(U8()))));
      case PrimitiveType::Int16:
        return Value::Prim(
            type, static_cast<uint64_t>(static_cast<int64_t>(static_cast<int16_t>(Raw(2)))));
      case PrimitiveType::Int32:
        return Value::Prim(type, static_cast<uint64_t>(static_cast<int64_t>(I32())));
      default:
        // Unsigned, floating-point and 64-bit types need no sign extension; their size alone
        // decides how many bytes to read.
        return Value::Prim(type, Raw(PrimitiveSize(type)));
    }
  }

  // Reads the extra data that follows some type codes. String, Object, ObjectArray and StringArray
  // have none, so nothing is consumed for them.
  MemberType TypeInfo(BinaryType bt) {
    MemberType t;
    t.binaryType = bt;
    switch (bt) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        t.primitive = PrimitiveCode(false);
        break;
      case BinaryType::SystemClass:
        t.className = Str();
        break;
      case BinaryType::Class: {
        t.className = Str();
        const size_t at = pos_;
        t.libraryId = I32();
        // A library must be declared before a type names it; the check does not wait for later
        // records.
        if (!graph_.libraries.count(t.libraryId))
          Fail(at, "unknown library id " + std::to_string(t.libraryId));
        break;
      }
      default:
        break;
    }
    return t;
  }

  BinaryType BinaryTypeCode() {
    const size_t at = pos_;
    const uint8_t code = U8();
    if (code > 7) Fail(at, "invalid member type " + std::to_string(code));
    return static_cast<BinaryType>(code);
  }

  void Library(size_t at) {
    const int32_t id = I32();
    std::string name = Str();
    // Id 0 is refused because the model uses library 0 for system classes. emplace leaves an
    // existing entry untouched and reports the duplicate.
    if (id == 0 || !graph_.libraries.emplace(id, std::move(name)).second) {
      Fail(at, "duplicate or invalid library id " + std::to_string(id));
    }
  }

  // Appends an object and maps its stream id to its index. Callers register a class or array
  // before reading its contents, so an owner comes before its nested records and can be the target
  // of references from inside itself. Negative ids are accepted; only 0 is refused.
  uint32_t NewObject(size_t at, int32_t id, ObjectBody body) {
    if (id == 0) Fail(at, "object id 0");
    if (graph_.objects.size() >= limits_.maxObjects) Fail(at, "too many objects");
    const auto index = static_cast<uint32_t>(graph_.objects.size());
    if (!ids_.emplace(id, index).second) Fail(at, "duplicate object id " + std::to_string(id));
    graph_.objects.push_back({id, std::move(body), at});
    return index;
  }

  // Looks the object up afresh each time. Do not hold the returned reference across a read that
  // may add objects, since the list can move.
  ClassObject& ClassAt(uint32_t index) { return std::get<ClassObject>(graph_.objects[index].body); }
  ArrayObject& ArrayAt(uint32_t index) { return std::get<ArrayObject>(graph_.objects[index].body); }

  /// Reads a class, array or string record whose type byte has been read; returns its index.
  uint32_t ObjectRecord(RecordType type, size_t at, int depth) {
    if (depth > limits_.maxDepth) Fail(at, "records nested too deeply");
    switch (type) {
      case RecordType::BinaryObjectString: {
        // Read in its own statement because the id precedes the text in the stream, and C++ does
        // not fix the order in which call arguments are evaluated.
        const int32_t id = I32();
        return NewObject(at, id, Str());
      }
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
        return ClassRecord(type, at, depth);
      default:
        return ArrayRecord(type, at, depth);
    }
  }

  uint32_t ClassRecord(RecordType type, size_t at, int depth) {
    const int32_t id = I32();
    ClassObject layout;
    // This record carries no names or types of its own, only the id of an earlier record whose
    // layout it copies.
    if (type == RecordType::ClassWithId) {
      const size_t metaAt = pos_;
      const int32_t metaId = I32();
      auto it = layouts_.find(metaId);
      if (it == layouts_.end())
        Fail(metaAt, "class layout " + std::to_string(metaId) + " not defined before use");
      // Stays valid through the copy below, because no object is added until NewObject.
      const ClassObject& meta = ClassAt(it->second);
      // A record of a few bytes can copy a large layout, so the copied names and a fixed cost per
      // member are charged first.
      size_t cost = meta.name.size();
      for (const auto& m : meta.members)
        cost += m.name.size() + m.type.className.size() + Copy_Cost;
      Spend(at, cost);
      layout.name = meta.name;
      layout.libraryId = meta.libraryId;
      layout.members.reserve(meta.members.size());
      for (const auto& m : meta.members) layout.members.push_back({m.name, m.type, {}});
    } else {
      layout.name = Str();
      // A member name takes at least one byte, so more members than bytes left cannot be genuine.
      const size_t count = Count("member count", std::min(limits_.maxMembers, Left()));
      for (size_t i = 0; i < count; ++i) layout.members.push_back({Str(), {}, {}});
      const bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                         type == RecordType::ClassWithMembersAndTypes;
      // Without type information members keep the default type Object, so their values are read as
      // full records.
      if (typed) {
        // The stream lists all type codes first and all extra data after them, so the two loops
        // cannot be merged. An Int32 followed by a String is stored as 00 01 08: two codes, then
        // the primitive code of the first.
        for (auto& m : layout.members) m.type.binaryType = BinaryTypeCode();
        for (auto& m : layout.members) m.type = TypeInfo(m.type.binaryType);
      }
      // System classes carry no library id and keep 0.
      if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
        const size_t libAt = pos_;
        layout.libraryId = I32();
        if (!graph_.libraries.count(layout.libraryId)) {
          Fail(libAt, "unknown library id " + std::to_string(layout.libraryId));
        }
      }
    }
    // A layout taken from an earlier record was accepted there.
    if (type != RecordType::ClassWithId && (!filter_ || !filter_(layout))) {
      // An empty filter accepts no class at all. The check runs before the object is registered or
      // any member value is read.
      Fail(at, "class '" + layout.name + "' is not a known saved class");
    }
    // Top-level records are read at depth 0, so anything deeper was written inline in its owner.
    layout.valueType = depth > 0;
    const uint32_t index = NewObject(at, id, std::move(layout));
    // Only records with a full layout are entered, so a later ClassWithId cannot name another
    // ClassWithId as its source.
    if (type != RecordType::ClassWithId) layouts_.emplace(id, index);
    const size_t count = ClassAt(index).members.size();
    for (size_t i = 0; i < count; ++i) {
      Member& m = ClassAt(index).members[i];
      if (m.type.binaryType == BinaryType::Primitive) {
        m.value = Primitive(m.type.primitive);  // reads no object: `m` stays valid
        continue;
      }
      // Reading an object may move the object list: work on a copy of the type.
      const MemberType t = m.type;
      Value v = ReadValue(t, index, static_cast<uint32_t>(i), depth, nullptr);
      // Looked up again by index, since reading the value may have moved the object.
      ClassAt(index).members[i].value = std::move(v);
    }
    return index;
  }

  uint32_t ArrayRecord(RecordType type, size_t at, int depth) {
    const int32_t id = I32();
    ArrayObject array;
    size_t length = 0;
    if (type == RecordType::BinaryArray) {
      const size_t shapeAt = pos_;
      const uint8_t shape = U8();
      const int32_t rank = I32();
      // Shape 0 is a plain array and 3 a plain array with a lower bound; both must have rank 1.
      if ((shape != 0 && shape != 3) || rank != 1)
        Fail(shapeAt, "only single-dimension arrays are supported");
      length = Count("array length", limits_.maxArrayLength);
      // Consumed to stay in step with the stream; the model does not keep it.
      if (shape == 3) I32();  // lower bound
      array.kind = ArrayKind::Typed;
      array.element = TypeInfo(BinaryTypeCode());
    } else if (type == RecordType::ArraySinglePrimitive) {
      length = Count("array length", limits_.maxArrayLength);
      array.kind = ArrayKind::Primitive;
      array.element = MemberType::Primitive(PrimitiveCode(false));
    } else if (type == RecordType::ArraySingleString) {
      length = Count("array length", limits_.maxArrayLength);
      array.kind = ArrayKind::String;
      array.element = MemberType::String();
    } else if (type == RecordType::ArraySingleObject) {
      length = Count("array length", limits_.maxArrayLength);
      // The element type stays at its default, Object.
      array.kind = ArrayKind::Object;
    } else {
      Fail(at, "record type " + std::to_string(static_cast<int>(type)) + " is not an object");
    }
    // Also true for a BinaryArray with primitive elements, so both forms share the path below.
    const bool primitive = array.element.binaryType == BinaryType::Primitive;
    if (primitive) {
      // With 40 bytes left, an Int32 array may have at most 10 elements. A Char array may have 40,
      // because its size of 0 is counted as 1.
      const int size = PrimitiveSize(array.element.primitive);
      // Every element takes at least one byte, fixed-size ones exactly their size.
      if (length > Left() / static_cast<size_t>(size > 0 ? size : 1))
        Fail(at, "array runs past the end of the stream");
    }
    // The total never exceeds the limit, so the subtraction cannot wrap.
    if (length > limits_.maxTotalElements - totalElements_)
      Fail(at, "too many array elements in the stream");
    totalElements_ += length;
    // Charged before any element is stored, because a null run of a few bytes can stand for a
    // great many slots.
    Spend(at, length * Slot_Cost);
    const uint32_t index = NewObject(at, id, std::move(array));
    // A copy, because reading elements can add objects and move the array this type belongs to.
    const MemberType element = ArrayAt(index).element;
    size_t filled = 0;
    while (filled < length) {
      if (primitive) {
        ArrayAt(index).items.push_back(Primitive(element.primitive));
        ++filled;
        continue;
      }
      size_t nulls = 0;
      // The filled count is the index this element will get, which is where a pending reference is
      // patched later.
      Value v = ReadValue(element, index, static_cast<uint32_t>(filled), depth, &nulls);
      if (nulls > 0) {
        // With length 10 and 7 slots filled, a run of 5 fails because only 3 remain.
        if (nulls > length - filled) Fail(pos_, "null run goes past the end of the array");
        // New entries are default values, which are null.
        ArrayAt(index).items.resize(filled + nulls);
        filled += nulls;
      } else {
        ArrayAt(index).items.push_back(std::move(v));
        ++filled;
      }
    }
    return index;
  }

  /// Reads one member value or array element. Inside arrays (`nulls` given) a null or a run
  /// of nulls is reported through `nulls`.
  Value ReadValue(const MemberType& type, uint32_t owner, uint32_t slot, int depth, size_t* nulls) {
    // A value declared as primitive is stored bare, with no record type byte in front.
    if (type.binaryType == BinaryType::Primitive) return Primitive(type.primitive);
    for (;;) {
      const size_t at = pos_;
      const auto rt = static_cast<RecordType>(U8());
      switch (rt) {
        case RecordType::BinaryLibrary:
          Library(at);
          // A library record may stand in front of a value; the loop then goes on to the value
          // itself.
          continue;
        case RecordType::ObjectNull:
          if (nulls) *nulls = 1;
          return Value::Null();
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (!nulls) Fail(at, "null run outside an array");
          const size_t n = rt == RecordType::ObjectNullMultiple256
                               ? U8()
                               : Count("null run", limits_.maxArrayLength);
          // A run of 0 would look to the array loop like an ordinary value, since it recognizes
          // nulls by a count above 0.
          if (n == 0) Fail(at, "empty null run");
          *nulls = n;
          return Value::Null();
        }
        case RecordType::MemberReference: {
          const int32_t id = I32();
          // The target may not have been read yet, so the place to fill is noted instead.
          pending_.push_back({owner, slot, id, at});
          // A placeholder index. Resolve replaces it or throws, so it does not reach the caller.
          Value v = Value::Ref(UINT32_MAX);
          return v;
        }
        case RecordType::MemberPrimitiveTyped: {
          const PrimitiveType p = PrimitiveCode(false);
          return Primitive(p);
        }
        case RecordType::BinaryObjectString: {
          const uint32_t index = ObjectRecord(rt, at, depth + 1);
          // The string also remains in the object list, where later references find it by id.
          return Value::Str(std::get<std::string>(graph_.objects[index].body));
        }
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
          return Value::Ref(ObjectRecord(rt, at, depth + 1));
        default:
          Fail(at,
               "unexpected record type " + std::to_string(static_cast<int>(rt)) + " for a value");
      }
    }
  }

  // Fills in the noted references. A string target becomes a text value and any other target an
  // object index, so users of the graph see strings the same way whether written inline or
  // referenced.
  void Resolve() {
    for (const auto& p : pending_) {
      auto it = ids_.find(p.id);
      if (it == ids_.end()) Fail(p.offset, "reference to missing object " + std::to_string(p.id));
      Value resolved;
      if (const auto* s = std::get_if<std::string>(&graph_.objects[it->second].body)) {
        // Each place gets its own copy of the text.
        Spend(p.offset, s->size() + Copy_Cost);
        resolved = Value::Str(*s);
      } else {
        resolved = Value::Ref(it->second);
      }
      auto& body = graph_.objects[p.owner].body;
      if (auto* c = std::get_if<ClassObject>(&body)) {
        c->members[p.slot].value = std::move(resolved);
      } else {
        std::get<ArrayObject>(body).items[p.slot] = std::move(resolved);
      }
    }
  }

  // One reference to fill in: the owner's object index, the member or element position in it, the
  // id it names, and where it stood, for error messages.
  struct Pending {
    uint32_t owner;
    uint32_t slot;
    int32_t id;
    size_t offset;
  };

  std::span<const uint8_t> data_;
  const ClassFilter& filter_;
  const ReadLimits& limits_;
  size_t pos_ = 0;
  // Elements across all arrays so far, so many small arrays count against the same limit as one
  // large one.
  size_t totalElements_ = 0;
  size_t budget_;
  Graph graph_;
  // Stream object id to index in the graph's list.
  std::unordered_map<int32_t, uint32_t> ids_;
  // Id of a record with a full layout to its index; the layout itself is read back from that
  // object.
  std::unordered_map<int32_t, uint32_t> layouts_;
  std::vector<Pending> pending_;
};

}  // namespace

// Accepts exactly well-formed UTF-8; an empty input is valid.
bool IsValidUtf8(const uint8_t* p, size_t n) {
  size_t i = 0;
  while (i < n) {
    // Runs of plain ASCII, eight bytes at a time.
    while (i + 8 <= n) {
      uint64_t chunk;
      std::memcpy(&chunk, p + i, 8);
      // A set high bit in any of the eight bytes means non-ASCII, and the bytes are then examined
      // one by one.
      if (chunk & 0x8080808080808080ULL) break;
      i += 8;
    }
    if (i >= n) break;
    const uint8_t c = p[i];
    size_t len = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the input is invalid; this also keeps the loop below within
    // bounds.
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Refuses values written with more bytes than needed (C0 80 decodes to 0 in two bytes), values
    // above 0x10FFFF and the surrogate range.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += len;
  }
  return true;
}

// Recognizes an enumeration by its single Int32 member, whatever the class is called. Enumerations
// stored with another integer type do not match.
bool IsEnumLayout(const ClassObject& c) {
  return c.members.size() == 1 && c.members[0].name == "value__" &&
         c.members[0].type == MemberType::Primitive(PrimitiveType::Int32);
}

Result<Graph> NrbfReader::Read(std::span<const uint8_t> bytes, const ClassFilter& filter,
                               const ReadLimits& limits) {
  // Parsing errors do not leave as exceptions. The graph owns copies of all its text, so the input
  // bytes may be released after the call.
  try {
    return Parser(bytes, filter, limits).Run();
  } catch (const ParseFailure& f) {
    return NrbfError{f.offset, f.reason};
  } catch (const std::bad_alloc&) {
    // The position is unknown at this point, so the offset is given as 0.
    return NrbfError{0, "out of memory"};
  }
}

}  // namespace bw::nrbf
