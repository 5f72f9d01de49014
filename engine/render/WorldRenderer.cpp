/*
 * Gathers the active cameras and sprites each frame, sorts both, and draws for each camera the
 * sprites its culling mask lets through. A first pass over them finds each sprite's picture and
 * how long it has been unchanged; a second sends runs of two or more still sprites to DrawGroup
 * and the rest to DrawOne. `visible`, `pictures` and `still` are refilled per camera and share one
 * index, which both methods rely on.
 */
#include "engine/render/WorldRenderer.h"

#include <algorithm>

#include "engine/draw/PictureKey.h"
#include "engine/platform/IRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

namespace bw::engine {

int WorldRenderer::Draw(Scene& scene, IRenderer& renderer, TextureCache& textures) {
  std::vector<Camera*> cameras;
  for (Camera* c : allCameras.Of(scene)) {
    if (c->IsActiveAndEnabled()) cameras.push_back(c);
  }
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) return -1;
  ++frame;
  renderer.Clear(cameras.front()->background);
  sprites.clear();
  for (SpriteRenderer* s : allSprites.Of(scene)) {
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
    visible.clear();
    for (SpriteRenderer* s : sprites) {
      int layer = s->Object().Layer();
      if ((cam->cullingMask & (1u << unsigned(layer))) == 0) continue;
      visible.push_back(s);
    }
    pictures.assign(visible.size(), std::nullopt);
    // Sprites without a picture keep false here and so stay out of groups, whose pictures
    // DrawGroup reads without a test.
    still.assign(visible.size(), false);
    for (size_t i = 0; i < visible.size(); ++i) {
      pictures[i] = visible[i]->PictureOf(ctx);
      if (!pictures[i]) continue;
      // The camera is part of the id because the same sprite has a different anchor, and so its
      // own count, under each camera.
      const uint64_t id = PictureKey(uint64_t(reinterpret_cast<uintptr_t>(visible[i])))
                              .Add(uint64_t(reinterpret_cast<uintptr_t>(cam)))
                              .Value();
      Still& s = stillness[id];
      const bool same = s.seen + 1 == frame && s.key == pictures[i]->key &&
                        s.anchor.x == pictures[i]->anchor.x && s.anchor.y == pictures[i]->anchor.y;
      s = {pictures[i]->key, pictures[i]->anchor, same ? s.frames + 1 : 0, frame};
      // The first sighting counts 0, so this turns true on the 61st frame in a row with the same
      // key and anchor. One frame out of view starts the count again.
      still[i] = s.frames >= Still_Frames;
    }
    for (size_t i = 0; i < visible.size();) {
      // With still = 0 1 1 1 0, sprite 0 is drawn alone, 1 to 3 as a group, and 4 alone. When
      // sprite i is not still, `end` equals i, and the max with i + 1 below keeps the loop moving.
      size_t end = i;
      while (end < visible.size() && still[end]) ++end;
      if (end - i >= 2 && DrawGroup(ctx, i, end)) {
        drawn += int(end - i);
        i = end;
        continue;
      }
      for (size_t k = i; k < std::max(end, i + 1); ++k) {
        DrawOne(ctx, k);
        ++drawn;
      }
      i = std::max(end, i + 1);
    }
  }
  if (frame % Still_Frames == 0) {  // forget sprites that are gone
    // At frame 120 an entry last seen at 119 stays and one from 118 goes.
    std::erase_if(stillness, [&](const auto& entry) { return entry.second.seen + 1 < frame; });
  }
  return drawn;
}

void WorldRenderer::DrawOne(const SpriteDrawContext& ctx, size_t index) {
  const SpriteRenderer& s = *visible[index];
  if (!pictures[index]) {
    s.Draw(ctx);
    return;
  }
  // A sprite that stands still keeps its place between pixels; a moving one is drawn on the
  // nearest pixel, so that one picture serves wherever it goes.
  const SpritePicture& p = *pictures[index];
  const bool snap = !still[index];
  if (ctx.renderer.DrawPicture(p.key, p.anchor, snap)) return;
  const bool making = ctx.renderer.BeginPicture(p.key, p.anchor, snap);
  s.DrawShapes(ctx);
  if (making) ctx.renderer.EndPicture();
}

bool WorldRenderer::DrawGroup(const SpriteDrawContext& ctx, size_t from, size_t to) {
  const Vec2 anchor = pictures[from]->anchor;
  PictureKey key(0x67726F7570u);
  // Offsets from the first anchor belong to the key, since the same pictures arranged differently
  // look different.
  for (size_t k = from; k < to; ++k) key.Add(pictures[k]->key).Add(pictures[k]->anchor - anchor);
  if (ctx.renderer.DrawPicture(key.Value(), anchor, false)) return true;
  // Nothing has been drawn yet at this point, so Draw can fall back to drawing the sprites singly.
  if (!ctx.renderer.BeginPicture(key.Value(), anchor, false)) return false;
  for (size_t k = from; k < to; ++k) visible[k]->DrawShapes(ctx);
  ctx.renderer.EndPicture();
  return true;
}

}  // namespace bw::engine
