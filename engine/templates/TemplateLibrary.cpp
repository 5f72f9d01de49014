/*
 * Turns JSON files under a root folder into cached templates, and templates into object trees. A
 * path is checked, mapped to a file, parsed and built once on trial before it enters the cache.
 * Instantiation runs the same recursive Build in the target scene between BeginConstruction and
 * FinishConstruction, and aborts the tree when anything throws.
 */
#include "engine/templates/TemplateLibrary.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/AssetRoot.h"
#include "engine/scene/Scene.h"

namespace bw::engine {
namespace fs = std::filesystem;
namespace {

bool IsNumber(const std::string& s) {
  // Fewer than ten digits keeps the value at or below 999999999, which std::stol can return even
  // where long has 32 bits. Longer digit strings are ordered as text.
  return !s.empty() && s.size() < 10 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// Numbers first in numeric order ("2" before "10"), then other names in text order.
bool NaturalLess(const std::string& a, const std::string& b) {
  const bool na = IsNumber(a), nb = IsNumber(b);
  if (na != nb) return na;
  // Equal values such as "01" and "1" fall back to text order, so two different names never
  // compare as equivalent.
  if (na) return std::stol(a) != std::stol(b) ? std::stol(a) < std::stol(b) : a < b;
  return a < b;
}

const std::set<std::string>& ObjectKeys() {
  // Build rejects keys outside this set, so a new object field must be added here as well as read
  // there.
  static const std::set<std::string> keys = {"name",     "active",   "layer", "tag",
                                             "position", "rotation", "scale", "components",
                                             "children", "comment"};
  return keys;
}

}  // namespace

fs::path TemplateLibrary::DefaultRoot() { return AssetPath("templates"); }

TemplateLibrary::TemplateLibrary(fs::path root, const ComponentRegistry& registry)
    : root_(std::move(root)), registry_(&registry) {}

void TemplateLibrary::SetRoot(fs::path root) {
  root_ = std::move(root);
  // Entries are keyed by relative path, so they would otherwise keep answering with files of the
  // old root. Templates already handed out stay alive through their shared pointers.
  cache_.clear();
}

fs::path TemplateLibrary::Resolve(const std::string& path) const {
  // Template paths come from data files: keep them inside the root folder.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find('\0') != std::string::npos) {
    throw TemplateError("template path \"" + path + "\" is not a relative path");
  }
  std::stringstream parts(path);
  std::string part;
  // This catches empty parts at the front or in the middle, as in "a//b".
  while (std::getline(parts, part, '/')) {
    if (part.empty() || part == "." || part == "..") {
      throw TemplateError("template path \"" + path + "\" has an empty, '.' or '..' part");
    }
  }
  // std::getline yields no empty last part for "Maps/", so the loop above sees just "Maps" and the
  // trailing slash needs its own test.
  if (path.back() == '/') throw TemplateError("template path \"" + path + "\" ends with '/'");
  return root_ / path;
}

TemplatePtr TemplateLibrary::LoadTemplate(const std::string& path) {
  // A path gets into the cache after passing Resolve, so a hit needs no second check.
  if (auto it = cache_.find(path); it != cache_.end()) return it->second;
  // The extension is appended as text because replace_extension would turn a name like "a.b" into
  // "a.json".
  const fs::path file = fs::path(Resolve(path).string() + ".json");
  std::error_code ec;
  // With the error_code overload a failed file query counts as no template instead of throwing.
  // The null result is not cached, so a file added later is found.
  if (!fs::is_regular_file(file, ec)) return nullptr;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw TemplateError(file.string() + ": cannot be read");
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& ex) {
    throw TemplateError(file.string() + ": not valid JSON: " + ex.what());
  }
  // A bare array or number is valid JSON too, so the top-level type needs its own test.
  if (!json.is_object()) throw TemplateError(file.string() + ": /: a template must be an object");
  auto tmpl = std::make_shared<const ObjectTemplate>(path, file.string(), std::move(json));
  {
    // Build it once in a scratch scene so that every error shows at load time. Components of
    // an unfinished tree get no hooks, so the trial has no side effects.
    Scene scratch("template check");
    GameObject& root = scratch.BeginConstruction(tmpl->Name(), nullptr);
    try {
      Build(root, JsonReader(tmpl->Json(), tmpl->File()));
    } catch (...) {
      scratch.AbortConstruction(root);
      throw;
    }
    // The trial tree is discarded on success as well; it is never finished.
    scratch.AbortConstruction(root);
  }
  // Stored after the trial build has passed, so a broken template throws again on each load.
  cache_[path] = tmpl;
  return tmpl;
}

