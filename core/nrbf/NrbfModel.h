#pragma once
// The record model of a .NET binary serialization stream: objects (class records, arrays,
// strings) with typed members, as the reader produces and the writer consumes them.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace bw::nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

/// Whether a byte names a primitive type a stream may carry.
bool IsValidPrimitive(uint8_t code);
/// The primitive's name ("Int32").
const char* PrimitiveName(PrimitiveType type);
/// Fixed size in bytes of a primitive (0 for the length-prefixed Char/Decimal/String).
int PrimitiveSize(PrimitiveType type);

/// How a member (or an array's elements) is typed in a class record.
struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
  std::string className;                          // SystemClass and Class
  int32_t libraryId = 0;                          // Class: the library record's id

  static MemberType Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, 0}; }
  static MemberType String() { return {BinaryType::String, PrimitiveType::None, {}, 0}; }
  static MemberType SystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), 0};
  }
  static MemberType Class(std::string name, int32_t library) {
    return {BinaryType::Class, PrimitiveType::None, std::move(name), library};
  }
  static MemberType StringArray() { return {BinaryType::StringArray, PrimitiveType::None, {}, 0}; }
  static MemberType PrimitiveArray(PrimitiveType p) {
    return {BinaryType::PrimitiveArray, p, {}, 0};
  }
  friend bool operator==(const MemberType&, const MemberType&) = default;
};

/// One member value or array element: null, an inline primitive, a string, or an object.
struct Value {
  enum class Kind : uint8_t { Null, Primitive, String, Object };
  Kind kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::None;
  /// Primitive payload: integers sign- or zero-extended, bool 0/1, float/double bit
  /// patterns, DateTime in its 64-bit binary form.
  uint64_t bits = 0;
  /// String text, or the text of a Char/Decimal primitive.
  std::string text;
  /// Object kind: index into Graph::objects.
  uint32_t object = 0;

  static Value Null() { return {}; }
  static Value Bool(bool v) { return Prim(PrimitiveType::Boolean, v ? 1 : 0); }
  static Value Int32(int32_t v) {
    return Prim(PrimitiveType::Int32, static_cast<uint64_t>(static_cast<int64_t>(v)));
  }
  static Value Int64(int64_t v) { return Prim(PrimitiveType::Int64, static_cast<uint64_t>(v)); }
  static Value Single(float v);
  static Value Double(double v);
  static Value DateTimeBinary(uint64_t v) { return Prim(PrimitiveType::DateTime, v); }
  static Value Str(std::string s) {
    Value v;
    v.kind = Kind::String;
    v.text = std::move(s);
    return v;
  }
  static Value Ref(uint32_t index) {
    Value v;
    v.kind = Kind::Object;
    v.object = index;
    return v;
  }
  static Value Prim(PrimitiveType p, uint64_t bits) {
    Value v;
    v.kind = Kind::Primitive;
    v.primitive = p;
    v.bits = bits;
    return v;
  }

  bool IsNull() const { return kind == Kind::Null; }
  bool Is(PrimitiveType p) const { return kind == Kind::Primitive && primitive == p; }
  int64_t AsInt64() const { return static_cast<int64_t>(bits); }
  float AsSingle() const;
  double AsDouble() const;
};

/// A class record: a game class (libraryId > 0) or a system class (libraryId 0).
struct Member {
  std::string name;
  MemberType type;
  Value value;
};
struct ClassObject {
  std::string name;
  int32_t libraryId = 0;
  /// Written inline where it is used (value types: enumerations, big numbers, pairs).
  bool valueType = false;
  std::vector<Member> members;

  const Member* Find(std::string_view memberName) const;
};

/// A single-dimension array.
enum class ArrayKind : uint8_t {
  Primitive,  // ArraySinglePrimitive: element.primitive
  String,     // ArraySingleString
  Object,     // ArraySingleObject
  Typed,      // BinaryArray with element typed by `element`
};
struct ArrayObject {
  ArrayKind kind = ArrayKind::Object;
  MemberType element;
  std::vector<Value> items;
};

using ObjectBody = std::variant<ClassObject, ArrayObject, std::string>;

struct Object {
  int32_t id = 0;  // stream object id (the writer assigns its own)
  ObjectBody body;
  size_t offset = 0;  // where the record starts in the stream it was read from
};

/// A whole stream: its objects, its libraries and the root.
struct Graph {
  std::vector<Object> objects;
  std::map<int32_t, std::string> libraries;
  uint32_t root = 0;

  const ClassObject* Class(uint32_t index) const {
    return index < objects.size() ? std::get_if<ClassObject>(&objects[index].body) : nullptr;
  }
  const ArrayObject* Array(uint32_t index) const {
    return index < objects.size() ? std::get_if<ArrayObject>(&objects[index].body) : nullptr;
  }
};

/// A failure to read a stream: where and why.
struct NrbfError {
  size_t offset = 0;
  std::string reason;
  std::string ToString() const;
};

/// A value or the error that prevented it.
template <typename T>
class Result {
 public:
  Result(T value) : v_(std::move(value)) {}          // NOLINT(google-explicit-constructor)
  Result(NrbfError error) : v_(std::move(error)) {}  // NOLINT(google-explicit-constructor)
  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const NrbfError& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, NrbfError> v_;
};

}  // namespace bw::nrbf
