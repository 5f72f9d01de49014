/*
 * Chooses at compile time how a value of type T turns into stream bytes and back. WriteMember and
 * ReadMember send primitives as bare bits with no record byte; other types pass a null test and
 * then their own Direct functions. DirectValueType frames inline values with a class record and
 * leaves layout and fields to the derived type. References are only queued here: the object's
 * contents arrive later through Fill, at the address Target returned.
 */
#pragma once
// How each C++ type of a saved record is written straight to a stream and read straight
// from one (DirectWriter, DirectReader), member for member the same as Traits<T> does
// through the record model. Described classes are in ClassDesc.h.
//
// Every Direct<T> has:
//   Primitive, Binary, Code   how a member of type T is declared
//   primitives:  Size, ToBits, FromBits
//   others:      IsNull(v), Write(w, v), ReadNull(out), ReadRecord(r, type, out)
//                (type: the value's record type byte, neither null nor library)
//   referenced:  Referenced, WriteRecord(w, obj, id), Fill(r, type, fill), Target(out)
//                (Target resets `out` as reading a reference does and returns what Fill fills)
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/nrbf/DirectLayout.h"
#include "core/nrbf/DirectReader.h"
#include "core/nrbf/DirectWriter.h"
#include "core/nrbf/NrbfTraits.h"

