/*
 * Converts between JSON text and the data records. ParseItems brings both accepted layouts to one
 * document whose "Items" member is a list. A ReadJson overload then fills one record from a node:
 * it first rejects unknown fields, then reads each member, with nested records read as lists.
 * Nodes carry a path that grows with each member, so an error can name the field. The WriteJson
 * overloads produce the same field names in a fixed order, and enums are written by name.
 */
#include "data/JsonHelper.h"

#include <cmath>
#include <limits>

namespace bw {

namespace {

std::string Join(std::initializer_list<std::string_view> names) {
  std::string text;
  for (auto n : names) text += (text.empty() ? "" : ", ") + std::string(n);
  return text;
}

// Line and column (both from 1) of a byte offset (from 0) in a text.
std::string LineColumn(std::string_view text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + " column " + std::to_string(column);
}

}  // namespace

// Rejects unknown fields so that a misspelled optional field is reported instead of being read as
// absent. Missing fields are not checked here; Member reports those when they are read.
void JsonNode::ExpectObject(std::initializer_list<std::string_view> allowed) const {
  if (!value->is_object()) Fail("expected an object with the fields " + Join(allowed));
  for (const auto& [key, unused] : value->items()) {
    bool known = false;
    for (auto a : allowed) known = known || a == key;
    if (!known) Fail("unknown field '" + key + "' (fields: " + Join(allowed) + ")");
  }
}

// Gives false for a node that is not an object. A field holding null counts as present, so reading
// it as text still fails.
bool JsonNode::Has(std::string_view name) const {
  return value->is_object() && value->contains(std::string(name));
}

JsonNode JsonNode::Member(std::string_view name) const {
  const std::string key(name);
  // The path joins names with dots, and is the bare name at the top level. It is built before the
  // check so that the error names the missing field and not its parent.
  const std::string memberPath = path.empty() ? key : path + "." + key;
  if (!value->is_object() || !value->contains(key))
    throw JsonDataError(memberPath, "missing field");
  return JsonNode(value->at(key), memberPath);
}

std::string JsonNode::AsString() const {
  if (!value->is_string()) Fail("expected a text");
  return value->get<std::string>();
}

int32_t JsonNode::AsInt32() const {
  if (value->is_number_integer()) {
    // The library stores non-negative parsed integers as unsigned and negative ones as signed.
    // Each is compared in its own type, so a huge unsigned value cannot turn negative and slip
    // through: 2147483648 is reported as out of range.
    if (value->is_number_unsigned()) {
      const auto v = value->get<uint64_t>();
      if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return static_cast<int32_t>(v);
    } else {
      const auto v = value->get<int64_t>();
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
        return static_cast<int32_t>(v);
      }
    }
    Fail("number out of the 32-bit range");
  }
  // Also reached for 3.0, which is stored as a floating-point number even though its value is
  // whole.
  Fail("expected a whole number");
}

Farcount::BigDouble JsonNode::AsBigDouble() const {
  if (!value->is_number()) Fail("expected a number");
  // Every number passes through double, so whole numbers beyond 2^53 may be rounded.
  const double v = value->get<double>();
  if (!std::isfinite(v)) Fail("expected a finite number");
  return Farcount::BigDouble(v);
}

nlohmann::json JsonHelper::ParseItems(std::string_view jsonText, bool lapingListText) {
  static constexpr std::string_view Items_Prefix = "{\"Items\":";
  std::string text;
  if (lapingListText) {
    // The extra 1 is for the closing brace.
    text.reserve(jsonText.size() + Items_Prefix.size() + 1);
    text.append(Items_Prefix).append(jsonText).append("}");
  } else {
    text.assign(jsonText);
  }
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // Report the place in the caller's text, not in the wrapped one.
    size_t offset = e.byte > 0 ? e.byte - 1 : 0;
    if (lapingListText) offset = offset >= Items_Prefix.size() ? offset - Items_Prefix.size() : 0;
    throw JsonDataError(LineColumn(jsonText, offset), "not valid JSON");
  }
  if (lapingListText) {
    // The wrapper supplies the member, so at() finds it as long as Items_Prefix and Items_Member
    // spell the same name.
    if (!root.at(std::string(Items_Member)).is_array())
      throw JsonDataError("", "expected a JSON list");
  } else {
    // The size test refuses extra members beside "Items", so they are not silently ignored.
    if (!root.is_object() || root.size() != 1 || !root.contains(std::string(Items_Member)) ||
        !root.at(std::string(Items_Member)).is_array()) {
      throw JsonDataError("", "expected an object whose only member \"Items\" is a list");
    }
  }
  return root;
}

// ---- records ----

void ReadJson(const JsonNode& node, LocalizationsData& out) {
  node.ExpectObject({"uid", "Korean", "English"});
  out.uid = node.Member("uid").AsString();
  // A missing text and an empty text mean the same.
  out.Korean = node.Has("Korean") ? node.Member("Korean").AsString() : std::string();
  out.English = node.Has("English") ? node.Member("English").AsString() : std::string();
}

