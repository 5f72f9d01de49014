/*
 * Converts a graph to JSON by a recursive walk from its root. Value picks the output by value
 * kind, Object applies the depth, budget and cycle checks, and Class chooses a shape from the
 * layout or the class name. An object referenced from several places is written out in full at
 * each of them, which is why visits are budgeted. Failures travel as exceptions and become an
 * error result in DumpJson.
 */
#include "core/nrbf/NrbfJson.h"

#include <cmath>
#include <string_view>

#include "core/nrbf/NrbfReader.h"

namespace bw::nrbf {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view List_Prefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view Dictionary_Prefix = "System.Collections.Generic.Dictionary`2[[";

struct DumpFailure {
  size_t offset;
  std::string reason;
};

class Dumper {
 public:
  Dumper(const Graph& g, size_t budget) : g_(g), active_(g.objects.size(), 0), budget_(budget) {}

  Json Value(const nrbf::Value& v, int depth) {
    switch (v.kind) {
      case nrbf::Value::Kind::Null:
        return nullptr;
      case nrbf::Value::Kind::String:
        return v.text;
      case nrbf::Value::Kind::Primitive:
        return Primitive(v);
      case nrbf::Value::Kind::Object:
        return Object(v.object, depth);
    }
    return nullptr;
  }

 private:
  static Json Number(double d) {
    // JSON has no NaN or infinity, so those become null.
    if (!std::isfinite(d)) return nullptr;
    return d;
  }

  static Json Primitive(const nrbf::Value& v) {
    switch (v.primitive) {
      case PrimitiveType::Boolean:
        return v.bits != 0;
      case PrimitiveType::Byte:
      case PrimitiveType::UInt16:
      case PrimitiveType::UInt32:
      case PrimitiveType::UInt64:
        // Stays unsigned, so a UInt64 above the signed 64-bit maximum keeps its value.
        return v.bits;
      case PrimitiveType::Single:
        return Number(v.AsSingle());
      case PrimitiveType::Double:
        return Number(v.AsDouble());
      case PrimitiveType::DateTime: {
        Json j = Json::object();
        // The low 62 bits hold the ticks and the top two the kind: 0x4000000000000064 gives ticks
        // 100 and kind 1.
        j["ticks"] = static_cast<int64_t>(v.bits & ((1ULL << 62) - 1));
        const auto kind = static_cast<int>(v.bits >> 62);
        // The .NET binary form has two markers for local time, 2 and 3; both are shown as 2.
        j["kind"] = kind == 3 ? 2 : kind;
        return j;
      }
      case PrimitiveType::Char:
      case PrimitiveType::Decimal:
      case PrimitiveType::String:
        return v.text;
      default:
        // The signed integers and TimeSpan end here; their bits are already sign-extended, so an
        // Int16 of -1 prints as -1.
        return v.AsInt64();
    }
  }

  Json Object(uint32_t index, int depth) {
    const auto& obj = g_.objects.at(index);
    if (depth > 64) throw DumpFailure{obj.offset, "objects nested too deeply"};
    // With a budget of 2 the third visit fails.
    if (budget_-- == 0) throw DumpFailure{obj.offset, "too many shared objects to dump"};
    // The mark covers just the path from the root to here, so sharing without a cycle is accepted.
    if (active_[index]) throw DumpFailure{obj.offset, "object refers back to itself"};
    active_[index] = 1;
    Json out;
    if (const auto* c = std::get_if<ClassObject>(&obj.body)) {
      out = Class(*c, depth);
    } else if (const auto* a = std::get_if<ArrayObject>(&obj.body)) {
      out = Json::array();
      for (const auto& item : a->items) out.push_back(Value(item, depth + 1));
    } else {
      out = std::get<std::string>(obj.body);
    }
    active_[index] = 0;
    return out;
  }

  Json Class(const ClassObject& c, int depth) {
    // Tested before the class name, so an enumeration becomes its bare integer and loses its type
    // name.
    if (IsEnumLayout(c)) return Value(c.members[0].value, depth + 1);
    std::string_view name = c.name;
    if (name == "Farcount.BigDouble") {
      Json j = Json::object();
      for (const auto& m : c.members) j[m.name] = Value(m.value, depth + 1);
      return j;
    }
    if (name.starts_with(List_Prefix)) {
      const nrbf::Value* items = nullptr;
      int64_t size = 0;
      for (const auto& m : c.members) {
        if (m.name == "_items") items = &m.value;
        if (m.name == "_size") size = m.value.AsInt64();
      }
      Json all = items ? Value(*items, depth + 1) : Json::array();
      Json out = Json::array();
      // The backing array can be longer than the list: with 4 items and a size of 3, the first 3
      // are kept. A size beyond the array stops at its end, and a null array gives an empty list.
      for (int64_t i = 0; all.is_array() && i < size && i < static_cast<int64_t>(all.size()); ++i) {
        out.push_back(all[static_cast<size_t>(i)]);
      }
      return out;
    }
    if (name.starts_with(Dictionary_Prefix)) {
      Json out = Json::array();
      for (const auto& m : c.members) {
        // A dictionary whose pairs member is null or absent comes out as an empty array.
        if (m.name != "KeyValuePairs" || m.value.kind != nrbf::Value::Kind::Object) continue;
        const ArrayObject* a = g_.Array(m.value.object);
        if (!a) continue;
        for (const auto& item : a->items) {
          const ClassObject* pair =
              item.kind == nrbf::Value::Kind::Object ? g_.Class(item.object) : nullptr;
          if (!pair) continue;
          // Both places start as null, so a pair lacking a key or value still has two entries.
          Json kv = Json::array({nullptr, nullptr});
          for (const auto& pm : pair->members) {
            if (pm.name == "key") kv[0] = Value(pm.value, depth + 2);
            if (pm.name == "value") kv[1] = Value(pm.value, depth + 2);
          }
          out.push_back(std::move(kv));
        }
      }
      return out;
    }
    Json j = Json::object();
    j["$type"] = c.name;
    for (const auto& m : c.members) j[m.name] = Value(m.value, depth + 1);
    return j;
  }

  const Graph& g_;
  std::vector<uint8_t> active_;
  size_t budget_;
};

}  // namespace

Result<nlohmann::ordered_json> DumpJson(const Graph& graph, size_t budget) {
  try {
    // Also catches an empty graph, whose default root index 0 points at nothing.
    if (graph.root >= graph.objects.size()) return NrbfError{0, "graph has no root"};
    return Dumper(graph, budget).Value(Value::Ref(graph.root), 0);
  } catch (const DumpFailure& f) {
    return NrbfError{f.offset, f.reason};
  }
}

}  // namespace bw::nrbf
