/*
 * Converts saved values by recursion: each specialization handles one C++ type, and containers
 * call the specialization of their element type. Write returns a Value and adds class and array
 * records to the GraphBuilder, children before the parent that refers to them. Read checks the
 * shape of the stored records and passes false up the call chain on a mismatch, while FromJson
 * does the same with an error string. Type and TypeName supply what the records declare, and Names
 * gathers the class names that the reader's filter accepts. Composed names and array types sit in
 * static caches, which are refreshed when ModuleNameGeneration() changes.
 */
#pragma once
// How each C++ type of a saved record maps onto the binary format: its .NET type name,
// its member type, and how it is written to, read from and undumped from JSON.
//   bool, int32_t, int64_t, float, double  -> primitives
//   bw::DateTime                           -> the DateTime primitive
//   std::string                            -> string object (null reads as empty text)
//   std::optional<T>                       -> T or null
//   game enumerations                      -> value-type class record with Int32 "value__"
//   Farcount::BigDouble                    -> value-type class "Farcount.BigDouble"
//   bw::List<T>, bw::Dictionary<K, V>      -> the platform's generic collections
//   described classes (ClassDesc.h)        -> class records of the game library
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <type_traits>

#include "core/BigDouble.h"
#include "core/DateTime.h"
#include "core/Dictionary.h"
#include "core/EnumTraits.h"
#include "core/List.h"
#include "core/nrbf/NrbfContext.h"
#include "core/nrbf/NrbfReader.h"

namespace bw::nrbf {

using Json = nlohmann::ordered_json;

// The primary template has no definition, so using a type without a specialization fails to
// compile.
template <typename T, typename = void>
struct Traits;

/// A name built by `make` once per module-name setting (type names embed the game library's
/// name). Every lambda type has its own cache; records are saved on the main thread only.
template <typename Make>
const std::string& CachedName(Make make) {
  // This start value makes the first call build the name, as long as ModuleNameGeneration() does
  // not return UINT64_MAX itself.
  static uint64_t generation = UINT64_MAX;
  static std::string name;
  if (generation != ModuleNameGeneration()) {
    // The string is assigned in place: references handed out earlier stay valid, but their text
    // changes with the module name. Copy the name if the old text is still needed.
    name = make();
    generation = ModuleNameGeneration();
  }
  return name;
}

/// Assembly-qualified type name: "Name, Library".
template <typename T>
const std::string& QualifiedName() {
  // For int32_t this gives "System.Int32, " followed by Corlib_Name; for a game type the part
  // after the comma is GameLibraryName(), which is why the result depends on the module name.
  return CachedName([] {
    return Traits<T>::TypeName() + ", " +
           (Traits<T>::InGame() ? GameLibraryName() : std::string(Corlib_Name));
  });
}

// Returns false so that a caller can fail in one statement. The reason is a separate string, so it
// may be built from the old `err`, as the containers do to put an index in front.
inline bool JsonFail(std::string& err, std::string reason) {
  err = std::move(reason);
  return false;
}

/// Fixed-size primitive members.
template <typename T, PrimitiveType P>
struct PrimitiveTraits {
  // False means an array slot of this type cannot hold null: List fills its free slots with a
  // written T{} instead, and std::optional refuses the type at compile time.
  static constexpr bool Nullable = false;
  static bool InGame() { return false; }
  static MemberType Type() { return MemberType::Primitive(P); }
  // Primitives are stored inline without a class record, so they add no name for the filter.
  static void Names(std::set<std::string>&) {}
  // The stored primitive type has to be P itself; nothing is widened or converted here. A null
  // gives "expected a value, found null", and another primitive adds its own name after ", found
  // ".
  static bool Check(GraphReader& r, const Value& v) {
    if (v.Is(P)) return true;
    return r.Fail(
        std::string("expected ") + (v.IsNull() ? "a value, found null" : PrimitiveName(P)) +
        (v.kind == Value::Kind::Primitive ? std::string(", found ") + PrimitiveName(v.primitive)
                                          : ""));
  }
};

template <>
struct Traits<bool> : PrimitiveTraits<bool, PrimitiveType::Boolean> {
  static std::string TypeName() { return "System.Boolean"; }
  static Value Write(GraphBuilder&, bool v) { return Value::Bool(v); }
  static bool Read(GraphReader& r, const Value& v, bool& out) {
    if (!Check(r, v)) return false;
    // Any nonzero bits read as true.
    out = v.bits != 0;
    return true;
  }
  static bool FromJson(const Json& j, bool& out, std::string& err) {
    if (!j.is_boolean()) return JsonFail(err, "expected true or false");
    out = j.get<bool>();
    return true;
  }
};

// The range is checked before the cast, so a value that does not fit is an error and is not
// wrapped. For int32_t, 3000000000 is above 2147483647 and fails; 1.0 fails as well, because the
// JSON library keeps it as a floating-point number.
template <typename I>
bool JsonInteger(const Json& j, I& out, std::string& err) {
  // The library holds non-negative parsed integers as unsigned, so they are tested first; reading
  // a value above INT64_MAX as int64_t would turn it negative and hide the overflow.
  if (j.is_number_unsigned()) {
    const auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<I>::max()))
      return JsonFail(err, "number out of range");
    out = static_cast<I>(u);
    return true;
  }
  if (!j.is_number_integer()) return JsonFail(err, "expected an integer");
  const auto v = j.get<int64_t>();
  // Reached by integers held as signed, which include the negative ones, so the lower bound
  // matters here and not above.
  if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max()) {
    return JsonFail(err, "number out of range");
  }
  out = static_cast<I>(v);
  return true;
}

