#include "battle/BattleTemplates.h"

#include <memory>
#include <vector>

#include "art/ArtSprite.h"
#include "battle/AnimationEventListeners.h"
#include "battle/BarFill.h"
#include "battle/DamageText.h"
#include "battle/EnemyBehavior.h"
#include "battle/ServantBehavior.h"
#include "battle/skills/SkillComponentKinds.h"
#include "core/EnumTraits.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"

namespace bw {

using engine::GameObject;

namespace {

// The fallback covers a missing name only; a configured time of 0 is returned as it is.
float Clip(const std::map<std::string, float>& times, const std::string& name, float fallback) {
  auto it = times.find(name);
  return it == times.end() ? fallback : it->second;
}

std::string AreaName(AreaType a) { return std::string(EnumName(a)); }

/// A clip without frames (timing and events only) for the objects built in code.
engine::ClipPtr TimedClip(const std::string& name, float length, bool loop,
                          const std::vector<std::pair<float, std::string>>& events = {}) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = loop;
  for (auto& [time, fn] : events) clip->events.push_back({fn, time, {}});
  // Comes after the events and the length are filled in, so it works on the finished clip.
  clip->Normalize();
  return clip;
}

/// Shows a hit-point bar's fill by the x scale of its object (the bar art grows from its left).
class BarFillScale : public engine::ClonableComponent<BarFillScale> {
 protected:
  void LateUpdate(float) override {
    if (!GetScene().Drawn()) return;  // only the picture reads the scale; set when drawn
    if (auto* fill = GetComponent<BarFill>()) {
      engine::Vec3 s = GetTransform().LocalScale();
      // Clamped to 0..1, so a fill of 1.3 draws a full bar and -0.2 an empty one instead of a
      // mirrored one.
      const float x = fill->fillAmount < 0.0f   ? 0.0f
                      : fill->fillAmount > 1.0f ? 1.0f
                                                : fill->fillAmount;
      // Leaves the transform untouched while the fill stands still.
      if (s.x == x) return;
      s.x = x;
      GetTransform().SetLocalScale(s);
    }
  }
};

}  // namespace

const engine::ComponentRegistry& BattleTemplateRegistry() {
  // Built on the first call and kept until the program ends, so the kinds are registered once
  // however many battles are created.
  static const engine::ComponentRegistry registry = [] {
    engine::ComponentRegistry r;
    r.RegisterEngineKinds();
    RegisterArtComponents(r);
    RegisterSkillKinds(r);
    return r;
  }();
  return registry;
}

BattleTemplates::BattleTemplates(engine::Scene& scene, const BattleConfig& config)
    : scene_(&scene),
      config_(config),
      library_(engine::TemplateLibrary::DefaultRoot(), BattleTemplateRegistry()) {}

// Null tells the Find methods to build the template. Should a stored reference give null, they
// build again and overwrite the entry.
const GameObject* BattleTemplates::Cached(const std::string& path) {
  auto it = built_.find(path);
  return it == built_.end() ? nullptr : it->second.Get();
}

// Hides and caches the object before the caller has filled it in, so the caller must finish it
// before returning; the next lookup of the path returns it as it stands.
GameObject& BattleTemplates::NewTemplate(const std::string& path) {
  // Templates are hidden roots: copies of them are made at the root, then shown.
  GameObject& t = scene_->CreateObject(path);
  t.SetActive(false);
  built_[path] = &t;
  return t;
}

// Returns null, with nothing created, when the library has no such template. A non-empty keepAs
// becomes both the object's name and its cache key, and may differ from the path loaded. An empty
// one leaves the object uncached with its packaged name, for the Make methods.
GameObject* BattleTemplates::FromLibrary(const std::string& path, const std::string& keepAs) {
  engine::TemplatePtr tmpl = library_.LoadTemplate(path);
  if (!tmpl) return nullptr;
  GameObject& t = library_.Instantiate(*scene_, *tmpl);
  t.SetActive(false);
  if (!keepAs.empty()) {
    t.SetName(keepAs);
    built_[keepAs] = &t;
  }
  return &t;
}

