/*
 * Backs the record model with its primitive type tables, float and double conversions, member
 * lookup and error text. Floating-point values are kept as raw bit patterns, so storing and
 * reading one back changes no bit.
 */
#include "core/nrbf/NrbfModel.h"

#include <bit>

namespace bw::nrbf {

// Code 4 has no type assigned, and 17 is Null, which is not accepted as a typed value.
bool IsValidPrimitive(uint8_t code) { return code >= 1 && code <= 18 && code != 4 && code != 17; }

const char* PrimitiveName(PrimitiveType type) {
  // Indexed by the enum's numeric value, so the unassigned code 4 needs an entry to keep later
  // names in place.
  static const char* const names[] = {"None",    "Boolean", "Byte",     "Char",     "4",
                                      "Decimal", "Double",  "Int16",    "Int32",    "Int64",
                                      "SByte",   "Single",  "TimeSpan", "DateTime", "UInt16",
                                      "UInt32",  "UInt64",  "Null",     "String"};
  const auto i = static_cast<size_t>(type);
  return i < sizeof(names) / sizeof(names[0]) ? names[i] : "?";
}

int PrimitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      return 0;
  }
}

Value Value::Single(float v) { return Prim(PrimitiveType::Single, std::bit_cast<uint32_t>(v)); }
Value Value::Double(double v) { return Prim(PrimitiveType::Double, std::bit_cast<uint64_t>(v)); }
// The pattern sits in the low 32 bits: 1.0f is stored as 0x3F800000.
float Value::AsSingle() const { return std::bit_cast<float>(static_cast<uint32_t>(bits)); }
double Value::AsDouble() const { return std::bit_cast<double>(bits); }

const Member* ClassObject::Find(std::string_view memberName) const {
  // If a name occurs twice, the first member wins.
  for (const auto& m : members) {
    if (m.name == memberName) return &m;
  }
  return nullptr;
}

std::string NrbfError::ToString() const {
  return "offset " + std::to_string(offset) + ": " + reason;
}

}  // namespace bw::nrbf