template <>
struct Traits<int32_t> : PrimitiveTraits<int32_t, PrimitiveType::Int32> {
  static std::string TypeName() { return "System.Int32"; }
  static Value Write(GraphBuilder&, int32_t v) { return Value::Int32(v); }
  /// An Int32, or an enumeration value of any class (older saves stored a platform
  /// enumeration where this build stores its integer).
  static bool Read(GraphReader& r, const Value& v, int32_t& out) {
    // Objects are tried as an enumeration value first. One with another layout falls through to
    // Check, which reports the error.
    if (v.kind == Value::Kind::Object) {
      const ClassObject* c = r.graph().Class(v.object);
      // IsEnumLayout comes first because it establishes that there is exactly one member, which
      // makes members[0] valid to read.
      if (c && IsEnumLayout(*c) && c->members[0].value.Is(PrimitiveType::Int32)) {
        out = static_cast<int32_t>(c->members[0].value.AsInt64());
        return true;
      }
    }
    if (!Check(r, v)) return false;
    out = static_cast<int32_t>(v.AsInt64());
    return true;
  }
  static bool FromJson(const Json& j, int32_t& out, std::string& err) {
    return JsonInteger(j, out, err);
  }
};

template <>
struct Traits<int64_t> : PrimitiveTraits<int64_t, PrimitiveType::Int64> {
  static std::string TypeName() { return "System.Int64"; }
  static Value Write(GraphBuilder&, int64_t v) { return Value::Int64(v); }
  static bool Read(GraphReader& r, const Value& v, int64_t& out) {
    if (!Check(r, v)) return false;
    out = v.AsInt64();
    return true;
  }
  static bool FromJson(const Json& j, int64_t& out, std::string& err) {
    return JsonInteger(j, out, err);
  }
};

