#pragma once
// The component that draws an art figure: it fills the SpriteRenderer on its object with the
// parts of the figure's current frame, following the sprite frame index of the Animator on
// the same object or the nearest parent (or a frame set by code).
#include <memory>
#include <string>

#include "art/ArtFigure.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace bw {

namespace engine {
class Animator;
class ComponentRegistry;
}  // namespace engine

/// Shows one art entry ("Enemy/Forest/1") on its object's sprite renderer.
class ArtSprite : public engine::ClonableComponent<ArtSprite> {
 public:
  ArtSprite() = default;
  /// Copies the figure and settings; the copy finds its own animator.
  ArtSprite(const ArtSprite& other);

  /// The entry key the figure came from.
  const std::string& Art() const { return art_; }
  const std::shared_ptr<const ArtFigure>& Figure() const { return figure_; }
  /// Uses `figure` (shown from frame 0). Adds a SpriteRenderer when the object has none.
  void SetFigure(std::string art, std::shared_ptr<const ArtFigure> figure);

  /// Shows frame `index` now (the animator's frame track replaces it on its next change).
  void SetFrame(int index);
  int Frame() const { return frame_; }
  /// The hero's staff and sword (parts marked as weapons); on by default.
  void SetShowWeapons(bool show);
  bool ShowWeapons() const { return showWeapons_; }
  /// When off, the frame only changes through SetFrame.
  bool followAnimator = true;

 protected:
  void Awake() override;
  void LateUpdate(float dt) override;

 private:
  void Apply();
  /// The animator it follows, looked up again only when the scene's tree changed.
  const engine::Animator* FollowedAnimator();

  std::string art_;
  std::shared_ptr<const ArtFigure> figure_;
  int frame_ = 0;
  bool showWeapons_ = true;
  int lastAnimatorFrame_ = -1;
  bool stale_ = false;  // the sprite's parts wait for the scene to be drawn
  engine::Ref<engine::Animator> animator_;
  uint64_t animatorEpoch_ = ~uint64_t{0};
};

/// Registers "ArtSprite" ({"art": key, "frame": 0, "showWeapons": true, "sortingOrder": n})
/// with the given registry; its figures come from ArtLibrary::Global().
void RegisterArtComponents(engine::ComponentRegistry& registry);

}  // namespace bw
