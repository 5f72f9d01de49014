#pragma once
// Reads fields of a JSON template with errors that name the file and the JSON path.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/Math.h"

namespace bw::engine {

/// A template or clip file that cannot be used; the message names file and JSON path.
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A view of one JSON value inside a named file, remembering where it is.
class JsonReader {
 public:
  JsonReader(const nlohmann::json& value, std::string file, std::string path = "")
      : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

  const nlohmann::json& Value() const { return *value_; }
  const std::string& File() const { return file_; }
  /// JSON pointer of this value ("/components/2").
  const std::string& Path() const { return path_.empty() ? Root_Path : path_; }
  bool Has(const std::string& key) const { return value_->is_object() && value_->contains(key); }

  /// A member (must exist).
  JsonReader At(const std::string& key) const;
  /// An element of an array.
  JsonReader At(size_t index) const;
  size_t Size() const { return value_->is_array() ? value_->size() : 0; }
  bool IsArray() const { return value_->is_array(); }

  /// Optional typed members: `fallback` when absent, an error when present with a wrong type.
  float Float(const std::string& key, float fallback) const;
  int Int(const std::string& key, int fallback) const;
  bool Bool(const std::string& key, bool fallback) const;
  std::string String(const std::string& key, const std::string& fallback) const;
  /// [x, y] (a third element is ignored).
  Vec2 Vector2(const std::string& key, Vec2 fallback) const;
  /// [x, y] or [x, y, z].
  Vec3 Vector3(const std::string& key, Vec3 fallback) const;
  /// A required string member.
  std::string RequireString(const std::string& key) const;

  /// Throws TemplateError "file: /path: message" (or with `/key` appended).
  [[noreturn]] void Fail(const std::string& message) const;
  [[noreturn]] void FailAt(const std::string& key, const std::string& message) const;

 private:
  static inline const std::string Root_Path = "/";
  std::string ChildPath(const std::string& key) const { return path_ + "/" + key; }

  const nlohmann::json* value_;
  std::string file_;
  std::string path_;
};

}  // namespace bw::engine