/// Doubles: JSON null stands for NaN (the dump writes non-finite numbers as null).
inline bool JsonDouble(const Json& j, double& out, std::string& err) {
  if (j.is_null()) {
    out = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  // Integers count as numbers too, so 5 is accepted and becomes 5.0.
  if (!j.is_number()) return JsonFail(err, "expected a number");
  out = j.get<double>();
  return true;
}

template <>
struct Traits<float> : PrimitiveTraits<float, PrimitiveType::Single> {
  static std::string TypeName() { return "System.Single"; }
  static Value Write(GraphBuilder&, float v) { return Value::Single(v); }
  static bool Read(GraphReader& r, const Value& v, float& out) {
    if (!Check(r, v)) return false;
    out = v.AsSingle();
    return true;
  }
  static bool FromJson(const Json& j, float& out, std::string& err) {
    // Parsing through a double lets null become NaN for floats too. The result is then narrowed,
    // so 0.1 turns into the float nearest to it.
    double d = 0;
    if (!JsonDouble(j, d, err)) return false;
    out = static_cast<float>(d);
    return true;
  }
};

template <>
struct Traits<double> : PrimitiveTraits<double, PrimitiveType::Double> {
  static std::string TypeName() { return "System.Double"; }
  static Value Write(GraphBuilder&, double v) { return Value::Double(v); }
  static bool Read(GraphReader& r, const Value& v, double& out) {
    if (!Check(r, v)) return false;
    out = v.AsDouble();
    return true;
  }
  static bool FromJson(const Json& j, double& out, std::string& err) {
    return JsonDouble(j, out, err);
  }
};

template <>
struct Traits<DateTime> : PrimitiveTraits<DateTime, PrimitiveType::DateTime> {
  static std::string TypeName() { return "System.DateTime"; }
  static Value Write(GraphBuilder&, DateTime v) { return Value::DateTimeBinary(v.ToBinary()); }
  static bool Read(GraphReader& r, const Value& v, DateTime& out) {
    if (!Check(r, v)) return false;
    // FromBinary gets the raw 64 bits, the counterpart of the ToBinary() value stored by Write.
    out = DateTime::FromBinary(v.bits);
    return true;
  }
  static bool FromJson(const Json& j, DateTime& out, std::string& err) {
    if (!j.is_object() || !j.contains("ticks") || !j.contains("kind")) {
      return JsonFail(err, "expected {\"ticks\": ..., \"kind\": ...}");
    }
    int64_t ticks = 0;
    int32_t kind = 0;
    if (!JsonInteger(j["ticks"], ticks, err) || !JsonInteger(j["kind"], kind, err)) return false;
    // Both ends of the tick range are valid. The kind has to be checked before the cast below: 0,
    // 1 and 2 pass, and 3 is an error.
    if (ticks < 0 || ticks > DateTime::Max_Ticks || kind < 0 || kind > 2) {
      return JsonFail(err, "date-time out of range");
    }
    out = DateTime{ticks, static_cast<DateTimeKind>(kind)};
    return true;
  }
};

template <>
struct Traits<std::string> {
  static constexpr bool Nullable = true;
  static bool InGame() { return false; }
  static std::string TypeName() { return "System.String"; }
  static MemberType Type() { return MemberType::String(); }
  static void Names(std::set<std::string>&) {}
  // Write produces a string even for empty text, so a null that was read into a plain std::string
  // is saved as an empty string. A member that must keep the difference needs
  // std::optional<std::string>.
  static Value Write(GraphBuilder&, const std::string& v) { return Value::Str(v); }
  static bool Read(GraphReader& r, const Value& v, std::string& out) {
    if (v.IsNull()) {
      out.clear();
      return true;
    }
    if (v.kind != Value::Kind::String) return r.Fail("expected a string");
    out = v.text;
    return true;
  }
  static bool FromJson(const Json& j, std::string& out, std::string& err) {
    if (j.is_null()) {
      out.clear();
      return true;
    }
    if (!j.is_string()) return JsonFail(err, "expected a string");
    out = j.get<std::string>();
    return true;
  }
};

/// A member that may be null: std::nullopt <-> the null record.
template <typename T>
struct Traits<std::optional<T>> {
  // Null can only stand in for a type whose slot may hold it, so std::optional<int32_t> is
  // rejected here and std::optional<std::string> is allowed.
  static_assert(Traits<T>::Nullable, "only reference types can be null in a save");
  static constexpr bool Nullable = true;
  static bool InGame() { return Traits<T>::InGame(); }
  static std::string TypeName() { return Traits<T>::TypeName(); }
  static MemberType Type() { return Traits<T>::Type(); }
  static void Names(std::set<std::string>& names) { Traits<T>::Names(names); }
  static Value Write(GraphBuilder& b, const std::optional<T>& v) {
    // The value is written without any wrapper, and Type and TypeName are those of T, so the
    // declared member type is the same whether or not a value is present.
    return v ? Traits<T>::Write(b, *v) : Value::Null();
  }
  static bool Read(GraphReader& r, const Value& v, std::optional<T>& out) {
    if (v.IsNull()) {
      out.reset();
      return true;
    }
    // Read fills an existing object, so one is created first. After a failure `out` holds a partly
    // read value and must not be used.
    out = T{};
    return Traits<T>::Read(r, v, *out);
  }
  static bool FromJson(const Json& j, std::optional<T>& out, std::string& err) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    out = T{};
    return Traits<T>::FromJson(j, *out, err);
  }
};