const GameObject* BattleTemplates::FindMap(AreaType areaType, int64_t idx) {
  return FindMapIn(AreaName(areaType), idx);
}

const GameObject* BattleTemplates::FindMapDevildom(BattleSystemType system, int64_t idx) {
  return FindMapIn(std::string(EnumName(system)), idx);
}

const GameObject* BattleTemplates::FindEnemyDevildom(BattleSystemType system, int32_t idx) {
  return FindEnemyIn(std::string(EnumName(system)), idx);
}

const GameObject* BattleTemplates::FindBossDevildom(BattleSystemType system, int64_t idx) {
  return FindBossIn(std::string(EnumName(system)), idx);
}

// Valid numbers run from 1 to mapCount; others give null and leave the cache alone. The lookup
// goes from the cache to the library to a map built of the config's ground and platform boxes.
const GameObject* BattleTemplates::FindMapIn(const std::string& folder, int64_t idx) {
  if (idx < 1 || idx > config_.mapCount) return nullptr;
  const std::string path = "Maps/" + folder + "/" + std::to_string(idx);
  if (const GameObject* t = Cached(path)) return t;
  if (GameObject* map = FromLibrary(path, path)) return map;
  GameObject& map = NewTemplate(path);
  auto addBox = [&](const BattleBox& box, const std::string& name) {
    GameObject& g = scene_->CreateObject(name, &map);
    // Enemy bodies and servants collide with this layer alone, so a box on another layer would let
    // them fall through.
    g.SetLayer(config_.groundLayer);
    g.GetTransform().SetLocalPosition({box.center.x, box.center.y, 0.0f});
    g.AddComponent<engine::BoxCollider2D>(box.size);
  };
  addBox(config_.ground, "Ground");
  for (size_t i = 0; i < config_.platforms.size(); ++i)
    addBox(config_.platforms[i], "Platform" + std::to_string(i + 1));
  return &map;
}

// Adds the parts that packaged and built enemies share. It must run once per template, since a
// second call would add a second EnemyBehavior and listener; the cache check before BuildEnemy
// sees to that.
GameObject& BattleTemplates::AttachEnemy(GameObject& e) {
  // The hit box is solid so the magics' area queries find it; it touches only the magics.
  for (size_t i = 0; i < e.ChildCount(); ++i) {
    if (auto* box = e.Child(i).GetComponent<engine::Collider2D>()) {
      box->SetIsTrigger(false);
      // Only the first direct child with a collider is the hit box; later ones keep their trigger
      // setting.
      break;
    }
  }
  auto& enemy = e.AddComponent<EnemyBehavior>();
  // The mask is a bit set, so the layer number has to be turned into its bit.
  enemy.platformLayerMask = engine::LayerBit(config_.groundLayer);
  e.AddComponent<EnemyAnimationEventListener>().enemyBehavior = &enemy;
  return e;
}

GameObject& BattleTemplates::BuildEnemy(const std::string& path, float scale) {
  if (GameObject* e = FromLibrary(path, path)) return AttachEnemy(*e);
  GameObject& e = NewTemplate(path);
  e.SetLayer(config_.enemyBodyLayer);
  e.GetTransform().SetLocalScale({scale, scale, 1.0f});
  auto& body = e.AddComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
  // Without this a dynamic body could tip over when it lands or is pushed.
  body.SetFreezeRotation(true);
  auto& feet = e.AddComponent<engine::BoxCollider2D>(config_.enemyBodySize);
  // Lifts the box by half its height so that the object's origin lies at the feet: a height of 1.0
  // gives an offset of 0.5 and a box from 0 to 1.0.
  feet.SetOffset({0.0f, config_.enemyBodySize.y * 0.5f});
  // A child of its own because the two boxes need different layers: the body meets the ground, the
  // hit box meets the magics. AttachEnemy finds it among the children.
  GameObject& hit = scene_->CreateObject("HitBox", &e);
  hit.SetLayer(config_.targetLayer);
  auto& box = hit.AddComponent<engine::BoxCollider2D>(config_.enemyHitBoxSize);
  box.SetOffset({0.0f, config_.enemyHitBoxSize.y * 0.5f});
  const auto& t = config_.enemyAnimations;
  auto& anim = e.AddComponent<engine::Animator>();
  anim.AddClip(TimedClip("Idle", Clip(t, "Idle", 1.0f), true));
  anim.AddClip(TimedClip("Walk", Clip(t, "Walk", 0.8f), true));
  anim.AddClip(TimedClip("Hurt", Clip(t, "Hurt", 0.3f), false));
  // Length and event read the same config entry, so the event stays at the clip's very end: 0.6 by
  // default, and both move to 0.9 if the config says so.
  anim.AddClip(TimedClip("Death", Clip(t, "Death", 0.6f), false,
                         {{Clip(t, "Death", 0.6f), "OnEndEventListener"}}));
  return AttachEnemy(e);
}

