#include "battle/BattleTemplates.h"

#include "battle/AnimationEventListeners.h"
#include "battle/BarFill.h"
#include "battle/BattleAnimator.h"
#include "battle/DamageText.h"
#include "battle/EnemyBehavior.h"
#include "battle/ServantBehavior.h"
#include "core/EnumTraits.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"

namespace bw {

using engine::GameObject;

namespace {

float Clip(const std::map<std::string, float>& times, const std::string& name, float fallback) {
  auto it = times.find(name);
  return it == times.end() ? fallback : it->second;
}

std::string AreaName(AreaType a) { return std::string(EnumName(a)); }

}  // namespace

BattleTemplates::BattleTemplates(engine::Scene& scene, const BattleConfig& config)
    : scene_(&scene), config_(config) {}

const GameObject* BattleTemplates::Cached(const std::string& path) {
  auto it = built_.find(path);
  return it == built_.end() ? nullptr : it->second.Get();
}

GameObject& BattleTemplates::NewTemplate(const std::string& path) {
  // Templates are hidden roots: copies of them are made at the root, then shown.
  GameObject& t = scene_->CreateObject(path);
  t.SetActive(false);
  built_[path] = &t;
  return t;
}

const GameObject* BattleTemplates::FindMap(AreaType areaType, int64_t idx) {
  if (idx < 1 || idx > config_.mapCount) return nullptr;
  const std::string path = "Maps/" + AreaName(areaType) + "/" + std::to_string(idx);
  if (const GameObject* t = Cached(path)) return t;
  GameObject& map = NewTemplate(path);
  auto addBox = [&](const BattleBox& box, const std::string& name) {
    GameObject& g = scene_->CreateObject(name, &map);
    g.SetLayer(config_.groundLayer);
    g.GetTransform().SetLocalPosition({box.center.x, box.center.y, 0.0f});
    g.AddComponent<engine::BoxCollider2D>(box.size);
  };
  addBox(config_.ground, "Ground");
  for (size_t i = 0; i < config_.platforms.size(); ++i) addBox(config_.platforms[i], "Platform" + std::to_string(i + 1));
  return &map;
}

GameObject& BattleTemplates::BuildEnemy(const std::string& path, float scale) {
  GameObject& e = NewTemplate(path);
  e.SetLayer(config_.enemyBodyLayer);
  e.GetTransform().SetLocalScale({scale, scale, 1.0f});
  auto& body = e.AddComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
  body.SetFreezeRotation(true);
  auto& feet = e.AddComponent<engine::BoxCollider2D>(config_.enemyBodySize);
  feet.SetOffset({0.0f, config_.enemyBodySize.y * 0.5f});
  GameObject& hit = scene_->CreateObject("HitBox", &e);
  hit.SetLayer(config_.targetLayer);
  auto& box = hit.AddComponent<engine::BoxCollider2D>(config_.enemyHitBoxSize);
  box.SetOffset({0.0f, config_.enemyHitBoxSize.y * 0.5f});
  // Solid, so the magics' area queries find it; it touches only the magics' triggers.
  box.SetIsTrigger(false);
  const auto& t = config_.enemyAnimations;
  e.AddComponent<BattleAnimator>(std::vector<AnimationClip>{
      {"Idle", Clip(t, "Idle", 1.0f), true, "", {}},
      {"Walk", Clip(t, "Walk", 0.8f), true, "", {}},
      {"Hurt", Clip(t, "Hurt", 0.3f), false, "", {}},
      {"Death", Clip(t, "Death", 0.6f), false, "", {{Clip(t, "Death", 0.6f), "OnEndEventListener", 0}}},
  });
  auto& enemy = e.AddComponent<EnemyBehavior>();
  enemy.platformLayerMask = engine::LayerBit(config_.groundLayer);
  e.AddComponent<EnemyAnimationEventListener>().enemyBehavior = &enemy;
  return e;
}

const GameObject* BattleTemplates::FindEnemy(AreaType areaType, int32_t idx) {
  if (idx < 1 || idx > config_.enemyKinds) return nullptr;
  const std::string path = "Enemys/" + AreaName(areaType) + "/" + std::to_string(idx);
  if (const GameObject* t = Cached(path)) return t;
  return &BuildEnemy(path, 1.0f);
}

const GameObject* BattleTemplates::FindBoss(AreaType areaType, int64_t idx) {
  if (idx < 1 || idx > 3) return nullptr;
  const std::string path = "Bosss/" + AreaName(areaType) + "/" + std::to_string(idx);
  if (const GameObject* t = Cached(path)) return t;
  return &BuildEnemy(path, config_.bossScale);
}

const GameObject* BattleTemplates::FindServant(int32_t idx) {
  if (idx < 1) return nullptr;
  const std::string path = "Servants/" + std::to_string(idx);
  if (const GameObject* t = Cached(path)) return t;
  GameObject& s = NewTemplate(path);
  s.SetLayer(config_.servantLayer);
  s.GetTransform().SetLocalPosition({config_.servantSpawn.x, config_.servantSpawn.y, 0.0f});
  s.AddComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic).SetFreezeRotation(true);
  s.AddComponent<engine::BoxCollider2D>(config_.servantBodySize).SetOffset({0.0f, config_.servantBodySize.y * 0.5f});
  const auto& t = config_.servantAnimations;
  s.AddComponent<BattleAnimator>(std::vector<AnimationClip>{
      {"Idle", Clip(t, "Idle", 1.0f), true, "", {}},
      {"Walk", Clip(t, "Walk", 0.8f), true, "", {}},
      {"Attack", Clip(t, "Attack", 0.8f), false, "", {{config_.servantThrowFrame, "OnThrowDamageEventListener", 0}}},
  });
  s.AddComponent<ServantBehavior>().platformLayerMask = engine::LayerBit(config_.groundLayer);
  auto& listener = s.AddComponent<AnimationEventListener>();
  listener.isSendUpwards = false;
  return &s;
}

