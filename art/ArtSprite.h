#pragma once
// The component that draws an art figure: it fills the SpriteRenderer on its object with the
// parts of the figure's current frame, following the sprite frame index of the Animator on
// the same object or the nearest parent (or a frame set by code).
#include <memory>
#include <string>

#include "art/ArtFigure.h"
#include "art/ArtWeaponLook.h"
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
  /// The figure as drawn: Figure() holding the items of the weapon look.
  const std::shared_ptr<const ArtFigure>& ShownFigure() const { return shown_; }
  /// Uses `figure` (shown from frame 0) with the current weapon look. Adds a SpriteRenderer
  /// when the object has none.
  void SetFigure(std::string art, std::shared_ptr<const ArtFigure> figure);
  /// Draws the items of `look` (art entries of ArtLibrary::Global()) instead of the figure's
  /// own staff and sword, on the figure's weapon mounts; kept when the figure changes.
  void SetWeaponLook(ArtWeaponLook look);
  /// The look of an equipped staff and sword by family and number.
  void SetWeaponLook(UpgradeType staffType, int staffIdx, UpgradeType swordType, int swordIdx) {
    SetWeaponLook(ArtWeaponLook::Of(staffType, staffIdx, swordType, swordIdx));
  }
  const ArtWeaponLook& WeaponLook() const { return look_; }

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
  std::shared_ptr<const ArtFigure> shown_;  // figure_ with the weapon look
  ArtWeaponLook look_;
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