const GameObject* BattleTemplates::FindEnemy(AreaType areaType, int32_t idx) {
  return FindEnemyIn(AreaName(areaType), idx);
}

const GameObject* BattleTemplates::FindEnemyIn(const std::string& folder, int32_t idx) {
  if (idx < 1 || idx > config_.enemyKinds) return nullptr;
  const std::string path = "Enemys/" + folder + "/" + std::to_string(idx);
  if (const GameObject* t = Cached(path)) return t;
  return &BuildEnemy(path, 1.0f);
}

const GameObject* BattleTemplates::FindBoss(AreaType areaType, int64_t idx) {
  return FindBossIn(AreaName(areaType), idx);
}

const GameObject* BattleTemplates::FindBossIn(const std::string& folder, int64_t idx) {
  // The boss count is fixed at three per folder, unlike maps and enemies, whose limits come from
  // the config.
  if (idx < 1 || idx > 3) return nullptr;
  const std::string path = "Bosss/" + folder + "/" + std::to_string(idx);
  if (const GameObject* t = Cached(path)) return t;
  // The packaged bosses are drawn at their size; the scale is for the built stand-ins.
  return &BuildEnemy(path, config_.bossScale);
}

// There is no upper limit: a number from 1 up gets either its packaged servant or a plain body.
const GameObject* BattleTemplates::FindServant(int32_t idx) {
  if (idx < 1) return nullptr;
  const std::string path = "Servants/" + std::to_string(idx);
  if (const GameObject* t = Cached(path)) return t;
  // The packaged servants carry their art and clips; other numbers get a plain body.
  GameObject* packaged = FromLibrary(path, path);
  GameObject& s = packaged != nullptr ? *packaged : NewTemplate(path);
  // Layer and spawn point are set on packaged servants too, replacing what the package holds.
  s.SetLayer(config_.servantLayer);
  s.GetTransform().SetLocalPosition({config_.servantSpawn.x, config_.servantSpawn.y, 0.0f});
  if (packaged == nullptr) {
    s.AddComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic).SetFreezeRotation(true);
    s.AddComponent<engine::BoxCollider2D>(config_.servantBodySize)
        .SetOffset({0.0f, config_.servantBodySize.y * 0.5f});
    const auto& t = config_.servantAnimations;
    auto& anim = s.AddComponent<engine::Animator>();
    anim.AddClip(TimedClip("Idle", Clip(t, "Idle", 1.0f), true));
    anim.AddClip(TimedClip("Walk", Clip(t, "Walk", 0.8f), true));
    // The event time is a config value of its own and does not move with the clip's length.
    anim.AddClip(TimedClip("Attack", Clip(t, "Attack", 0.8f), false,
                           {{config_.servantThrowFrame, "OnThrowDamageEventListener"}}));
  }
  s.AddComponent<ServantBehavior>().platformLayerMask = engine::LayerBit(config_.groundLayer);
  auto& listener = s.AddComponent<AnimationEventListener>();
  listener.isSendUpwards = false;
  return &s;
}