// An enumeration without an EnumTraits TypeName does not match, and so has no Traits from this
// header.
template <typename E>
concept GameEnum = std::is_enum_v<E> && requires {
  EnumTraits<E>::TypeName;
};

/// Game enumerations: a value-type record of the enumeration's class with "value__".
template <GameEnum E>
struct Traits<E> {
  static constexpr bool Nullable = false;
  static bool InGame() { return true; }
  static std::string TypeName() { return std::string(EnumTraits<E>::TypeName); }
  static MemberType Type() { return MemberType::Class(TypeName(), Game_Library); }
  static void Names(std::set<std::string>& names) { names.insert(TypeName()); }
  static Value Write(GraphBuilder& b, E v) {
    // The `true` marks a value type, and the class belongs to Game_Library. Every written
    // enumeration value gets a class record of its own.
    ClassObject c{TypeName(), Game_Library, true, {}};
    c.members.push_back({"value__", MemberType::Primitive(PrimitiveType::Int32),
                         Value::Int32(static_cast<int32_t>(v))});
    return Value::Ref(b.AddClass(std::move(c)));
  }
  static bool Read(GraphReader& r, const Value& v, E& out) {
    const ClassObject* c = r.ClassOf(v, TypeName());
    if (!c) return false;
    // The layout test covers the declared member, and the second test covers the value actually
    // read. Their order matters, since members[0] may only be touched once the layout is known.
    if (!IsEnumLayout(*c) || !c->members[0].value.Is(PrimitiveType::Int32)) {
      return r.Fail("enumeration '" + c->name + "' without an Int32 value__");
    }
    // The number is not compared with the known enumerators, so one that this build does not
    // define is kept and written back unchanged.
    out = static_cast<E>(static_cast<int32_t>(c->members[0].value.AsInt64()));
    return true;
  }
  static bool FromJson(const Json& j, E& out, std::string& err) {
    int32_t v = 0;
    if (!JsonInteger(j, v, err)) return false;
    // JSON holds enumerations as plain integers, not names, and here too a number without an
    // enumerator is accepted.
    out = static_cast<E>(v);
    return true;
  }
};

template <>
struct Traits<Farcount::BigDouble> {
  static constexpr bool Nullable = false;
  static bool InGame() { return true; }
  static std::string TypeName() { return "Farcount.BigDouble"; }
  static MemberType Type() { return MemberType::Class(TypeName(), Game_Library); }
  static void Names(std::set<std::string>& names) { names.insert(TypeName()); }
  static Value Write(GraphBuilder& b, const Farcount::BigDouble& v) {
    ClassObject c{TypeName(), Game_Library, true, {}};
    c.members.push_back(
        {"mantissa", MemberType::Primitive(PrimitiveType::Double), Value::Double(v.mantissa)});
    c.members.push_back(
        {"exponent", MemberType::Primitive(PrimitiveType::Int64), Value::Int64(v.exponent)});
    return Value::Ref(b.AddClass(std::move(c)));
  }
  static bool Read(GraphReader& r, const Value& v, Farcount::BigDouble& out) {
    const ClassObject* c = r.ClassOf(v, TypeName());
    if (!c) return false;
    // Starting from zero gives a missing member a defined value: a record with only a mantissa of
    // 1.5 reads as mantissa 1.5, exponent 0. Members are matched by name, so their order is free
    // and unknown ones are ignored.
    out = Farcount::BigDouble(0.0, 0);
    for (const auto& m : c->members) {
      if (m.name == "mantissa" && !Traits<double>::Read(r, m.value, out.mantissa)) return false;
      if (m.name == "exponent" && !Traits<int64_t>::Read(r, m.value, out.exponent)) return false;
    }
    return true;
  }
  static bool FromJson(const Json& j, Farcount::BigDouble& out, std::string& err) {
    if (!j.is_object() || !j.contains("mantissa") || !j.contains("exponent")) {
      return JsonFail(err, "expected {\"mantissa\": ..., \"exponent\": ...}");
    }
    double m = 0;
    int64_t e = 0;
    // The mantissa may be null, which becomes NaN, while the exponent must be an integer in the
    // int64_t range.
    if (!JsonDouble(j["mantissa"], m, err) || !JsonInteger(j["exponent"], e, err)) return false;
    out = Farcount::BigDouble(m, e);
    return true;
  }
};