const GameObject* BattleTemplates::FindPolymorph(int32_t idx, UpgradeType upgradeType) {
  if (idx < 1) return nullptr;
  const std::string folder = upgradeType == UpgradeType::PortalPolymorph ? "PortalPolymorphs/" : "Polymorphs/";
  const std::string path = folder + std::to_string(idx);
  if (const GameObject* t = Cached(path)) return t;
  GameObject& model = NewTemplate(path);
  scene_->CreateObject("Body", &model);
  GameObject& cast = scene_->CreateObject("CastPoint", &model);  // the second child marks the cast point
  cast.GetTransform().SetLocalPosition({config_.heroCastPoint.x, config_.heroCastPoint.y, 0.0f});
  const auto& t = config_.heroAnimations;
  const float attack = Clip(t, "Attack", 0.35f);
  std::vector<AnimationClip> clips{{"Idle", Clip(t, "Idle", 1.0f), true, "", {}}};
  for (const char* name : {"Attack", "Attack1", "Attack2", "Attack3"}) {
    clips.push_back({name, attack, false, "Idle", {{config_.heroCastFrame, "OnThrowSkillEvent", 0}}});
  }
  model.AddComponent<BattleAnimator>(std::move(clips));
  model.AddComponent<PlayerAnimationEventListener>();
  return &model;
}

GameObject& BattleTemplates::MakeHpBar() {
  GameObject& bar = scene_->CreateObject("HpBar");
  bar.SetActive(false);
  scene_->CreateObject("ImageBar", &bar).AddComponent<BarFill>();
  return bar;
}

GameObject& BattleTemplates::MakeDamageText() {
  GameObject& dt = scene_->CreateObject("DamageText");
  dt.SetActive(false);
  dt.AddComponent<BattleAnimator>(std::vector<AnimationClip>{{"DamageTextShow", config_.damageTextAnimation, false, "", {}}});
  dt.AddComponent<DamageText>().inactiveTime = config_.damageTextAnimation;
  return dt;
}

GameObject& BattleTemplates::MakeMoneyEffect() {
  GameObject& mt = scene_->CreateObject("MoneyEffect");
  mt.SetActive(false);
  return mt;
}

GameObject& BattleTemplates::MakeManaBullet() {
  GameObject& b = scene_->CreateObject("ServantManaBullet");
  b.SetActive(false);
  return b;
}

GameObject& BattleTemplates::MakeEffect(const std::string& name) {
  GameObject& e = scene_->CreateObject(name);
  e.AddComponent<BattleAnimator>(std::vector<AnimationClip>{{"Effect", 0.5f, false, "", {}}});
  e.SetActive(false);
  return e;
}

}  // namespace bw
