#pragma once
// Builds screens from layout files (assets/ui/<Name>.json): the widget tree, its placement
// on the 1280x720 reference, colours and label keys are data; the view's code only binds
// its fields to the built widgets by name and holds the behaviour.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"
#include "ui/LayoutBinder.h"

namespace bw {

/// The layout store of the game, one per scene set-up.
class LayoutLoader {
 public:
  /// The packaged layouts folder of the source tree.
  static std::filesystem::path DefaultRoot();

  explicit LayoutLoader(std::filesystem::path root = DefaultRoot());
  LayoutLoader(const LayoutLoader&) = delete;
  LayoutLoader& operator=(const LayoutLoader&) = delete;

  /// Builds the layout's object tree under `parent` (or as a root). Throws
  /// engine::TemplateError naming the file and JSON path of the first mistake.
  engine::GameObject& Build(engine::Scene& scene, const std::string& name,
                            engine::GameObject* parent = nullptr);

  /// Builds the layout and attaches the view T to its root, binding the view's fields (and
  /// startActive) before the view's creation hook runs. On an error nothing is left in the
  /// scene and engine::TemplateError is thrown.
  template <class T>
  T& BuildView(engine::Scene& scene, const std::string& name,
               engine::GameObject* parent = nullptr) {
    engine::GameObject& root = Build(scene, name, parent);
    try {
      auto view = std::make_unique<T>();
      const ViewBindings* bindings = root.GetComponent<ViewBindings>();
      if (bindings != nullptr) view->startActive = bindings->startActive;
      LayoutBinder binder(root, bindings, FileOf(name));
      view->BindLayout(binder);
      binder.Finish();
      T& ref = *view;
      root.AttachComponent(std::move(view));
      return ref;
    } catch (...) {
      scene.Destroy(root);
      throw;
    }
  }

  engine::TemplateLibrary& Library() { return library; }

 private:
  std::string FileOf(const std::string& name) const;
  engine::ComponentRegistry registry;
  engine::TemplateLibrary library;
};

}  // namespace bw