/// Member type of an array of T (the `_items` of a list, the pairs of a dictionary).
template <typename T>
MemberType BuildArrayMemberType() {
  // int32_t gives a primitive array, std::string a string array, and Farcount.BigDouble the class
  // "Farcount.BigDouble[]" of the game library. A list of lists ends in the last case, a system
  // class whose name is the inner list's name plus "[]".
  const MemberType element = Traits<T>::Type();
  if (element.binaryType == BinaryType::Primitive)
    return MemberType::PrimitiveArray(element.primitive);
  if (element.binaryType == BinaryType::String) return MemberType::StringArray();
  if (Traits<T>::InGame()) return MemberType::Class(Traits<T>::TypeName() + "[]", Game_Library);
  return MemberType::SystemClass(Traits<T>::TypeName() + "[]");
}

// Cached like the names, because the type can embed the library name. The returned reference shows
// the new type after a module name change.
template <typename T>
const MemberType& ArrayMemberType() {
  static uint64_t generation = UINT64_MAX;
  static MemberType type;
  if (generation != ModuleNameGeneration()) {
    type = BuildArrayMemberType<T>();
    generation = ModuleNameGeneration();
  }
  return type;
}

// The array kind has to agree with the element's member type: int32_t gives Primitive, std::string
// gives String, and everything else, enumerations included, is Typed.
template <typename T>
ArrayObject EmptyArrayOf() {
  ArrayObject a;
  a.element = Traits<T>::Type();
  if (a.element.binaryType == BinaryType::Primitive) {
    a.kind = ArrayKind::Primitive;
  } else if (a.element.binaryType == BinaryType::String) {
    a.kind = ArrayKind::String;
  } else {
    a.kind = ArrayKind::Typed;
  }
  return a;
}

