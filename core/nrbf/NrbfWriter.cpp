/*
 * Serializes an object graph into a stream of tagged binary records, breadth first. Run numbers
 * the root and drains queue_, and WriteTopLevel picks the record form for each entry. When Element
 * meets an unnumbered object it assigns an id, queues the object and writes only a reference, so
 * references can precede their targets. Libraries, strings, objects and inline value types all
 * draw on one counter, so the order of the GetId calls decides the ids in the output and has to
 * stay as it is.
 */
#include "core/nrbf/NrbfWriter.h"

#include <algorithm>
#include <deque>
#include <string_view>
#include <unordered_map>

namespace bw::nrbf {
namespace {

/// Identity of something the id generator numbers.
struct IdKey {
  enum class Kind : uint8_t { Object, String, Library } kind = Kind::Object;
  uint32_t index = 0;
  std::string text;
  bool operator==(const IdKey&) const = default;
};

/// Thrown inside the emitter only; Write() turns it into an NrbfError.
struct WriteFailure {
  std::string reason;
};

/// How deep value types may nest inline, as deep as the readers take.
constexpr int Max_Inline_Depth = 64;

// Serves a single stream: the id, library and layout tables describe what that stream already
// holds. It keeps references to the graph and the buffer, and layouts_ points into the graph, so
// both must outlive it and the graph must not change meanwhile.
class Emitter {
 public:
  Emitter(const Graph& graph, GrowableBuffer& out) : g_(graph), out_(out) {}

