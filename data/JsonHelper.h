#pragma once
// Lists of plain records to and from JSON text of the form {"Items": [...]}.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/BigDouble.h"
#include "core/EnumTraits.h"
#include "data/DataRecords.h"

namespace bw {

/// A fault in a JSON data text: where it is ("[3].costDatas[0].point", or "line 4 column 9"
/// for a syntax error) and what is wrong.
class JsonDataError : public std::runtime_error {
 public:
  JsonDataError(std::string whereText, std::string problemText)
      : std::runtime_error(whereText.empty() ? problemText : whereText + ": " + problemText),
        where(std::move(whereText)),
        problem(std::move(problemText)) {}
  const std::string& Where() const { return where; }
  const std::string& Problem() const { return problem; }

 private:
  std::string where;
  std::string problem;
};

/// A position in a parsed JSON document with its path, for readers that name what failed.
/// Every read checks its type and range and throws JsonDataError at the first fault.
class JsonNode {
 public:
  JsonNode(const nlohmann::json& node, std::string nodePath)
      : value(&node), path(std::move(nodePath)) {}

  const nlohmann::json& Value() const { return *value; }
  const std::string& Path() const { return path; }
  [[noreturn]] void Fail(const std::string& problem) const { throw JsonDataError(path, problem); }

  /// Checks that this is an object whose members are all among `allowed`.
  void ExpectObject(std::initializer_list<std::string_view> allowed) const;
  bool Has(std::string_view name) const;
  JsonNode Member(std::string_view name) const;

  std::string AsString() const;
  int32_t AsInt32() const;
  Farcount::BigDouble AsBigDouble() const;
  template <typename E>
  E AsEnum() const {
    if (!value->is_string())
      Fail("expected the name of a " + std::string(EnumTraits<E>::TypeName) + " value");
    const auto name = value->get<std::string>();
    if (auto v = TryParseEnum<E>(name)) return *v;
    Fail("'" + name + "' is not a " + std::string(EnumTraits<E>::TypeName) + " value");
  }
  template <typename T>
  std::vector<T> AsList() const;

 private:
  const nlohmann::json* value;
  std::string path;
};

// Readers and writers of the record types (one pair per record).
void ReadJson(const JsonNode& node, LocalizationsData& out);
void ReadJson(const JsonNode& node, StatData& out);
void ReadJson(const JsonNode& node, ResourcesData& out);
void ReadJson(const JsonNode& node, EquipmentSetData::EquipmentData& out);
void ReadJson(const JsonNode& node, EquipmentSetData& out);
void ReadJson(const JsonNode& node, FellowData& out);
void WriteJson(nlohmann::ordered_json& out, const LocalizationsData& value);
void WriteJson(nlohmann::ordered_json& out, const StatData& value);
void WriteJson(nlohmann::ordered_json& out, const ResourcesData& value);
void WriteJson(nlohmann::ordered_json& out, const EquipmentSetData::EquipmentData& value);
void WriteJson(nlohmann::ordered_json& out, const EquipmentSetData& value);
void WriteJson(nlohmann::ordered_json& out, const FellowData& value);

template <typename T>
std::vector<T> JsonNode::AsList() const {
  if (!value->is_array()) Fail("expected a list");
  std::vector<T> list;
  list.reserve(value->size());
  for (size_t i = 0; i < value->size(); ++i) {
    T item;
    ReadJson(JsonNode((*value)[i], path + "[" + std::to_string(i) + "]"), item);
    list.push_back(std::move(item));
  }
  return list;
}

/// The shared reader and writer of record lists. The member name "Items" is fixed.
class JsonHelper {
 public:
  static constexpr std::string_view Items_Member = "Items";

  /// Parses `jsonText` (throws JsonDataError on any fault). With `lapingListText` the text is a
  /// bare array, first wrapped into {"Items": ...}.
  static nlohmann::json ParseItems(std::string_view jsonText, bool lapingListText);

  template <typename T>
  static std::vector<T> FromJson(std::string_view jsonText, bool lapingListText) {
    const nlohmann::json root = ParseItems(jsonText, lapingListText);
    // A bare array's rows are named by their index alone ("[3].uid").
    return JsonNode(root.at(std::string(Items_Member)), lapingListText ? "" : "Items").AsList<T>();
  }

  template <typename T>
  static std::string ToJson(const std::vector<T>& list) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const auto& item : list) {
      nlohmann::ordered_json one;
      WriteJson(one, item);
      items.push_back(std::move(one));
    }
    nlohmann::ordered_json root;
    root[std::string(Items_Member)] = std::move(items);
    return root.dump();
  }
};

}  // namespace bw
