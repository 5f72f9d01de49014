#include "engine/render/WorldRenderer.h"

#include <algorithm>

#include "engine/platform/IRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

namespace bw::engine {

int WorldRenderer::Draw(Scene& scene, IRenderer& renderer, TextureCache& textures) {
  std::vector<Camera*> cameras;
  for (Camera* c : scene.FindComponents<Camera>()) {
    if (c->IsActiveAndEnabled()) cameras.push_back(c);
  }
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) return -1;
  renderer.Clear(cameras.front()->background);
  sprites.clear();
  for (SpriteRenderer* s : scene.FindComponents<SpriteRenderer>()) {
    if (s->IsActiveAndEnabled()) sprites.push_back(s);
  }
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) {
                     if (a->sortingOrder != b->sortingOrder)
                       return a->sortingOrder < b->sortingOrder;
                     return a->Object().Order() < b->Object().Order();
                   });
  int drawn = 0;
  for (Camera* cam : cameras) {
    SpriteDrawContext ctx{renderer, textures, *cam};
    for (SpriteRenderer* s : sprites) {
      int layer = s->Object().Layer();
      if ((cam->cullingMask & (1u << unsigned(layer))) == 0) continue;
      s->Draw(ctx);
      ++drawn;
    }
  }
  return drawn;
}

}  // namespace bw::engine