  void Run() {
    const int32_t rootId = GetId({IdKey::Kind::Object, g_.root, {}}).first;
    Byte(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
    Int32(rootId);
    Int32(-1);
    Int32(1);
    Int32(0);
    // The root is numbered before it is queued, so a cycle leading back to it finds an existing id
    // and becomes a plain reference. Since objects are queued only when new, the loop ends.
    queue_.push_back(g_.root);
    while (!queue_.empty()) {
      const uint32_t index = queue_.front();
      queue_.pop_front();
      WriteTopLevel(index);
    }
    Byte(static_cast<uint8_t>(RecordType::MessageEnd));
  }

 private:
  // Returns the id for a key and whether it is new. The counter advances before the table lookup,
  // so a repeat of anything but the previous key burns a number. With the counter at 2, the
  // strings a, a, b, a get 2, 2, 3, 2; the last lookup discards 4, and the next new item becomes
  // 5.
  std::pair<int32_t, bool> GetId(const IdKey& key) {
    if (hasPrevious_ && key == previous_) return {previousId_, false};
    int32_t id = counter_++;
    bool isNew = true;
    if (key.kind == IdKey::Kind::String) {
      auto [it, inserted] = stringIds_.try_emplace(key.text, id);
      isNew = inserted;
      id = it->second;
    } else if (key.kind == IdKey::Kind::Object) {
      auto [it, inserted] = objectIds_.try_emplace(key.index, id);
      isNew = inserted;
      id = it->second;
    }
    // Every lookup that gets here replaces the remembered key, library lookups included, so
    // looking up the same object again after a library record does use up a number.
    previous_ = key;
    hasPrevious_ = true;
    previousId_ = id;
    return {id, isNew};
  }

  // Writes the library record on first use and returns its stream id, which differs from the
  // graph's own library id. It emits bytes, so it must be called before the record that needs the
  // id is begun. GetId keeps no table for libraries; libraryIds_ is what prevents duplicates.
  int32_t StreamLibrary(int32_t graphLibrary) {
    auto it = libraryIds_.find(graphLibrary);
    if (it != libraryIds_.end()) return it->second;
    const int32_t id = GetId({IdKey::Kind::Library, static_cast<uint32_t>(graphLibrary), {}}).first;
    libraryIds_[graphLibrary] = id;
    Byte(static_cast<uint8_t>(RecordType::BinaryLibrary));
    Int32(id);
    auto name = g_.libraries.find(graphLibrary);
    String(name == g_.libraries.end() ? std::string() : name->second);
    return id;
  }

  void WriteTopLevel(uint32_t index) {
    // Throws if the index has no id; everything in the queue was numbered by GetId before being
    // pushed.
    const int32_t id = objectIds_.at(index);
    const auto& body = g_.objects[index].body;
    if (const auto* c = std::get_if<ClassObject>(&body)) {
      WriteClass(*c, id);
    } else if (const auto* a = std::get_if<ArrayObject>(&body)) {
      WriteArray(*a, id);
    } else {
      Byte(static_cast<uint8_t>(RecordType::BinaryObjectString));
      Int32(id);
      String(std::get<std::string>(body));
    }
  }

  void WriteClass(const ClassObject& c, int32_t id) {
    int32_t library = 0;
    if (c.libraryId != 0) library = StreamLibrary(c.libraryId);
    // Member libraries are written here, ahead of the class record, because TypeInfo later looks
    // their ids up with at() in the middle of that record.
    for (const auto& m : c.members) {
      if (m.type.binaryType == BinaryType::Class) StreamLibrary(m.type.libraryId);
    }
    auto known = layouts_.find(c.name);
    // Only the first layout seen under a name is remembered. An object with the same name but
    // other members gets a full record each time, and the stored layout stays the first one.
    if (known != layouts_.end() && SameLayout(*known->second.layout, c)) {
      Byte(static_cast<uint8_t>(RecordType::ClassWithId));
      Int32(id);
      Int32(known->second.id);
    } else {
      Byte(static_cast<uint8_t>(library != 0 ? RecordType::ClassWithMembersAndTypes
                                             : RecordType::SystemClassWithMembersAndTypes));
      Int32(id);
      String(c.name);
      Int32(static_cast<int32_t>(c.members.size()));
      // Three separate passes, since the record holds all names, then all type bytes, then the
      // extra type details. For an Int32 x and a string s that is both names, both type bytes,
      // then one primitive code for x and nothing for s.
      for (const auto& m : c.members) String(m.name);
      for (const auto& m : c.members) Byte(static_cast<uint8_t>(m.type.binaryType));
      for (const auto& m : c.members) TypeInfo(m.type);
      if (library != 0) Int32(library);
      // Registered before the member values are written, so a value type nested inside with the
      // same name and layout can already refer to this id. The id is negative if the first
      // instance was inline.
      if (known == layouts_.end()) layouts_.emplace(c.name, Layout{id, &c});
    }
    // Passing no null counter makes each null member its own ObjectNull record; runs are merged
    // only in arrays.
    for (const auto& m : c.members) Element(m.type, m.value, nullptr);
  }

  static bool SameLayout(const ClassObject& a, const ClassObject& b) {
    if (a.members.size() != b.members.size()) return false;
    for (size_t i = 0; i < a.members.size(); ++i) {
      if (a.members[i].name != b.members[i].name || !(a.members[i].type == b.members[i].type)) {
        return false;
      }
    }
    return true;
  }

  void TypeInfo(const MemberType& t) {
    switch (t.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        Byte(static_cast<uint8_t>(t.primitive));
        break;
      case BinaryType::SystemClass:
        String(t.className);
        break;
      case BinaryType::Class:
        String(t.className);
        Int32(libraryIds_.at(t.libraryId));
        break;
      default:
        break;
    }
  }

  void WriteArray(const ArrayObject& a, int32_t id) {
    switch (a.kind) {
      case ArrayKind::Primitive: {
        Byte(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
        Int32(id);
        Int32(static_cast<int32_t>(a.items.size()));
        Byte(static_cast<uint8_t>(a.element.primitive));
        PrimitiveBlock(a.element.primitive, a.items);
        return;
      }
      case ArrayKind::String:
        Byte(static_cast<uint8_t>(RecordType::ArraySingleString));
        Int32(id);
        Int32(static_cast<int32_t>(a.items.size()));
        Elements(MemberType::String(), a.items);
        return;
      case ArrayKind::Object:
        Byte(static_cast<uint8_t>(RecordType::ArraySingleObject));
        Int32(id);
        Int32(static_cast<int32_t>(a.items.size()));
        Elements(MemberType{}, a.items);
        return;
      case ArrayKind::Typed:
        // The library record has to come out before the array record starts, as TypeInfo needs its
        // id below.
        if (a.element.binaryType == BinaryType::Class) StreamLibrary(a.element.libraryId);
        Byte(static_cast<uint8_t>(RecordType::BinaryArray));
        Int32(id);
        Byte(0);  // single-dimension
        Int32(1);
        Int32(static_cast<int32_t>(a.items.size()));
        Byte(static_cast<uint8_t>(a.element.binaryType));
        TypeInfo(a.element);
        if (a.element.binaryType == BinaryType::Primitive) {
          for (const auto& v : a.items) Primitive(a.element.primitive, v);
        } else {
          Elements(a.element, a.items);
        }
        return;
    }
  }

  void Elements(const MemberType& type, const std::vector<Value>& items) {
    int64_t nulls = 0;
    for (const auto& v : items) Element(type, v, &nulls);
    // Writes out a run of nulls that reaches the end of the array. For null, null, x, null the
    // output is a run of 2, then x, then a single ObjectNull.
    FlushNulls(nulls);
  }

  // Picks the shortest form for the pending run: no count for 1, a count byte for 2 to 255, an
  // Int32 from 256 up. Zero writes nothing, and the counter is always reset.
  void FlushNulls(int64_t& nulls) {
    if (nulls == 1) {
      Byte(static_cast<uint8_t>(RecordType::ObjectNull));
    } else if (nulls > 1 && nulls < 256) {
      Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
      Byte(static_cast<uint8_t>(nulls));
    } else if (nulls >= 256) {
      Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
      Int32(static_cast<int32_t>(nulls));
    }
    nulls = 0;
  }

  /// One member value or array element; `nulls` counts runs of nulls inside arrays.
  void Element(const MemberType& type, const Value& v, int64_t* nulls) {
    // A member declared primitive is written as bare bytes, because its type is already in the
    // class or array record.
    if (type.binaryType == BinaryType::Primitive) {
      Primitive(type.primitive, v);
      return;
    }
    if (v.kind == Value::Kind::Null) {
      if (nulls) {
        ++*nulls;
      } else {
        Byte(static_cast<uint8_t>(RecordType::ObjectNull));
      }
      return;
    }
    // Pending nulls must go out before this value, or the reader would place it at the wrong
    // index.
    if (nulls) FlushNulls(*nulls);
    switch (v.kind) {
      case Value::Kind::Primitive:
        Byte(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
        Byte(static_cast<uint8_t>(v.primitive));
        Primitive(v.primitive, v);
        return;
      case Value::Kind::String: {
        // Strings are keyed by their text, so equal strings share one id and only the first
        // occurrence carries the characters.
        auto [id, isNew] = GetId({IdKey::Kind::String, 0, v.text});
        if (isNew) {
          Byte(static_cast<uint8_t>(RecordType::BinaryObjectString));
          Int32(id);
          String(v.text);
        } else {
          Reference(id);
        }
        return;
      }
      case Value::Kind::Object: {
        const auto* c = g_.Class(v.object);
        // Value types bypass the object table and the queue: they are written in full wherever
        // they occur, even if the same graph object occurs twice.
        if (c && c->valueType) {
          WriteInline(v.object, *c);
          return;
        }
        auto [id, isNew] = GetId({IdKey::Kind::Object, v.object, {}});
        if (isNew) queue_.push_back(v.object);
        Reference(id);
        return;
      }
      case Value::Kind::Null:
        return;
    }
  }

  void WriteInline(uint32_t index, const ClassObject& c) {
    // Up to 64 levels are accepted; the 65th is refused.
    if (inline_.size() >= Max_Inline_Depth) throw WriteFailure{"value types nested too deeply"};
    // inline_ holds only the enclosing value types, so siblings may repeat an index and only real
    // self-containment is rejected.
    if (std::find(inline_.begin(), inline_.end(), index) != inline_.end())
      throw WriteFailure{"value type '" + c.name + "' contains itself"};
    inline_.push_back(index);
    // The number is taken before WriteClass runs, so it is lower than that of any library the
    // value type introduces. It bypasses GetId, leaving the remembered key untouched.
    WriteClass(c, -(counter_++));
    inline_.pop_back();
  }

  void Reference(int32_t id) {
    Byte(static_cast<uint8_t>(RecordType::MemberReference));
    Int32(id);
  }

  void Primitive(PrimitiveType type, const Value& v) {
    if (type == PrimitiveType::String || type == PrimitiveType::Char ||
        type == PrimitiveType::Decimal) {
      String(v.text);
      return;
    }
    const int size = PrimitiveSize(type);
    uint8_t bytes[8];
    // Low byte first, whatever the host's byte order: 0x01020304 in four bytes becomes 04 03 02
    // 01.
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(v.bits >> (8 * i));
    out_.Write(bytes, static_cast<size_t>(size));
  }

  /// Primitive array contents, in the platform's 4096-byte blocks.
  void PrimitiveBlock(PrimitiveType type, const std::vector<Value>& items) {
    const int size = PrimitiveSize(type);
    if (size == 0) {
      for (const auto& v : items) Primitive(type, v);
      return;
    }
    // Whole items per block, for example 512 of 8 bytes each. Blocks only group the writes; no
    // marker separates them.
    const size_t perBlock = 4096 / static_cast<size_t>(size);
    std::vector<uint8_t> block;
    for (size_t start = 0; start < items.size(); start += perBlock) {
      block.clear();
      for (size_t i = start; i < items.size() && i < start + perBlock; ++i) {
        for (int b = 0; b < size; ++b)
          block.push_back(static_cast<uint8_t>(items[i].bits >> (8 * b)));
      }
      out_.Write(block.data(), block.size());
    }
  }

  void Byte(uint8_t b) { out_.WriteByte(b); }
  void Int32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    const uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                          static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
    out_.Write(b, 4);
  }

  /// A length-prefixed UTF-8 string: the 7-bit length a byte at a time, then the text in one
  /// write up to 256 bytes, longer texts in pieces of 64 characters.
  void String(std::string_view s) {
    auto len = static_cast<uint32_t>(s.size());
    // The length counts bytes, not characters, seven bits at a time from the low end, with the
    // high bit meaning more follows. 300 becomes AC 02; an empty string still writes one zero
    // byte.
    do {
      uint8_t b = len & 0x7f;
      len >>= 7;
      if (len) b |= 0x80;
      Byte(b);
    } while (len);
    if (s.size() <= 256) {
      out_.Write(s.data(), s.size());
      return;
    }
    size_t pos = 0;
    while (pos < s.size()) {
      size_t end = pos;
      for (int chars = 0; chars < 64 && end < s.size(); ++chars) {
        // Steps past the lead byte and then its continuation bytes, so a piece never ends inside a
        // UTF-8 character.
        ++end;
        while (end < s.size() && (static_cast<uint8_t>(s[end]) & 0xC0) == 0x80) ++end;
      }
      out_.Write(s.data() + pos, end - pos);
      pos = end;
    }
  }

  struct Layout {
    int32_t id;
    const ClassObject* layout;
  };

  const Graph& g_;
  GrowableBuffer& out_;
  int32_t counter_ = 1;
  IdKey previous_;
  // Needed because a default IdKey equals the key of object 0; without the flag a root at index 0
  // would match it and get id 0.
  bool hasPrevious_ = false;
  int32_t previousId_ = 0;
  std::unordered_map<uint32_t, int32_t> objectIds_;
  std::unordered_map<std::string, int32_t> stringIds_;
  std::unordered_map<int32_t, int32_t> libraryIds_;
  std::unordered_map<std::string, Layout> layouts_;
  std::deque<uint32_t> queue_;
  std::vector<uint32_t> inline_;  // the value types being written, outermost first
};

}  // namespace

// Only WriteFailure becomes an error; other exceptions pass through. The reported position is the
// buffer length at the moment of failure, including anything it held beforehand.
std::optional<NrbfError> NrbfWriter::Write(const Graph& graph, GrowableBuffer& out) {
  try {
    Emitter(graph, out).Run();
  } catch (const WriteFailure& f) {
    return NrbfError{out.Length(), f.reason};
  }
  return std::nullopt;
}

// The buffer is local, so on failure the partial stream is dropped and only the error is returned.
Result<std::vector<uint8_t>> NrbfWriter::Write(const Graph& graph) {
  GrowableBuffer out;
  if (auto error = Write(graph, out)) return *error;
  return out.Written();
}

}  // namespace bw::nrbf