void ReadJson(const JsonNode& node, StatData& out) {
  node.ExpectObject({"statType", "point"});
  out.statType = node.Member("statType").AsEnum<StatType>();
  out.point = node.Member("point").AsBigDouble();
}

void ReadJson(const JsonNode& node, ResourcesData& out) {
  node.ExpectObject({"moneyType", "point"});
  out.moneyType = node.Member("moneyType").AsEnum<MoneyType>();
  out.point = node.Member("point").AsBigDouble();
}

void ReadJson(const JsonNode& node, EquipmentSetData::EquipmentData& out) {
  // Only icon may be left out, and then becomes an empty text. The two lists have to be present
  // even when they are empty.
  node.ExpectObject({"idx", "equipmentPartType", "icon", "statDatas", "costDatas"});
  out.idx = node.Member("idx").AsInt32();
  out.equipmentPartType = node.Member("equipmentPartType").AsEnum<EquipmentPartType>();
  out.icon = node.Has("icon") ? node.Member("icon").AsString() : std::string();
  out.statDatas = node.Member("statDatas").AsList<StatData>();
  out.costDatas = node.Member("costDatas").AsList<ResourcesData>();
}

void ReadJson(const JsonNode& node, EquipmentSetData& out) {
  node.ExpectObject({"idx", "displayName", "areaType", "level", "statDatas", "equipmentDatas"});
  out.idx = node.Member("idx").AsInt32();
  out.displayName = node.Member("displayName").AsString();
  out.areaType = node.Member("areaType").AsEnum<AreaType>();
  out.level = node.Member("level").AsEnum<StageLevelType>();
  out.statDatas = node.Member("statDatas").AsList<StatData>();
  out.equipmentDatas = node.Member("equipmentDatas").AsList<EquipmentSetData::EquipmentData>();
}

void ReadJson(const JsonNode& node, FellowData& out) {
  node.ExpectObject({"idx", "displayName", "costDatas1", "costDatas2", "statDatas"});
  out.idx = node.Member("idx").AsInt32();
  out.displayName = node.Member("displayName").AsString();
  out.costDatas1 = node.Member("costDatas1").AsList<ResourcesData>();
  out.costDatas2 = node.Member("costDatas2").AsList<ResourcesData>();
  out.statDatas = node.Member("statDatas").AsList<StatData>();
}

namespace {

template <typename T>
nlohmann::ordered_json ListJson(const std::vector<T>& list) {
  // Starting from an explicit array makes an empty list come out as [] and not null, which matters
  // because the readers expect these members to be lists.
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  for (const auto& item : list) {
    nlohmann::ordered_json one;
    WriteJson(one, item);
    items.push_back(std::move(one));
  }
  return items;
}

}  // namespace

// An empty text is written as "", which reads back the same as a missing field.
void WriteJson(nlohmann::ordered_json& out, const LocalizationsData& value) {
  out["uid"] = value.uid;
  out["Korean"] = value.Korean;
  out["English"] = value.English;
}

void WriteJson(nlohmann::ordered_json& out, const StatData& value) {
  out["statType"] = EnumName(value.statType);
  // Written as a plain double, the form that AsBigDouble reads back.
  out["point"] = value.point.ToDouble();
}

void WriteJson(nlohmann::ordered_json& out, const ResourcesData& value) {
  out["moneyType"] = EnumName(value.moneyType);
  out["point"] = value.point.ToDouble();
}

// Field names must stay in step with the ExpectObject list of the matching ReadJson: a name
// written here but not allowed there makes the whole record unreadable. The same goes for the
// other pairs.
void WriteJson(nlohmann::ordered_json& out, const EquipmentSetData::EquipmentData& value) {
  out["idx"] = value.idx;
  out["equipmentPartType"] = EnumName(value.equipmentPartType);
  out["icon"] = value.icon;
  out["statDatas"] = ListJson(value.statDatas);
  out["costDatas"] = ListJson(value.costDatas);
}

void WriteJson(nlohmann::ordered_json& out, const EquipmentSetData& value) {
  out["idx"] = value.idx;
  out["displayName"] = value.displayName;
  out["areaType"] = EnumName(value.areaType);
  out["level"] = EnumName(value.level);
  out["statDatas"] = ListJson(value.statDatas);
  out["equipmentDatas"] = ListJson(value.equipmentDatas);
}

// Serves fellows and animals alike, since both lists hold this record type.
void WriteJson(nlohmann::ordered_json& out, const FellowData& value) {
  out["idx"] = value.idx;
  out["displayName"] = value.displayName;
  out["costDatas1"] = ListJson(value.costDatas1);
  out["costDatas2"] = ListJson(value.costDatas2);
  out["statDatas"] = ListJson(value.statDatas);
}

}  // namespace bw