// PortalPolymorph has its own folder; the other upgrade types share one. The form's own model is
// tried first, then the packaged first form, then a bare body.
const GameObject* BattleTemplates::FindPolymorph(int32_t idx, UpgradeType upgradeType) {
  if (idx < 1) return nullptr;
  const std::string folder =
      upgradeType == UpgradeType::PortalPolymorph ? "PortalPolymorphs/" : "Polymorphs/";
  const std::string path = folder + std::to_string(idx);
  if (const GameObject* t = Cached(path)) return t;
  // Forms without their own model wear the packaged wizard.
  GameObject* packaged = FromLibrary(path, path);
  // Cached under the requested path, so form 7 gets its own copy of the first model and the next
  // request for 7 finds it without trying the library again.
  if (packaged == nullptr) packaged = FromLibrary("Polymorphs/1", path);
  if (packaged != nullptr) {
    packaged->AddComponent<PlayerAnimationEventListener>();
    return packaged;
  }
  GameObject& model = NewTemplate(path);
  // Has to be created before CastPoint, because the cast point is found by its place as second
  // child.
  scene_->CreateObject("Body", &model);
  GameObject& cast =
      scene_->CreateObject("CastPoint", &model);  // the second child marks the cast point
  cast.GetTransform().SetLocalPosition({config_.heroCastPoint.x, config_.heroCastPoint.y, 0.0f});
  const auto& t = config_.heroAnimations;
  const float attack = Clip(t, "Attack", 0.35f);
  auto& anim = model.AddComponent<engine::Animator>();
  anim.AddClip(TimedClip("Idle", Clip(t, "Idle", 1.0f), true));
  // The four attacks share one length and one cast time, so whichever is played throws the skill
  // at the same moment.
  for (const char* name : {"Attack", "Attack1", "Attack2", "Attack3"}) {
    anim.AddClip(TimedClip(name, attack, false, {{config_.heroCastFrame, "OnThrowSkillEvent"}}));
  }
  anim.SetDefaultClip("Idle");
  model.AddComponent<PlayerAnimationEventListener>();
  return &model;
}

GameObject& BattleTemplates::MakeHpBar() {
  if (GameObject* bar = FromLibrary("Effects/HpBar", "")) {
    bar->SetName("HpBar");
    if (GameObject* image = bar->FindChild("ImageBar")) {
      // Both components go on the same object, as BarFillScale looks for the BarFill beside it.
      image->AddComponent<BarFill>();
      image->AddComponent<BarFillScale>();
    }
    return *bar;
  }
  GameObject& bar = scene_->CreateObject("HpBar");
  bar.SetActive(false);
  scene_->CreateObject("ImageBar", &bar).AddComponent<BarFill>();
  return bar;
}

GameObject& BattleTemplates::MakeDamageText() {
  GameObject& dt = scene_->CreateObject("DamageText");
  dt.SetActive(false);
  dt.AddComponent<engine::Animator>().AddClip(
      TimedClip("DamageTextShow", config_.damageTextAnimation, false));
  // The same time as the clip's length, so the text's lifetime matches its animation.
  dt.AddComponent<DamageText>().inactiveTime = config_.damageTextAnimation;
  return dt;
}

// An empty object for battles without a HUD; BattleScreen replaces its pool when the layout has a
// money effect.
GameObject& BattleTemplates::MakeMoneyEffect() {
  GameObject& mt = scene_->CreateObject("MoneyEffect");
  mt.SetActive(false);
  return mt;
}

GameObject& BattleTemplates::MakeManaBullet() {
  if (GameObject* bullet = FromLibrary("Effects/ManaBullet", "")) {
    bullet->SetName("ServantManaBullet");
    return *bullet;
  }
  GameObject& b = scene_->CreateObject("ServantManaBullet");
  b.SetActive(false);
  return b;
}

// The library path drops the suffix: "LevelUpEffect" loads "Effects/LevelUp". A name without the
// suffix, or the bare word "Effect", skips the library and gets an object with a half-second clip
// and no picture.
GameObject& BattleTemplates::MakeEffect(const std::string& name) {
  const std::string suffix = "Effect";
  if (name.size() > suffix.size() &&
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
    if (GameObject* e = FromLibrary("Effects/" + name.substr(0, name.size() - suffix.size()), "")) {
      e->SetName(name);
      return *e;
    }
  }
  GameObject& e = scene_->CreateObject(name);
  e.AddComponent<engine::Animator>().AddClip(TimedClip("Effect", 0.5f, false));
  e.SetActive(false);
  return e;
}

}  // namespace bw
