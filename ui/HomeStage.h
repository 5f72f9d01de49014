#pragma once
// The home scene behind the home screen's panels: a garden at dusk, the hero with the
// equipped form, staff and sword, the fellows and animals, and the servant. It lives in the
// world (drawn by the camera) and is shown and hidden with the home screen.
#include <cstdint>
#include <string>
#include <vector>

#include "art/ArtWeaponLook.h"
#include "core/Enums.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "ui/UiWidgets.h"

namespace bw {

/// The world objects of the home scene. The garden, the hero and the companions are the art's
/// (the garden's map layers and cottage, the battle's form model, the entries "Fellow/n" and
/// "Animal/n"); flat-shape stand-ins are drawn when the art cannot be read.
class HomeStage : public engine::Component {
 public:
  /// Where the hero's form model is placed.
  engine::Ref<engine::GameObject> homePlayerTrans;
  /// The form model now shown (replaced on every refresh).
  engine::Ref<engine::GameObject> homePlayerPolymorph;
  engine::Ref<engine::SpriteRenderer> staffSprite;
  engine::Ref<engine::SpriteRenderer> swordSprite;
  /// One object per fellow and per animal, in index order.
  std::vector<engine::Ref<engine::GameObject>> fellowObjs;
  std::vector<engine::Ref<engine::GameObject>> animalObjs;
  engine::Ref<engine::GameObject> servantRoot;
  engine::Ref<engine::GameObject> servantObj;
  /// The cottage behind the hero (its own object, so the layout can keep it clear).
  engine::Ref<engine::GameObject> houseObj;

  /// Where the cottage's base stands, in world units: right of the hero, left of the mode
  /// buttons, so its roof is never under them.
  static constexpr engine::Vec2 House_At{2.3f, -2.05f};

  /// Builds the backdrop, the hero's place and the weapon sprites under this object.
  void Build();
  /// Makes sure there are `fellows` fellow objects and `animals` animal objects (hidden until
  /// the home screen shows the owned ones).
  void EnsureCompanions(int fellows, int animals);
  /// Where fellow i and animal i (from 0) stand, in the stage's units: fellows left of the
  /// hero, animals right of it, each in two staggered rows on the garden's ground.
  static engine::Vec2 FellowPlace(int i);
  static engine::Vec2 AnimalPlace(int i);
  /// The companions' idle: two frames, this many changes a second.
  static constexpr float Idle_Frames_Per_Second = 2.2f;
  /// Replaces the form model by the art hero (named "Polymorph{idx}"); the drawn stand-in of
  /// form `idx` of `type` when the art cannot be read.
  void ShowPolymorph(int32_t idx, UpgradeType type);
  /// The form model is the art hero (its weapons follow the hidden flag of SetStaff/SetSword).
  bool ShowsArtHero() const;
  /// Replaces the servant model; 0 shows none.
  void ShowServant(int32_t servantIdx);
  /// The weapon sprites: icon and the rotation of its family.
  void SetStaff(Sprite icon, UpgradeType type, bool hidden);
  void SetSword(Sprite icon, UpgradeType type, bool hidden);
  /// The art hero holds the art of the equipped staff and sword (kept across form changes).
  void SetWeaponLook(UpgradeType staffType, int32_t staffIdx, UpgradeType swordType,
                     int32_t swordIdx);

  /// Rotations of the weapon sprites, in degrees about the view axis.
  static float StaffRotation(UpgradeType type) {
    return type == UpgradeType::Staff ? 38.861f : -46.861f;
  }
  static float SwordRotation(UpgradeType type) {
    return type == UpgradeType::Sword ? -135.0f : -225.0f;
  }

 protected:
  void Update(float dt) override;

 private:
  engine::GameObject& Child(const char* name, engine::GameObject& parent, engine::Vec2 at);
  engine::GameObject& MakeCompanion(const std::string& name, const std::string& art,
                                    engine::Vec2 at, int sortingOrder, bool animal);
  void BuildBackdrop();
  /// The garden's art (its map layers and the cottage); false when the art cannot be read.
  bool BuildArtBackdrop();
  void BuildStandInBackdrop();
  void ShowStandInPolymorph(int32_t idx, UpgradeType type);
  void ApplyWeapons();
  float time_ = 0.0f;
  bool weaponsHidden_ = false;
  ArtWeaponLook weaponLook_;
};

}  // namespace bw