namespace bw::nrbf {

template <typename T, typename = void>
struct Direct;

constexpr uint8_t Rt(RecordType t) { return static_cast<uint8_t>(t); }

inline bool IsClassRecord(uint8_t t) {
  return t == Rt(RecordType::ClassWithId) || t == Rt(RecordType::ClassWithMembersAndTypes) ||
         t == Rt(RecordType::SystemClassWithMembersAndTypes);
}

/// Whether a declared member type is the one T is written with.
template <typename T>
bool DeclaredAs(const DirectReader::MemberRec& m) {
  // The class name is not compared here; for the value types below, ReadRecord checks the layout
  // of the value's own record.
  return m.type == Direct<T>::Binary &&
         (m.type != BinaryType::Primitive || m.primitive == Direct<T>::Code);
}

template <typename T>
void WriteMember(DirectWriter& w, const T& v) {
  // This has to be a compile-time branch, because primitives have no IsNull or Write to call.
  if constexpr (Direct<T>::Primitive) {
    w.out.Bits(Direct<T>::ToBits(v), Direct<T>::Size);
  } else if (Direct<T>::IsNull(v)) {
    w.Null();
  } else {
    Direct<T>::Write(w, v);
  }
}

template <typename T>
void ReadMember(DirectReader& r, T& out) {
  if constexpr (Direct<T>::Primitive) {
    out = Direct<T>::FromBits(r.Bits(Direct<T>::Size));
  } else {
    const uint8_t type = r.ValueRecord();
    // Only the single null is handled here. A null run such as ObjectNullMultiple256 goes to
    // ReadRecord, where the strings and value types of this header give up on it.
    if (type == Rt(RecordType::ObjectNull)) {
      Direct<T>::ReadNull(out);
    } else {
      Direct<T>::ReadRecord(r, type, out);
    }
  }
}

/// Reads a reference to a record still to come into `out`.
template <typename T>
void ReadReference(DirectReader& r, uint8_t type, T& out) {
  DirectReader::Check(type == Rt(RecordType::MemberReference));
  const int32_t id = r.I32();
  // Target resets `out` now, but the record is read later, so the memory behind the returned
  // pointer must stay in place until Run reaches that record.
  r.Expect(id, &Direct<T>::Fill, Direct<T>::Target(out));
}

template <typename T, PrimitiveType P, int Bytes>
struct DirectPrimitive {
  static constexpr bool Primitive = true;
  static constexpr bool Referenced = false;
  static constexpr BinaryType Binary = BinaryType::Primitive;
  static constexpr PrimitiveType Code = P;
  static constexpr int Size = Bytes;
  // Compares bits, not values: -0.0 equals 0.0 but has its sign bit set, so it is not a default.
  static bool IsDefault(const T& v) { return Direct<T>::ToBits(v) == 0; }
};

template <>
struct Direct<bool> : DirectPrimitive<bool, PrimitiveType::Boolean, 1> {
  static uint64_t ToBits(bool v) { return v ? 1 : 0; }
  // Takes a non-zero byte as true, so a stored 2 comes back as true and would be written as 1.
  static bool FromBits(uint64_t b) { return b != 0; }
};
template <>
struct Direct<int32_t> : DirectPrimitive<int32_t, PrimitiveType::Int32, 4> {
  // Goes through uint32_t so that -1 becomes 0xFFFFFFFF and not 64 set bits.
  static uint64_t ToBits(int32_t v) { return static_cast<uint32_t>(v); }
  static int32_t FromBits(uint64_t b) { return static_cast<int32_t>(static_cast<uint32_t>(b)); }
};
template <>
struct Direct<int64_t> : DirectPrimitive<int64_t, PrimitiveType::Int64, 8> {
  static uint64_t ToBits(int64_t v) { return static_cast<uint64_t>(v); }
  static int64_t FromBits(uint64_t b) { return static_cast<int64_t>(b); }
};
template <>
struct Direct<float> : DirectPrimitive<float, PrimitiveType::Single, 4> {
  static uint64_t ToBits(float v) { return std::bit_cast<uint32_t>(v); }
  static float FromBits(uint64_t b) { return std::bit_cast<float>(static_cast<uint32_t>(b)); }
};
template <>
struct Direct<double> : DirectPrimitive<double, PrimitiveType::Double, 8> {
  static uint64_t ToBits(double v) { return std::bit_cast<uint64_t>(v); }
  static double FromBits(uint64_t b) { return std::bit_cast<double>(b); }
};
template <>
struct Direct<DateTime> : DirectPrimitive<DateTime, PrimitiveType::DateTime, 8> {
  static uint64_t ToBits(DateTime v) { return v.ToBinary(); }
  static DateTime FromBits(uint64_t b) { return DateTime::FromBinary(b); }
};

template <>
struct Direct<std::string> {
  static constexpr bool Primitive = false;
  static constexpr bool Referenced = false;
  static constexpr BinaryType Binary = BinaryType::String;
  static constexpr PrimitiveType Code = PrimitiveType::None;
  // An empty string counts as text, not as null. A null that was read becomes empty, so writing it
  // back gives a string; std::optional<std::string> keeps the two apart.
  static bool IsNull(const std::string&) { return false; }
  static void Write(DirectWriter& w, const std::string& v) { w.StringValue(v); }
  static void ReadNull(std::string& out) { out.clear(); }
  static void ReadRecord(DirectReader& r, uint8_t type, std::string& out) {
    if (type == Rt(RecordType::BinaryObjectString)) {
      out = r.StringRecord();
    } else {
      DirectReader::Check(type == Rt(RecordType::MemberReference));
      out = r.StringById(r.I32());
    }
  }
};

// Adds a null state to a non-primitive type. The primitives above do not fit inside, since they
// have no IsNull for the test below.
template <typename T>
struct Direct<std::optional<T>> {
  static constexpr bool Primitive = false;
  static constexpr bool Referenced = Direct<T>::Referenced;
  static constexpr BinaryType Binary = Direct<T>::Binary;
  static constexpr PrimitiveType Code = PrimitiveType::None;
  static bool IsNull(const std::optional<T>& v) { return !v || Direct<T>::IsNull(*v); }
  static void Write(DirectWriter& w, const std::optional<T>& v) { Direct<T>::Write(w, *v); }
  static void ReadNull(std::optional<T>& out) { out.reset(); }
  static void ReadRecord(DirectReader& r, uint8_t type, std::optional<T>& out) {
    // The optional must hold a value before *out may be used, and a fresh one leaves nothing of
    // the old contents.
    out = T{};
    Direct<T>::ReadRecord(r, type, *out);
  }
  // The target came from the inner type's own Target, so there is no optional to unwrap.
  static void Fill(DirectReader& r, RecordType type, DirectReader::Fill& f) {
    Direct<T>::Fill(r, type, f);
  }
  static void* Target(std::optional<T>& out) {
    out = T{};
    return Direct<T>::Target(*out);
  }
};

/// Value types written inline: game enumerations and big numbers.
template <typename T, typename Self>
struct DirectValueType {
  static constexpr bool Primitive = false;
  static constexpr bool Referenced = false;
  static constexpr BinaryType Binary = BinaryType::Class;
  static constexpr PrimitiveType Code = PrimitiveType::None;
  static bool IsNull(const T&) { return false; }
  // A value type has no null to fall back on, so the general reader decides.
  static void ReadNull(T&) { DirectReader::Bail(); }
  static void Write(DirectWriter& w, const T& v) {
    w.ClassHeader(Self::Layout(), w.ValueTypeId());
    Self::WriteValues(w, v);
  }
  static void ReadRecord(DirectReader& r, uint8_t type, T& out) {
    DirectReader::Check(IsClassRecord(type));
    const int32_t id = r.NewObject();
    DirectReader::LayoutRec& l = r.ClassLayout(static_cast<RecordType>(type), id);
    // The address of the type's cached layout serves as its tag. The full comparison runs when
    // this stored layout was last matched against another type or none; later values of the same
    // type skip it.
    if (l.checkedFor != &Self::Layout()) {
      DirectReader::Check(SameLayout(r, l, Self::Layout()));
      l.checkedFor = &Self::Layout();
    }
    Self::ReadValues(r, out);
  }
};

template <GameEnum E>
struct Direct<E> : DirectValueType<E, Direct<E>> {
  static const LayoutDesc& Layout() {
    // Each enumeration has its own lambda type and so its own static layout inside CachedLayout,
    // which also calls Finish to fill the slots.
    return CachedLayout([] {
      return LayoutDesc{
          Traits<E>::TypeName(), true, {{"value__", MemberType::Primitive(PrimitiveType::Int32)}}};
    });
  }
  static void WriteValues(DirectWriter& w, E v) { w.out.Int32(static_cast<int32_t>(v)); }
  static void ReadValues(DirectReader& r, E& out) { out = static_cast<E>(r.I32()); }
  static bool IsDefault(E v) { return static_cast<int32_t>(v) == 0; }
};

template <>
struct Direct<Farcount::BigDouble>
    : DirectValueType<Farcount::BigDouble, Direct<Farcount::BigDouble>> {
  static const LayoutDesc& Layout() {
    return CachedLayout([] {
      return LayoutDesc{Traits<Farcount::BigDouble>::TypeName(),
                        true,
                        {{"mantissa", MemberType::Primitive(PrimitiveType::Double)},
                         {"exponent", MemberType::Primitive(PrimitiveType::Int64)}}};
    });
  }
  // Mantissa first, then exponent, eight bytes each: the order Layout declares and ReadValues
  // expects.
  static void WriteValues(DirectWriter& w, const Farcount::BigDouble& v) {
    w.out.Bits(std::bit_cast<uint64_t>(v.mantissa), 8);
    w.out.Bits(static_cast<uint64_t>(v.exponent), 8);
  }
  static void ReadValues(DirectReader& r, Farcount::BigDouble& out) {
    // The fields are set one by one after construction, so the stored bits go in without passing
    // through the constructor.
    out = Farcount::BigDouble(0.0, 0);
    out.mantissa = std::bit_cast<double>(r.Bits(8));
    out.exponent = static_cast<int64_t>(r.Bits(8));
  }
  static bool IsDefault(const Farcount::BigDouble& v) {
    return std::bit_cast<uint64_t>(v.mantissa) == 0 && v.exponent == 0;
  }
};

}  // namespace bw::nrbf

#include "core/nrbf/DirectCollections.h"
