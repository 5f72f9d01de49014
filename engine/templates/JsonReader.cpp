/*
 * Reads typed fields out of one JSON value and reports missing or mistyped ones as a
 * TemplateError. Each At call returns a new reader for the child with a longer path, so an error
 * deep in a tree still names its place. Readers point into the parsed document without owning it,
 * so that document must outlive them.
 */
#include "engine/templates/JsonReader.h"

namespace bw::engine {

void JsonReader::Fail(const std::string& message) const {
  throw TemplateError(file_ + ": " + Path() + ": " + message);
}

void JsonReader::FailAt(const std::string& key, const std::string& message) const {
  // At the root path_ is empty, so key "layer" gives "/layer"; below "/components/2" it gives
  // "/components/2/layer".
  throw TemplateError(file_ + ": " + ChildPath(key) + ": " + message);
}

JsonReader JsonReader::At(const std::string& key) const {
  // Has is also false when this value is not an object, so that case ends here too.
  if (!Has(key)) Fail("missing field \"" + key + "\"");
  return JsonReader(value_->at(key), file_, ChildPath(key));
}

JsonReader JsonReader::At(size_t index) const {
  if (!value_->is_array() || index >= value_->size()) Fail("no element " + std::to_string(index));
  return JsonReader(value_->at(index), file_, ChildPath(std::to_string(index)));
}

float JsonReader::Float(const std::string& key, float fallback) const {
  if (!Has(key)) return fallback;
  const auto& v = value_->at(key);
  // A field that is present but null counts as a wrong type and does not select the fallback.
  if (!v.is_number()) FailAt(key, "expected a number");
  return v.get<float>();
}

int JsonReader::Int(const std::string& key, int fallback) const {
  if (!Has(key)) return fallback;
  const auto& v = value_->at(key);
  // A number written as 3.0 is parsed as floating point and is rejected, not rounded.
  if (!v.is_number_integer()) FailAt(key, "expected an integer");
  return v.get<int>();
}

bool JsonReader::Bool(const std::string& key, bool fallback) const {
  if (!Has(key)) return fallback;
  const auto& v = value_->at(key);
  if (!v.is_boolean()) FailAt(key, "expected true or false");
  return v.get<bool>();
}

std::string JsonReader::String(const std::string& key, const std::string& fallback) const {
  if (!Has(key)) return fallback;
  const auto& v = value_->at(key);
  if (!v.is_string()) FailAt(key, "expected a string");
  return v.get<std::string>();
}

std::string JsonReader::RequireString(const std::string& key) const {
  if (!Has(key)) Fail("missing field \"" + key + "\"");
  // Presence is already checked, so the fallback goes unused; an empty string is accepted.
  return String(key, "");
}

Vec2 JsonReader::Vector2(const std::string& key, Vec2 fallback) const {
  if (!Has(key)) return fallback;
  const auto& v = value_->at(key);
  if (!v.is_array() || v.size() < 2 || v.size() > 3 || !v[0].is_number() || !v[1].is_number()) {
    FailAt(key, "expected [x, y]");
  }
  return {v[0].get<float>(), v[1].get<float>()};
}

Vec3 JsonReader::Vector3(const std::string& key, Vec3 fallback) const {
  if (!Has(key)) return fallback;
  const auto& v = value_->at(key);
  if (!v.is_array() || v.size() < 2 || v.size() > 3) FailAt(key, "expected [x, y] or [x, y, z]");
  for (const auto& e : v) {
    if (!e.is_number()) FailAt(key, "expected numbers");
  }
  // With two elements z comes from the fallback: [2, 3] with fallback (1, 1, 1) gives (2, 3, 1).
  return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : fallback.z};
}

}  // namespace bw::engine
