/*
 * Resolves a view's field names to scene objects through the layout's bindings. Each lookup
 * records its field in used, and Finish compares that record with the bindings, so it must run
 * after the view has asked for all its fields.
 */
#include "ui/LayoutBinder.h"

#include "ui/UiJson.h"

namespace bw {

LayoutBinder::LayoutBinder(engine::GameObject& root, const ViewBindings* bindings, std::string file)
    : root(&root), bindings(bindings), file(std::move(file)) {}

std::string LayoutBinder::PathOf(const std::string& field) const {
  if (bindings == nullptr) return "";
  auto it = bindings->fields.find(field);
  return it == bindings->fields.end() ? "" : it->second;
}

void LayoutBinder::Fail(const std::string& field, const std::string& message) const {
  std::string where = bindings != nullptr ? bindings->jsonPath : "/";
  // The field joins the JSON path only if it is bound; otherwise the message points at the
  // bindings as a whole.
  if (!field.empty() && bindings != nullptr && bindings->fields.count(field) != 0) {
    where = uijson::Child(where, field);
  }
  throw engine::TemplateError(file + ": " + (where.empty() ? "/" : where) + ": " + message);
}

engine::GameObject* LayoutBinder::Find(const std::string& field, bool required) {
  if (bindings == nullptr || bindings->fields.count(field) == 0) {
    if (required) Fail("", "the view's field \"" + field + "\" is not bound");
    return nullptr;
  }
  used.insert(field);
  const std::string& path = bindings->fields.at(field);
  // An empty path binds the layout's root itself.
  engine::GameObject* o = path.empty() ? root : root->Find(path);
  if (o == nullptr) Fail(field, "no object \"" + path + "\" below the layout's root");
  return o;
}

void LayoutBinder::Finish() const {
  if (bindings == nullptr) return;
  for (const auto& [field, path] : bindings->fields) {
    // Stops at the first unused field, in the container's order.
    if (used.count(field) == 0) Fail(field, "the view has no field \"" + field + "\"");
  }
}

}  // namespace bw
