#include "ui/HomeStage.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "art/ArtLibrary.h"
#include "art/ArtSprite.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/templates/TemplateLibrary.h"

namespace bw {

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::SpriteShape;
using engine::Vec2;

namespace {

// The hero's form model of the battle, drawn here too.
constexpr const char* Hero_Template = "Polymorphs/1";
// The garden is seen closer than the battle field: the hero is drawn larger here.
constexpr float Art_Hero_Scale = 1.5f;
// The ground line of the garden, in world units (the camera shows -3.6 to 3.6).
constexpr float Ground_Y = -2.05f;
// The garden's backdrop: the layers of its art map, whose ground line y = -2 is laid on the
// garden's, and the cottage.
constexpr const char* Garden_Map = "Map/Garden/1/";
constexpr const char* Garden_Layers[] = {"Sky", "Far", "Ground", "Props", "Front"};
constexpr const char* House_Art = "Home/House";
constexpr float Map_Ground_Y = -2.0f;
constexpr Color Outline = Color::Rgb8(0x14, 0x10, 0x1c);

/// The packaged model of a form: "Polymorphs/{idx}" or "PortalPolymorphs/{idx}".
std::string FormTemplate(int32_t idx, UpgradeType type) {
  const char* folder = type == UpgradeType::PortalPolymorph ? "PortalPolymorphs/" : "Polymorphs/";
  return folder + std::to_string(idx);
}

/// Robe colours of the forms: the plain forms cycle through these, portal forms are violet.
Color RobeColor(int32_t idx, UpgradeType type) {
  static constexpr Color robes[] = {Color::Rgb8(0x3a, 0x5b, 0xc7), Color::Rgb8(0x2f, 0x8f, 0x6a),
                                    Color::Rgb8(0xb0, 0x46, 0x3c), Color::Rgb8(0x8a, 0x5a, 0xc2),
                                    Color::Rgb8(0xc8, 0x8a, 0x2e), Color::Rgb8(0x3b, 0x9c, 0xb8)};
  if (type == UpgradeType::PortalPolymorph) return Color::Rgb8(0x6d, 0x3c, 0xb8);
  const int n = static_cast<int>(std::size(robes));
  return robes[((idx - 1) % n + n) % n];
}

void Outlined(engine::SpritePart& part, float width = 2.5f) {
  part.outlineColor = Outline;
  part.outlineWidth = width;
}

/// The packaged object templates with the engine's and the art's component kinds.
engine::TemplateLibrary& ArtTemplates() {
  static const engine::ComponentRegistry registry = [] {
    engine::ComponentRegistry r;
    r.RegisterEngineKinds();
    RegisterArtComponents(r);
    return r;
  }();
  static engine::TemplateLibrary library(engine::TemplateLibrary::DefaultRoot(), registry);
  return library;
}

/// A packaged art model (the wizard, a servant) under `parent`, or nullptr when it cannot be read.
GameObject* MakeArtModel(engine::Scene& scene, const std::string& path, GameObject& parent) {
  try {
    engine::TemplatePtr tmpl = ArtTemplates().LoadTemplate(path);
    return tmpl ? &ArtTemplates().Instantiate(scene, *tmpl, &parent) : nullptr;
  } catch (const std::exception&) {
    return nullptr;  // a broken template leaves the drawn stand-in
  }
}

}  // namespace

GameObject& HomeStage::Child(const char* name, GameObject& parent, Vec2 at) {
  GameObject& o = GetScene().CreateObject(name, &parent);
  o.GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
  return o;
}

void HomeStage::Build() {
  BuildBackdrop();
  GameObject& hero = Child("HomePlayer", Object(), {0.0f, Ground_Y});
  homePlayerTrans = &hero;
  // The equipped weapons' icons; the art hero holds its own staff and sword, so these are
  // drawn only beside the stand-in figure.
  GameObject& staff = Child("Staff", hero, {0.95f, 0.75f});
  staffSprite = &staff.AddComponent<SpriteRenderer>();
  staffSprite->size = {0.8f, 0.8f};
  staffSprite->sortingOrder = 12;
  GameObject& sword = Child("Sword", hero, {-0.95f, 0.75f});
  swordSprite = &sword.AddComponent<SpriteRenderer>();
  swordSprite->size = {0.8f, 0.8f};
  swordSprite->sortingOrder = 12;
  servantRoot = &Child("ServantRoot", Object(), {1.75f, Ground_Y + 1.35f});
}

void HomeStage::BuildBackdrop() {
  if (!BuildArtBackdrop()) BuildStandInBackdrop();
}

bool HomeStage::BuildArtBackdrop() {
  std::vector<std::pair<std::string, std::shared_ptr<const ArtFigure>>> layers;
  std::shared_ptr<const ArtFigure> house;
  try {
    ArtLibrary& art = ArtLibrary::Global();
    for (const char* layer : Garden_Layers) {
      const std::string key = Garden_Map + std::string(layer);
      layers.emplace_back(key, art.Get(key));
    }
    house = art.Get(House_Art);
  } catch (const std::exception&) {
    return false;  // unreadable art leaves the drawn stand-in
  }
  GameObject& back = Child("Backdrop", Object(), {0.0f, Ground_Y - Map_Ground_Y});
  for (size_t i = 0; i < layers.size(); ++i) {
    GameObject& layer = Child(Garden_Layers[i], back, {0.0f, 0.0f});
    layer.AddComponent<ArtSprite>().SetFigure(layers[i].first, layers[i].second);
  }
  GameObject& cottage = Child("House", Object(), House_At);
  cottage.AddComponent<ArtSprite>().SetFigure(House_Art, house);
  houseObj = &cottage;
  return true;
}

void HomeStage::BuildStandInBackdrop() {
  GameObject& back = Child("Backdrop", Object(), {0.0f, 0.0f});
  auto& s = back.AddComponent<SpriteRenderer>();
  s.sortingOrder = -10;
  // Dusk sky bands, a moon and far hills.
  s.AddPart(SpriteShape::Rect, {0.0f, 1.2f}, {13.0f, 5.0f}, Color::Rgb8(0x23, 0x2c, 0x4a));
  s.AddPart(SpriteShape::Rect, {0.0f, -0.6f}, {13.0f, 2.4f}, Color::Rgb8(0x3a, 0x3a, 0x5e));
  s.AddPart(SpriteShape::Circle, {-0.9f, 1.75f}, {0.7f, 0.7f}, Color::Rgb8(0xf3, 0xe6, 0xb5));
  s.AddPart(SpriteShape::Ellipse, {-4.2f, -1.7f}, {6.5f, 2.2f}, Color::Rgb8(0x2b, 0x3d, 0x45));
  s.AddPart(SpriteShape::Ellipse, {3.8f, -1.8f}, {7.5f, 1.9f}, Color::Rgb8(0x30, 0x45, 0x47));
  // The cottage behind the hero.
  const float hx = House_At.x;
  auto& wall = s.AddPart(SpriteShape::Rect, {hx, Ground_Y + 0.85f}, {2.2f, 1.7f},
                         Color::Rgb8(0x8a, 0x6a, 0x4c));
  Outlined(wall);
  engine::SpritePart roof;
  roof.shape = SpriteShape::Polygon;
  roof.offset = {hx, Ground_Y + 1.7f};
  roof.points = {{-1.35f, 0.0f}, {1.35f, 0.0f}, {0.0f, 1.1f}};
  roof.color = Color::Rgb8(0x9c, 0x3d, 0x36);
  Outlined(roof);
  s.parts.push_back(roof);
  auto& window = s.AddPart(SpriteShape::RoundedRect, {hx - 0.45f, Ground_Y + 1.0f}, {0.5f, 0.5f},
                           Color::Rgb8(0xf5, 0xc9, 0x6a));
  window.radius = 0.06f;
  Outlined(window, 2.0f);
  auto& door = s.AddPart(SpriteShape::RoundedRect, {hx + 0.45f, Ground_Y + 0.5f}, {0.55f, 1.0f},
                         Color::Rgb8(0x5a, 0x3b, 0x2a));
  door.radius = 0.08f;
  Outlined(door, 2.0f);
  // Trees on the left.
  for (float x : {-3.6f, -2.3f}) {
    auto& trunk = s.AddPart(SpriteShape::Rect, {x, Ground_Y + 0.45f}, {0.28f, 0.9f},
                            Color::Rgb8(0x5a, 0x3d, 0x2a));
    Outlined(trunk, 2.0f);
    auto& crown = s.AddPart(SpriteShape::Circle, {x, Ground_Y + 1.3f}, {1.3f, 1.3f},
                            Color::Rgb8(0x2f, 0x6b, 0x45));
    Outlined(crown);
  }
  // Ground, a path and a few flowers.
  s.AddPart(SpriteShape::Rect, {0.0f, Ground_Y - 0.9f}, {13.0f, 1.8f},
            Color::Rgb8(0x3d, 0x6b, 0x3e));
  s.AddPart(SpriteShape::Rect, {0.0f, Ground_Y - 0.04f}, {13.0f, 0.08f},
            Color::Rgb8(0x55, 0x8a, 0x4c));
  s.AddPart(SpriteShape::Ellipse, {0.0f, Ground_Y - 0.12f}, {2.6f, 0.4f},
            Color::Rgb8(0x8f, 0x7a, 0x55));
  for (float x : {-1.6f, -1.2f, 1.3f, 4.6f, -4.7f}) {
    s.AddPart(SpriteShape::Circle, {x, Ground_Y - 0.35f}, {0.14f, 0.14f},
              Color::Rgb8(0xf2, 0xc1, 0x4e));
  }
}

GameObject& HomeStage::MakeCompanion(const std::string& name, const std::string& art, Vec2 at,
                                     int sortingOrder, bool animal) {
  GameObject& c = Child(name.c_str(), Object(), at);
  std::shared_ptr<const ArtFigure> figure;
  try {
    ArtLibrary& library = ArtLibrary::Global();
    if (library.Has(art)) figure = library.Get(art);
  } catch (const std::exception&) {
    figure = nullptr;  // unreadable art leaves the drawn stand-in
  }
  if (figure) {
    auto& sprite = c.AddComponent<ArtSprite>();
    sprite.followAnimator = false;  // the garden plays the idle frames itself
    sprite.SetFigure(art, figure);
    if (auto* renderer = c.GetComponent<SpriteRenderer>()) renderer->sortingOrder = sortingOrder;
    c.SetActive(false);
    return c;
  }
  auto& s = c.AddComponent<SpriteRenderer>();
  s.sortingOrder = sortingOrder;
  const Color coat = animal ? Color::Rgb8(0xc8, 0x9a, 0x62) : Color::Rgb8(0x6f, 0x8f, 0x5a);
  auto& body = animal ? s.AddPart(SpriteShape::Ellipse, {0.0f, 0.18f}, {0.5f, 0.34f}, coat)
                      : s.AddPart(SpriteShape::RoundedRect, {0.0f, 0.3f}, {0.42f, 0.6f}, coat);
  body.radius = 0.12f;
  Outlined(body, 2.0f);
  auto& head = animal ? s.AddPart(SpriteShape::Circle, {-0.22f, 0.36f}, {0.24f, 0.24f}, coat)
                      : s.AddPart(SpriteShape::Circle, {0.0f, 0.78f}, {0.42f, 0.42f},
                                  Color::Rgb8(0xf0, 0xc9, 0xa0));
  Outlined(head, 2.0f);
  c.SetActive(false);
  return c;
}

void HomeStage::EnsureCompanions(int fellows, int animals) {
  while (static_cast<int>(fellowObjs.size()) < fellows) {
    const int i = static_cast<int>(fellowObjs.size());
    const Vec2 at = FellowPlace(i);
    GameObject& f =
        MakeCompanion("Fellow" + std::to_string(i + 1), "Fellow/" + std::to_string(i + 1), at,
                      at.y < Ground_Y ? 7 : 6, false);
    fellowObjs.push_back(&f);
  }
  while (static_cast<int>(animalObjs.size()) < animals) {
    const int i = static_cast<int>(animalObjs.size());
    const Vec2 at = AnimalPlace(i);
    GameObject& a =
        MakeCompanion("Animal" + std::to_string(i + 1), "Animal/" + std::to_string(i + 1), at,
                      at.y < Ground_Y ? 9 : 8, true);
    animalObjs.push_back(&a);
  }
}

Vec2 HomeStage::FellowPlace(int i) {
  // Left of the hero in two staggered rows: fellows 1-4 in front, nearest the hero first,
  // 5-8 behind them; any further ones continue the rows to the left.
  const int row = (i / 4) % 2, col = i % 4 + 4 * (i / 8);
  return {-1.25f - 0.5f * static_cast<float>(row) - 1.0f * static_cast<float>(col),
          row == 0 ? Ground_Y - 0.24f : Ground_Y + 0.06f};
}

Vec2 HomeStage::AnimalPlace(int i) {
  // Right of the hero along the cottage's path, alternately in front and a step behind.
  return {0.95f + 0.62f * static_cast<float>(i % 8),
          i % 2 == 0 ? Ground_Y - 0.24f : Ground_Y + 0.02f};
}

void HomeStage::ShowPolymorph(int32_t idx, UpgradeType type) {
  if (homePlayerPolymorph) GetScene().Destroy(*homePlayerPolymorph);
  homePlayerPolymorph = {};
  if (!homePlayerTrans) return;
  const std::string name = "Polymorph" + std::to_string(idx);
  // The form's own model, or the wizard for a form without one.
  GameObject* hero = MakeArtModel(GetScene(), FormTemplate(idx, type), *homePlayerTrans);
  if (hero == nullptr) hero = MakeArtModel(GetScene(), Hero_Template, *homePlayerTrans);
  if (hero != nullptr) {
    hero->SetName(name);
    hero->GetTransform().SetLocalScale({Art_Hero_Scale, Art_Hero_Scale, 1.0f});
    homePlayerPolymorph = hero;
    ApplyWeapons();
    return;
  }
  ShowStandInPolymorph(idx, type);
}

void HomeStage::ShowStandInPolymorph(int32_t idx, UpgradeType type) {
  GameObject& model =
      Child(("Polymorph" + std::to_string(idx)).c_str(), *homePlayerTrans, {0.0f, 0.0f});
  auto& s = model.AddComponent<SpriteRenderer>();
  s.sortingOrder = 10;
  const Color robe = RobeColor(idx, type);
  engine::SpritePart gown;
  gown.shape = SpriteShape::Polygon;
  gown.points = {{-0.55f, 0.0f}, {0.55f, 0.0f}, {0.32f, 1.05f}, {-0.32f, 1.05f}};
  gown.color = robe;
  Outlined(gown, 3.0f);
  s.parts.push_back(gown);
  auto& belt =
      s.AddPart(SpriteShape::Rect, {0.0f, 0.62f}, {0.72f, 0.1f}, Color::Rgb8(0xf2, 0xc1, 0x4e));
  (void)belt;
  auto& head =
      s.AddPart(SpriteShape::Circle, {0.0f, 1.42f}, {0.78f, 0.78f}, Color::Rgb8(0xf5, 0xd3, 0xb0));
  Outlined(head, 3.0f);
  s.AddPart(SpriteShape::Circle, {-0.14f, 1.42f}, {0.1f, 0.1f}, Outline);
  s.AddPart(SpriteShape::Circle, {0.14f, 1.42f}, {0.1f, 0.1f}, Outline);
  auto& brim = s.AddPart(SpriteShape::Ellipse, {0.0f, 1.72f}, {1.15f, 0.22f}, robe);
  Outlined(brim, 3.0f);
  engine::SpritePart hat;
  hat.shape = SpriteShape::Polygon;
  hat.offset = {0.0f, 1.76f};
  hat.points = {{-0.36f, 0.0f}, {0.36f, 0.0f}, {0.12f, 0.78f}};
  hat.color = robe;
  Outlined(hat, 3.0f);
  s.parts.push_back(hat);
  s.AddPart(SpriteShape::Circle, {0.12f, 2.5f}, {0.16f, 0.16f}, Color::Rgb8(0xf2, 0xc1, 0x4e));
  homePlayerPolymorph = &model;
  ApplyWeapons();
}

bool HomeStage::ShowsArtHero() const {
  return homePlayerPolymorph &&
         homePlayerPolymorph->GetComponentInChildren<ArtSprite>(true) != nullptr;
}

void HomeStage::ApplyWeapons() {
  const bool art = ShowsArtHero();
  if (art) {
    auto* hero = homePlayerPolymorph->GetComponentInChildren<ArtSprite>(true);
    hero->SetWeaponLook(weaponLook_);
    hero->SetShowWeapons(!weaponsHidden_);
  }
  // The icons stand in for the weapons only beside the drawn stand-in.
  if (staffSprite) staffSprite->SetEnabled(!art);
  if (swordSprite) swordSprite->SetEnabled(!art);
}

void HomeStage::ShowServant(int32_t servantIdx) {
  if (servantObj) GetScene().Destroy(*servantObj);
  servantObj = {};
  if (servantIdx == 0 || !servantRoot) return;
  GameObject& servant =
      Child(("Servant" + std::to_string(servantIdx)).c_str(), *servantRoot, {0.0f, 0.0f});
  servantObj = &servant;
  if (GameObject* art =
          MakeArtModel(GetScene(), "Servants/" + std::to_string(servantIdx), servant)) {
    // The battle's servant, hovering by its own idle clip with its feet on the garden ground.
    if (auto* body = art->GetComponent<engine::Rigidbody2D>())
      body->SetBodyType(engine::BodyType::Kinematic);
    art->GetTransform().SetLocalPosition(
        {0.0f, Ground_Y - servantRoot->GetTransform().LocalPosition().y, 0.0f});
    art->GetTransform().SetLocalScale({Art_Hero_Scale, Art_Hero_Scale, 1.0f});
    return;
  }
  auto& s = servant.AddComponent<SpriteRenderer>();
  s.sortingOrder = 11;
  auto& glow = s.AddPart(SpriteShape::Circle, {0.0f, 0.0f}, {0.6f, 0.6f},
                         Color::Rgb8(0x9f, 0xd8, 0xf5, 0x70));
  (void)glow;
  auto& core =
      s.AddPart(SpriteShape::Circle, {0.0f, 0.0f}, {0.34f, 0.34f}, Color::Rgb8(0xdf, 0xf4, 0xff));
  Outlined(core, 2.0f);
}

void HomeStage::SetStaff(Sprite icon, UpgradeType type, bool hidden) {
  if (!staffSprite) return;
  staffSprite->bitmap = std::move(icon);
  staffSprite->GetTransform().SetLocalRotation(StaffRotation(type));
  staffSprite->Object().SetActive(!hidden);
  weaponsHidden_ = hidden;
  ApplyWeapons();
}

void HomeStage::SetSword(Sprite icon, UpgradeType type, bool hidden) {
  if (!swordSprite) return;
  swordSprite->bitmap = std::move(icon);
  swordSprite->GetTransform().SetLocalRotation(SwordRotation(type));
  swordSprite->Object().SetActive(!hidden);
  weaponsHidden_ = hidden;
  ApplyWeapons();
}

void HomeStage::SetWeaponLook(UpgradeType staffType, int32_t staffIdx, UpgradeType swordType,
                              int32_t swordIdx) {
  weaponLook_ = ArtWeaponLook::Of(staffType, staffIdx, swordType, swordIdx);
  ApplyWeapons();
}

void HomeStage::Update(float dt) {
  // A slow idle bob of the stand-in hero and a hover of the servant.
  time_ += dt;
  // The art hero bobs by its own idle clip.
  if (ShowsArtHero()) {
    homePlayerPolymorph->GetTransform().SetLocalScale({Art_Hero_Scale, Art_Hero_Scale, 1.0f});
  } else if (homePlayerPolymorph) {
    homePlayerPolymorph->GetTransform().SetLocalScale(
        {1.0f, 1.0f + 0.02f * std::sin(time_ * 2.4f), 1.0f});
  }
  // The companions alternate their two idle frames, each on its own beat.
  auto idle = [this](std::vector<engine::Ref<GameObject>>& objects, float phase) {
    for (size_t i = 0; i < objects.size(); ++i) {
      GameObject* o = objects[i].Get();
      if (o == nullptr || !o->ActiveSelf()) continue;
      if (auto* sprite = o->GetComponent<ArtSprite>()) {
        const float beat = time_ * Idle_Frames_Per_Second + phase + 0.37f * static_cast<float>(i);
        sprite->SetFrame(static_cast<int>(std::floor(beat)) % 2);
      }
    }
  };
  idle(fellowObjs, 0.0f);
  idle(animalObjs, 0.5f);
  // The art servant hovers by its own idle clip.
  if (servantObj && servantObj->GetComponentInChildren<ArtSprite>(true) == nullptr) {
    servantObj->GetTransform().SetLocalPosition({0.0f, 0.08f * std::sin(time_ * 1.8f), 0.0f});
  }
}

}  // namespace bw
