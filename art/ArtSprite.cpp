/*
 * Turns the chosen figure, weapon look and frame into the parts of the object's sprite renderer.
 * Setters store their value and hand over to Apply, which builds the parts, or marks them stale
 * while the scene is not drawn. LateUpdate polls the followed animator and then catches up on
 * stale parts. Setters may run before the component is attached: the state is kept and Awake
 * applies it.
 */
#include "art/ArtSprite.h"

#include "art/ArtLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"

namespace bw {

// The cached animator and its epoch are left out on purpose. The copy's epoch starts at its
// all-ones default, so its first lookup searches its own parents. A new member has to be added to
// this list by hand.
ArtSprite::ArtSprite(const ArtSprite& other)
    : ClonableComponent(other),
      followAnimator(other.followAnimator),
      art_(other.art_),
      figure_(other.figure_),
      shown_(other.shown_),
      look_(other.look_),
      frame_(other.frame_),
      showWeapons_(other.showWeapons_),
      lastAnimatorFrame_(other.lastAnimatorFrame_),
      stale_(other.stale_) {}

const engine::Animator* ArtSprite::FollowedAnimator() {
  const uint64_t epoch = GetScene().StructureEpoch();
  if (epoch != animatorEpoch_) {
    animatorEpoch_ = epoch;
    animator_ = Object().GetComponentInParent<engine::Animator>();
  }
  return animator_.Get();
}

void ArtSprite::SetFigure(std::string art, std::shared_ptr<const ArtFigure> figure) {
  art_ = std::move(art);
  figure_ = std::move(figure);
  shown_ = look_.Empty() ? figure_ : ApplyWeaponLook(figure_, look_, ArtLibrary::Global());
  frame_ = 0;
  // Forgetting the last animator frame makes the next LateUpdate take the animator's frame again;
  // otherwise the new figure would stay on frame 0 until the track changed.
  lastAnimatorFrame_ = -1;
  if (ComponentAttached()) {
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    if (sprite == nullptr) sprite = &Object().AddComponent<engine::SpriteRenderer>();
    if (figure_) sprite->sortingOrder = figure_->sortingOrder;
    Apply();
  }
}

void ArtSprite::SetWeaponLook(ArtWeaponLook look) {
  if (look == look_) return;
  look_ = std::move(look);
  shown_ = look_.Empty() ? figure_ : ApplyWeaponLook(figure_, look_, ArtLibrary::Global());
  Apply();
}

void ArtSprite::SetFrame(int index) {
  if (index == frame_) return;
  frame_ = index;
  Apply();
}

void ArtSprite::SetShowWeapons(bool show) {
  if (show == showWeapons_) return;
  showWeapons_ = show;
  Apply();
}

void ArtSprite::Awake() {
  if (GetComponent<engine::SpriteRenderer>() == nullptr)
    Object().AddComponent<engine::SpriteRenderer>();
  Apply();
}

void ArtSprite::LateUpdate(float) {
  if (followAnimator) {
    if (const engine::Animator* animator = FollowedAnimator()) {
      const int f = animator->CurrentSpriteFrame();
      // Compares with the animator's last frame, not with frame_. If the track stands on 2 and
      // code sets 5, 5 stays until the track moves on.
      if (f >= 0 && f != lastAnimatorFrame_) {
        lastAnimatorFrame_ = f;
        SetFrame(f);
      }
    }
  }
  if (stale_ && GetScene().Drawn()) Apply();
}

void ArtSprite::Apply() {
  if (!ComponentAttached() || !shown_) return;
  // Nobody looks at the parts of an undrawn scene: build them when it is drawn again.
  stale_ = !GetScene().Drawn();
  if (stale_) return;
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
    sprite->parts = shown_->BuildFrame(frame_, showWeapons_);
  }
}

void RegisterArtComponents(engine::ComponentRegistry& registry) {
  registry.Register<ArtSprite>(
      "ArtSprite", [](engine::GameObject& o, const engine::JsonReader& j) -> ArtSprite& {
        const std::string art = j.RequireString("art");
        std::shared_ptr<const ArtFigure> figure;
        try {
          figure = ArtLibrary::Global().Get(art);
        } catch (const ArtError& e) {
          j.FailAt("art", std::string("art entry \"") + art + "\": " + e.what());
        }
        auto* sprite = o.GetComponent<engine::SpriteRenderer>();
        if (sprite == nullptr) sprite = &o.AddComponent<engine::SpriteRenderer>();
        auto& a = o.AddComponent<ArtSprite>();
        // SetFigure resets the frame and writes the figure's own sorting order, so the values from
        // the JSON must be set after it.
        a.SetFigure(art, figure);
        sprite->sortingOrder = j.Int("sortingOrder", figure->sortingOrder);
        a.SetShowWeapons(j.Bool("showWeapons", true));
        a.followAnimator = j.Bool("followAnimator", true);
        a.SetFrame(j.Int("frame", 0));
        return a;
      });
}

}  // namespace bw
