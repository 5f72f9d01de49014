#pragma once
// What the game data needs from the packaged resources: object templates by path.
#include <string>
#include <vector>

namespace bw {

/// A packaged object template (a map, an enemy, a boss, a form, a servant) that the scene can
/// instantiate. The resource system owns it; the game only keeps references.
class ObjectTemplate {
 public:
  virtual ~ObjectTemplate() = default;
  /// The template's name; numbered templates are named by their number in decimal ("3").
  virtual const std::string& Name() const = 0;
};

/// Loads templates from the packaged resources. Paths use '/' and are relative to the
/// resource root ("Maps/Forest/3").
class ITemplateLoader {
 public:
  virtual ~ITemplateLoader() = default;
  /// The template at `path`; null when nothing is there or the object is not a template.
  virtual const ObjectTemplate* Load(const std::string& path) = 0;
  /// Every template directly under the folder `path`, in the resource system's order.
  virtual std::vector<const ObjectTemplate*> LoadAll(const std::string& path) = 0;
};

}  // namespace bw