std::vector<TemplatePtr> TemplateLibrary::LoadAllTemplates(const std::string& folder) {
  const fs::path dir = Resolve(folder);
  std::vector<std::string> names;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return {};
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      names.push_back(entry.path().stem().string());
    }
  }
  std::sort(names.begin(), names.end(), NaturalLess);
  std::vector<TemplatePtr> out;
  for (const auto& name : names) {
    // One invalid template makes the whole listing throw. A file that disappears after the
    // directory scan gives null and is skipped.
    if (TemplatePtr t = LoadTemplate(folder + "/" + name)) out.push_back(std::move(t));
  }
  return out;
}

void TemplateLibrary::Build(GameObject& object, const JsonReader& json) const {
  if (!json.Value().is_object()) json.Fail("an object entry must be a JSON object");
  for (const auto& [key, value] : json.Value().items()) {
    // A misspelled field would otherwise silently leave its default in place.
    if (ObjectKeys().count(key) == 0) json.FailAt(key, "unknown field \"" + key + "\"");
  }
  object.SetActive(json.Bool("active", true));
  const int layer = json.Int("layer", 0);
  if (layer < 0 || layer > 15) json.FailAt("layer", "a layer is 0..15");
  object.SetLayer(layer);
  object.SetTag(json.String("tag", ""));
  Transform& t = object.GetTransform();
  // The defaults also supply z for two-element values: 0 for position, 1 for scale.
  t.SetLocalPosition(json.Vector3("position", {0, 0, 0}));
  t.SetLocalRotation(json.Float("rotation", 0.0f));
  t.SetLocalScale(json.Vector3("scale", {1, 1, 1}));
  if (json.Has("components")) {
    JsonReader list = json.At("components");
    if (!list.IsArray()) list.Fail("expected an array of components");
    // Components are created in array order, before the children described in the same entry
    // exist.
    for (size_t i = 0; i < list.Size(); ++i) registry_->Create(object, list.At(i));
  }
  if (json.Has("children")) {
    JsonReader list = json.At("children");
    if (!list.IsArray()) list.Fail("expected an array of objects");
    for (size_t i = 0; i < list.Size(); ++i) {
      JsonReader child = list.At(i);
      // Checked before the name is read, since RequireString on a non-object would report a
      // missing "name" instead of the wrong type.
      if (!child.Value().is_object()) child.Fail("an object entry must be a JSON object");
      // A child needs its own "name", whereas the root is named by the caller and a "name" field
      // there is accepted but not used.
      GameObject& c = object.GetScene().CreateObject(child.RequireString("name"), &object);
      Build(c, child);
    }
  }
}

GameObject& TemplateLibrary::InstantiateJson(Scene& scene, const nlohmann::json& json,
                                             const std::string& name, const std::string& file,
                                             GameObject* parent) {
  GameObject& root = scene.BeginConstruction(name, parent);
  try {
    Build(root, JsonReader(json, file));
  } catch (...) {
    // Removes the partly built tree from the caller's scene before the error travels on.
    scene.AbortConstruction(root);
    throw;
  }
  scene.FinishConstruction(root);
  return root;
}

GameObject& TemplateLibrary::Instantiate(Scene& scene, const ObjectTemplate& tmpl,
                                         GameObject* parent) {
  return InstantiateJson(scene, tmpl.Json(), tmpl.Name(), tmpl.File(), parent);
}

GameObject& TemplateLibrary::Instantiate(Scene& scene, const std::string& path,
                                         GameObject* parent) {
  // This pointer keeps the JSON alive while the build reads from it. A null result, which
  // LoadTemplate uses for a missing file, becomes an error here.
  TemplatePtr tmpl = LoadTemplate(path);
  if (!tmpl) throw TemplateError("no template \"" + path + "\" under " + root_.string());
  return Instantiate(scene, *tmpl, parent);
}

}  // namespace bw::engine
