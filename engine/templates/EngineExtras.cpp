/*
 * Adds factories for two component types to a registry. Each factory attaches its component to the
 * object first and fills it from JSON afterwards, so a throw leaves a half-configured component
 * behind for whoever builds the object to discard.
 */
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"

namespace bw::engine {

void RegisterEngineExtras(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator", [](GameObject& o, const JsonReader& j) -> Animator& {
    auto& animator = o.AddComponent<Animator>();
    if (j.Has("clips")) {
      JsonReader list = j.At("clips");
      if (!list.IsArray()) list.Fail("expected an array of clips");
      for (size_t i = 0; i < list.Size(); ++i) {
        animator.AddClip(
            std::make_shared<const AnimationClip>(AnimationClip::FromJson(list.At(i))));
      }
    }
    const std::string def = j.String("defaultClip", "");
    // Clips have to be added before this lookup. An empty or absent name skips it, so an animator
    // without clips is accepted.
    if (!def.empty() && animator.FindClip(def) == nullptr) {
      j.FailAt("defaultClip", "no clip named \"" + def + "\"");
    }
    animator.SetDefaultClip(def);
    return animator;
  });
  registry.Register<Camera>("Camera", [](GameObject& o, const JsonReader& j) -> Camera& {
    auto& camera = o.AddComponent<Camera>();
    camera.orthographicSize = j.Float("orthographicSize", camera.orthographicSize);
    return camera;
  });
}

}  // namespace bw::engine
