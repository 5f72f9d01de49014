/*
 * Builds object trees from named layout files through a template library, whose component registry
 * holds the engine's kinds and the game's own.
 */
#include "ui/LayoutLoader.h"

#include "engine/AssetRoot.h"
#include "ui/UiComponentKinds.h"

namespace bw {

std::filesystem::path LayoutLoader::DefaultRoot() { return engine::AssetPath("ui"); }

namespace {

engine::ComponentRegistry MakeRegistry() {
  engine::ComponentRegistry r;
  r.RegisterEngineKinds();
  RegisterUiKinds(r);
  return r;
}

}  // namespace

LayoutLoader::LayoutLoader(std::filesystem::path root)
    : registry(MakeRegistry()), library(std::move(root), registry) {}

engine::GameObject& LayoutLoader::Build(engine::Scene& scene, const std::string& name,
                                        engine::GameObject* parent) {
  return library.Instantiate(scene, name, parent);
}

std::string LayoutLoader::FileOf(const std::string& name) const {
  return (library.Root() / (name + ".json")).string();
}

}  // namespace bw