// A list is stored as its backing array plus a count and a version. The array covers the whole
// capacity, so a list with two entries and capacity 4 has four slots in `_items` and a `_size` of
// 2.
template <typename T>
struct Traits<List<T>> {
  static constexpr bool Nullable = true;
  static bool InGame() { return false; }
  static const std::string& TypeName() {
    return CachedName(
        [] { return "System.Collections.Generic.List`1[[" + QualifiedName<T>() + "]]"; });
  }
  static MemberType Type() { return MemberType::SystemClass(TypeName()); }
  static void Names(std::set<std::string>& names) {
    // Descending only when the name is new ends the recursion for types that contain themselves
    // through a list.
    if (names.insert(TypeName()).second) Traits<T>::Names(names);
  }
  static Value Write(GraphBuilder& b, const List<T>& list) {
    ArrayObject items = EmptyArrayOf<T>();
    uint32_t array;
    // A list without capacity refers to the builder's shared empty array and does not add one of
    // its own.
    if (list.Capacity() == 0) {
      array = b.SharedEmptyArray(std::move(items));
    } else {
      // The slot order is live entries, then old values kept after them, then filler up to the
      // capacity. With two entries, one stale value and capacity 4, the last slot alone is filler.
      for (const auto& item : list) items.items.push_back(Traits<T>::Write(b, item));
      for (const auto& old : list.StaleSlots()) items.items.push_back(Traits<T>::Write(b, old));
      while (items.items.size() < static_cast<size_t>(list.Capacity())) {
        // A value type has no null, so its free slots need a real default value.
        items.items.push_back(Traits<T>::Nullable ? Value::Null() : Traits<T>::Write(b, T{}));
      }
      array = b.AddArray(std::move(items));
    }
    ClassObject c{TypeName(), 0, false, {}};
    c.members.push_back({"_items", ArrayMemberType<T>(), Value::Ref(array)});
    c.members.push_back(
        {"_size", MemberType::Primitive(PrimitiveType::Int32), Value::Int32(list.Count())});
    c.members.push_back(
        {"_version", MemberType::Primitive(PrimitiveType::Int32), Value::Int32(list.Version())});
    return Value::Ref(b.AddClass(std::move(c)));
  }
  static bool Read(GraphReader& r, const Value& v, List<T>& out) {
    // Cleared first, so a null list reads as an empty one whatever `out` held before.
    out = List<T>();
    if (v.IsNull()) return true;
    const ClassObject* c = r.ClassOf(v, TypeName());
    if (!c || !r.Enter(v)) return false;
    // The result is held so that Leave runs whether or not the body could be read.
    const bool ok = ReadBody(r, *c, out);
    r.Leave(v);
    return ok;
  }
  static bool ReadBody(GraphReader& r, const ClassObject& c, List<T>& out) {
    int32_t size = 0;
    int32_t version = 0;
    // The array is only remembered during the loop, since `_size` may come after `_items` and is
    // needed to split the slots.
    const Value* itemsValue = nullptr;
    for (const auto& m : c.members) {
      if (m.name == "_size" && !Traits<int32_t>::Read(r, m.value, size)) return false;
      if (m.name == "_version" && !Traits<int32_t>::Read(r, m.value, version)) return false;
      if (m.name == "_items") itemsValue = &m.value;
    }
    std::vector<T> items;
    std::vector<T> stale;
    size_t capacity = 0;
    if (itemsValue && !itemsValue->IsNull()) {
      const ArrayObject* a = r.ArrayOf(*itemsValue);
      if (!a || !r.Enter(*itemsValue)) return false;
      capacity = a->items.size();
      // Checked before the resize, so a damaged count cannot size the vector. A size equal to the
      // capacity is a full list and passes; 5 with four slots fails.
      if (size < 0 || static_cast<size_t>(size) > capacity) {
        r.Leave(*itemsValue);
        return r.Fail("list size " + std::to_string(size) + " outside its array");
      }
      items.resize(static_cast<size_t>(size));
      for (size_t i = 0; i < items.size(); ++i) {
        if (!Traits<T>::Read(r, a->items[i], items[i])) return false;
      }
      // For other element types the slots past `_size` are dropped, and a later save fills them
      // with defaults or nulls.
      if constexpr (KeepsStaleSlots<T>::value) {
        // Keep the old values past the last non-default slot, so a load-save round trip
        // writes the same bytes.
        size_t end = capacity;
        while (end > items.size() && IsDefaultSlot(r.graph(), a->items[end - 1])) --end;
        // With size 1 and slots 7, 0, 5, 0, `end` moves from 4 to 3 and the stale values are 0 and
        // 5. The zero between them is kept so that 5 returns to its own slot; the last zero comes
        // back as filler.
        for (size_t i = items.size(); i < end; ++i) {
          if (!Traits<T>::Read(r, a->items[i], stale.emplace_back())) return false;
        }
      }
      r.Leave(*itemsValue);
    } else if (size != 0) {
      // A null or missing `_items` is accepted only for an empty list, which then has capacity 0.
      return r.Fail("list has a size but no items");
    }
    out.Restore(std::move(items), static_cast<int32_t>(capacity), version, std::move(stale));
    return true;
  }
  /// A zero primitive, or a value-type record whose members are all zero primitives.
  static bool IsDefaultSlot(const Graph& g, const Value& v) {
    // A null slot counts as default, a string does not. A record with a nested object as a member
    // also counts as non-default; its slot is then kept as a stale value, which writes the same
    // content again.
    if (v.kind == Value::Kind::Primitive) return v.bits == 0;
    if (v.kind != Value::Kind::Object) return v.kind == Value::Kind::Null;
    const ClassObject* c = g.Class(v.object);
    if (!c) return false;
    for (const auto& m : c->members) {
      if (m.value.kind != Value::Kind::Primitive || m.value.bits != 0) return false;
    }
    return true;
  }
  static bool FromJson(const Json& j, List<T>& out, std::string& err) {
    out = List<T>();
    if (j.is_null()) return true;
    if (!j.is_array()) return JsonFail(err, "expected an array");
    for (size_t i = 0; i < j.size(); ++i) {
      T item{};
      // Each level puts its index in front, so a bad number in a list of lists reads "[2]: [0]:
      // expected an integer".
      if (!Traits<T>::FromJson(j[i], item, err))
        return JsonFail(err, "[" + std::to_string(i) + "]: " + err);
      out.Add(std::move(item));
    }
    return true;
  }
};

