#pragma once
// Loads object templates from JSON files under a root folder and builds scene objects from
// them.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/ObjectTemplate.h"

namespace bw::engine {

class Scene;
class GameObject;

/// The template store of the game: files `<root>/<path>.json`, cached after the first load.
class TemplateLibrary : public ITemplateLoader {
 public:
  /// The packaged templates folder of the source tree.
  static std::filesystem::path DefaultRoot();

  explicit TemplateLibrary(std::filesystem::path root = DefaultRoot(),
                           const ComponentRegistry& registry = ComponentRegistry::Global());

  const std::filesystem::path& Root() const { return root_; }
  void SetRoot(std::filesystem::path root);

  TemplatePtr LoadTemplate(const std::string& path) override;
  std::vector<TemplatePtr> LoadAllTemplates(const std::string& folder) override;

  /// A new object tree built from `tmpl` under `parent` (or as a root): the template's
  /// placement is local to the parent. Components get Awake once the whole tree is built,
  /// then OnEnable where active. Throws TemplateError on a bad component description.
  GameObject& Instantiate(Scene& scene, const ObjectTemplate& tmpl, GameObject* parent = nullptr);
  /// Load and build in one call; TemplateError when there is no such template.
  GameObject& Instantiate(Scene& scene, const std::string& path, GameObject* parent = nullptr);

  /// Builds from a JSON value directly (tests, tools).
  GameObject& InstantiateJson(Scene& scene, const nlohmann::json& json, const std::string& name,
                              const std::string& file, GameObject* parent = nullptr);

 private:
  /// Throws when `path` could leave the root folder.
  std::filesystem::path Resolve(const std::string& path) const;
  void Build(GameObject& object, const JsonReader& json) const;

  std::filesystem::path root_;
  const ComponentRegistry* registry_;
  std::map<std::string, TemplatePtr> cache_;
};

}  // namespace bw::engine
