#pragma once
// A parsed object template and the interface through which the data layer loads templates.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace bw::engine {

/// One template file: an object tree described in JSON, named after its file ("3" for
/// Maps/Forest/3.json). Immutable once loaded; every instance is built fresh from it.
class ObjectTemplate {
 public:
  ObjectTemplate(std::string path, std::string file, nlohmann::json root)
      : path_(std::move(path)), file_(std::move(file)), root_(std::move(root)) {
    auto slash = path_.rfind('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  }
  /// The path it was loaded by ("Maps/Forest/3").
  const std::string& Path() const { return path_; }
  /// The object name of its instances: the file name without extension.
  const std::string& Name() const { return name_; }
  /// The file on disk (for messages).
  const std::string& File() const { return file_; }
  const nlohmann::json& Json() const { return root_; }

 private:
  std::string path_;
  std::string name_;
  std::string file_;
  nlohmann::json root_;
};

using TemplatePtr = std::shared_ptr<const ObjectTemplate>;

/// What the game data needs from the template store.
class ITemplateLoader {
 public:
  virtual ~ITemplateLoader() = default;
  /// The template at `path` ("Bosss/Snow/2"), or nullptr when there is none. Throws
  /// TemplateError when the file exists but is not a valid template.
  virtual TemplatePtr LoadTemplate(const std::string& path) = 0;
  /// Every template directly in `folder` ("Enemys/Forest"), numbers in numeric order, then
  /// other names in text order; empty when the folder does not exist.
  virtual std::vector<TemplatePtr> LoadAllTemplates(const std::string& folder) = 0;
};

}  // namespace bw::engine