/// Class name of the platform's default equality comparer for dictionary keys of type K.
template <typename K>
const std::string& ComparerName() {
  // The comparer class depends on the key type: enumerations have one of their own, and int uses
  // the generic one.
  if constexpr (GameEnum<K>) {
    return CachedName([] {
      return "System.Collections.Generic.EnumEqualityComparer`1[[" + QualifiedName<K>() + "]]";
    });
  } else {
    static_assert(std::is_same_v<K, int32_t>, "dictionary keys are enumerations or int");
    return CachedName([] {
      return "System.Collections.Generic.GenericEqualityComparer`1[[" + QualifiedName<K>() + "]]";
    });
  }
}

// A dictionary is stored as its entries in iteration order plus a hash size and a version, not as
// its bucket tables. The pairs are present only when the hash size is not zero.
template <typename K, typename V>
struct Traits<Dictionary<K, V>> {
  static constexpr bool Nullable = true;
  static bool InGame() { return false; }
  // For int32_t keys and BigDouble values this is "[[System.Int32, ...],[Farcount.BigDouble,
  // ...]]", with each library name after its comma.
  static std::string Arguments() {
    return "[[" + QualifiedName<K>() + "],[" + QualifiedName<V>() + "]]";
  }
  static const std::string& TypeName() {
    return CachedName([] { return "System.Collections.Generic.Dictionary`2" + Arguments(); });
  }
  static const std::string& PairName() {
    return CachedName([] { return "System.Collections.Generic.KeyValuePair`2" + Arguments(); });
  }
  static const std::string& PairArrayName() {
    // The nested call is fine because each lambda has its own statics, so building one name does
    // not disturb the other.
    return CachedName([] { return PairName() + "[]"; });
  }
  static MemberType Type() { return MemberType::SystemClass(TypeName()); }
  static void Names(std::set<std::string>& names) {
    if (!names.insert(TypeName()).second) return;
    // The pairs and the comparer are class records of their own, so the filter has to know them as
    // well. The pair array is not a class record, and its name is left out.
    names.insert(PairName());
    names.insert(ComparerName<K>());
    Traits<K>::Names(names);
    Traits<V>::Names(names);
  }
  static Value Write(GraphBuilder& b, const Dictionary<K, V>& d) {
    ClassObject c{TypeName(), 0, false, {}};
    const MemberType int32 = MemberType::Primitive(PrimitiveType::Int32);
    c.members.push_back({"Version", int32, Value::Int32(d.Version())});
    // The comparer is asked for by name alone. Reading ignores this member, as the key type
    // already decides how keys compare.
    c.members.push_back({"Comparer", MemberType::SystemClass(ComparerName<K>()),
                         Value::Ref(b.SharedObject(ComparerName<K>()))});
    c.members.push_back({"HashSize", int32, Value::Int32(d.HashSize())});
    // The hash size decides, not the entry count: a dictionary that has buckets but no entries
    // still writes an empty pair array, which ReadBody requires.
    if (d.HashSize() != 0) {
      ArrayObject pairs;
      pairs.kind = ArrayKind::Typed;
      pairs.element = MemberType::SystemClass(PairName());
      for (const auto& [key, value] : d) {
        ClassObject pair{PairName(), 0, true, {}};
        pair.members.push_back({"key", Traits<K>::Type(), Traits<K>::Write(b, key)});
        pair.members.push_back({"value", Traits<V>::Type(), Traits<V>::Write(b, value)});
        pairs.items.push_back(Value::Ref(b.AddClass(std::move(pair))));
      }
      c.members.push_back({"KeyValuePairs", MemberType::SystemClass(PairArrayName()),
                           Value::Ref(b.AddArray(std::move(pairs)))});
    }
    return Value::Ref(b.AddClass(std::move(c)));
  }
  static bool Read(GraphReader& r, const Value& v, Dictionary<K, V>& out) {
    out = Dictionary<K, V>();
    if (v.IsNull()) return true;
    const ClassObject* c = r.ClassOf(v, TypeName());
    if (!c || !r.Enter(v)) return false;
    const bool ok = ReadBody(r, *c, out);
    r.Leave(v);
    return ok;
  }
  static bool ReadBody(GraphReader& r, const ClassObject& c, Dictionary<K, V>& out) {
    int32_t version = 0;
    int32_t hashSize = 0;
    const Value* pairsValue = nullptr;
    for (const auto& m : c.members) {
      if (m.name == "Version" && !Traits<int32_t>::Read(r, m.value, version)) return false;
      if (m.name == "HashSize" && !Traits<int32_t>::Read(r, m.value, hashSize)) return false;
      if (m.name == "KeyValuePairs") pairsValue = &m.value;
    }
    if (hashSize < 0) return r.Fail("negative dictionary hash size");
    std::vector<std::pair<K, V>> pairs;
    // With a hash size of 0 the dictionary is taken as empty, and any pairs in the record are not
    // looked at.
    if (hashSize != 0) {
      if (!pairsValue) return r.Fail("dictionary without its key-value pairs");
      const ArrayObject* a = r.ArrayOf(*pairsValue);
      if (!a || !r.Enter(*pairsValue)) return false;
      for (const auto& item : a->items) {
        const ClassObject* pair = r.ClassOf(item, PairName());
        if (!pair) return false;
        // Value-initialized, so a pair that lacks its key or value member gets the default for it.
        std::pair<K, V> kv{};
        for (const auto& m : pair->members) {
          if (m.name == "key" && !Traits<K>::Read(r, m.value, kv.first)) return false;
          if (m.name == "value" && !Traits<V>::Read(r, m.value, kv.second)) return false;
        }
        pairs.push_back(std::move(kv));
      }
      r.Leave(*pairsValue);
    }
    // All pairs are handed over at once together with the stored hash size and version. A false
    // result is reported as a repeated key.
    if (!out.Restore(hashSize, version, std::move(pairs)))
      return r.Fail("dictionary repeats a key");
    return true;
  }
  static bool FromJson(const Json& j, Dictionary<K, V>& out, std::string& err) {
    out = Dictionary<K, V>();
    if (j.is_null()) return true;
    if (!j.is_array()) return JsonFail(err, "expected an array of [key, value] pairs");
    for (size_t i = 0; i < j.size(); ++i) {
      const std::string at = "[" + std::to_string(i) + "]";
      // Entries are two-element arrays, as in [[1, 10], [2, 20]], because the keys are numbers and
      // JSON object keys can only be strings.
      if (!j[i].is_array() || j[i].size() != 2)
        return JsonFail(err, at + ": expected [key, value]");
      K key{};
      V value{};
      // The second index tells key from value: "[3][1]: " starts an error in the value of the
      // fourth entry.
      if (!Traits<K>::FromJson(j[i][0], key, err)) return JsonFail(err, at + "[0]: " + err);
      if (!Traits<V>::FromJson(j[i][1], value, err)) return JsonFail(err, at + "[1]: " + err);
      // A repeated key is an error and does not replace the earlier value: in [[1, 10], [1, 20]]
      // the second entry fails with "[1]: repeated key".
      if (!out.TryAdd(key, std::move(value))) return JsonFail(err, at + ": repeated key");
    }
    return true;
  }
};

}  // namespace bw::nrbf
