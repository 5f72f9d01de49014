/*
 * Turns the battle's JSON settings into a BattleConfig, or into one error message. LoadFile reads
 * the whole file and passes its text to Parse, which runs Read inside a try block; Read takes the
 * fields in turn, mostly through the Reader helpers. A helper that meets a bad value throws, so
 * the first fault ends the reading and no half-filled config gets out. Parse is where exceptions
 * become an empty result, so callers test the optional instead of catching.
 */
#include "battle/BattleConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/AssetRoot.h"

namespace bw {

namespace {

using nlohmann::json;

// Reading fails with the JSON path of the field at fault.
struct Reader {
  const json& root;

  // `path` is the parent's prefix with its trailing dot, so an absent castPoint under "hero."
  // fails as "hero.castPoint: missing". The returned reference points into `j`, which must outlive
  // it.
  static const json& At(const json& j, const std::string& key, const std::string& path) {
    if (!j.is_object() || !j.contains(key)) throw std::runtime_error(path + key + ": missing");
    return j.at(key);
  }
  static float Float(const json& j, const std::string& path) {
    if (!j.is_number()) throw std::runtime_error(path + ": not a number");
    return j.get<float>();
  }
  static engine::Vec2 Vec(const json& j, const std::string& path) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
      throw std::runtime_error(path + ": not a pair of numbers");
    }
    return {j[0].get<float>(), j[1].get<float>()};
  }
  // The path comes without a trailing dot here and the dot is added: a platform lacking its size
  // is reported as "map.platforms[1].size: missing".
  static BattleBox Box(const json& j, const std::string& path) {
    return {Vec(At(j, "center", path + "."), path + ".center"),
            Vec(At(j, "size", path + "."), path + ".size")};
  }
  static std::vector<std::string> Names(const json& j, const std::string& path) {
    if (!j.is_array()) throw std::runtime_error(path + ": not a list");
    std::vector<std::string> out;
    for (const auto& n : j) {
      if (!n.is_string() || n.get<std::string>().empty()) {
        throw std::runtime_error(path + ": names must be non-empty texts");
      }
      out.push_back(n.get<std::string>());
    }
    return out;
  }
  static std::map<std::string, float> Times(const json& j, const std::string& path) {
    std::map<std::string, float> out;
    if (!j.is_object()) throw std::runtime_error(path + ": not an object");
    for (const auto& [k, v] : j.items()) {
      // Zero is refused as well as negative numbers, so every duration in the result is above
      // zero.
      if (!v.is_number() || v.get<float>() <= 0.0f) {
        throw std::runtime_error(path + "." + k + ": must be a positive number");
      }
      out[k] = v.get<float>();
    }
    return out;
  }
};

BattleConfig Read(const json& j) {
  using R = Reader;
  // The defaults in the struct do not cover an absent field: At throws for it. Only castFrame,
  // throwFrame and levelOnlyStats may be left out.
  BattleConfig c;
  // A value of the wrong type makes get throw the library's own exception, which Parse catches
  // like the others.
  c.enemyCount = R::At(j, "enemyCount", "").get<int>();
  if (c.enemyCount < 1 || c.enemyCount > 10000) throw std::runtime_error("enemyCount: 1 to 10000");
  c.stageTime = R::Float(R::At(j, "stageTime", ""), "stageTime");
  // Written as a negation so that a NaN, for which the comparison is false, would be refused too.
  if (!(c.stageTime > 0.0f)) throw std::runtime_error("stageTime: must be positive");
  c.fixedDeltaTime = R::Float(R::At(j, "fixedDeltaTime", ""), "fixedDeltaTime");
  if (!(c.fixedDeltaTime > 0.0f && c.fixedDeltaTime <= 0.1f)) {
    throw std::runtime_error("fixedDeltaTime: must be in (0, 0.1]");
  }
  const json& ea = R::At(j, "enemyCreateArea", "");
  c.enemyCreateAreaMin = R::Vec(R::At(ea, "min", "enemyCreateArea."), "enemyCreateArea.min");
  c.enemyCreateAreaMax = R::Vec(R::At(ea, "max", "enemyCreateArea."), "enemyCreateArea.max");
  const json& ma = R::At(j, "magicArea", "");
  c.minArea = R::Vec(R::At(ma, "min", "magicArea."), "magicArea.min");
  c.maxArea = R::Vec(R::At(ma, "max", "magicArea."), "magicArea.max");
  // Equal corners pass, which pins that axis to a single value.
  if (c.enemyCreateAreaMin.x > c.enemyCreateAreaMax.x ||
      c.enemyCreateAreaMin.y > c.enemyCreateAreaMax.y || c.minArea.x > c.maxArea.x ||
      c.minArea.y > c.maxArea.y) {
    throw std::runtime_error("enemyCreateArea/magicArea: min must not exceed max");
  }
  c.heroPosition = R::Vec(R::At(j, "heroPosition", ""), "heroPosition");
  c.gravity = R::Vec(R::At(j, "gravity", ""), "gravity");

  const json& pools = R::At(j, "pools", "");
  // Wrapping the single text in a list lets Names do the non-empty check; one name goes in, so
  // element 0 exists when it returns.
  c.hpBarPoolName = R::Names(json::array({R::At(pools, "hpBar", "pools.")}), "pools.hpBar")[0];
  c.damageTextPoolName =
      R::Names(json::array({R::At(pools, "damageText", "pools.")}), "pools.damageText")[0];
  c.moneyEffectPoolName =
      R::Names(json::array({R::At(pools, "moneyEffect", "pools.")}), "pools.moneyEffect")[0];
  c.skillPoolNames = R::Names(R::At(pools, "skills", "pools."), "pools.skills");
  c.skillOtherPoolNames = R::Names(R::At(pools, "skillOthers", "pools."), "pools.skillOthers");
  // The position carries the meaning: element 0 is magic 1 and element 9 is magic 10, so the count
  // must be exact.
  if (c.skillPoolNames.size() != 10) throw std::runtime_error("pools.skills: needs 10 names");
  if (c.skillOtherPoolNames.size() != 3)
    throw std::runtime_error("pools.skillOthers: needs 3 names");

  const json& layers = R::At(j, "layers", "");
  auto layer = [&](const char* key) {
    int v = R::At(layers, key, "layers.").get<int>();
    if (v < 0 || v > 15) throw std::runtime_error(std::string("layers.") + key + ": 0 to 15");
    return v;
  };
  c.enemyBodyLayer = layer("enemyBody");
  c.targetLayer = layer("target");
  c.groundLayer = layer("ground");
  c.magicLayer = layer("magic");
  c.servantLayer = layer("servant");

  const json& map = R::At(j, "map", "");
  c.mapCount = R::At(map, "count", "map.").get<int>();
  if (c.mapCount < 1) throw std::runtime_error("map.count: at least 1");
  c.ground = R::Box(R::At(map, "ground", "map."), "map.ground");
  const json& plats = R::At(map, "platforms", "map.");
  // An empty list is accepted and leaves no platforms; the index goes into the path so that a
  // fault names the platform.
  for (size_t i = 0; i < plats.size(); ++i) {
    c.platforms.push_back(R::Box(plats[i], "map.platforms[" + std::to_string(i) + "]"));
  }

  const json& enemy = R::At(j, "enemy", "");
  c.enemyKinds = R::At(enemy, "kinds", "enemy.").get<int>();
  // The boss rush draws enemy kinds 1 to 6, which this minimum covers.
  if (c.enemyKinds < 6) throw std::runtime_error("enemy.kinds: at least 6");
  c.enemyBodySize =
      R::Vec(R::At(R::At(enemy, "body", "enemy."), "size", "enemy.body."), "enemy.body.size");
  c.enemyHitBoxSize =
      R::Vec(R::At(R::At(enemy, "hitBox", "enemy."), "size", "enemy.hitBox."), "enemy.hitBox.size");
  c.bossScale = R::Float(R::At(enemy, "bossScale", "enemy."), "enemy.bossScale");
  c.enemyAnimations = R::Times(R::At(enemy, "animations", "enemy."), "enemy.animations");

  const json& hero = R::At(j, "hero", "");
  c.heroCastPoint = R::Vec(R::At(hero, "castPoint", "hero."), "hero.castPoint");
  c.heroAnimations = R::Times(R::At(hero, "animations", "hero."), "hero.animations");
  // count is asked first because operator[] would insert a missing name with 0. castFrame sits
  // among the animation times, so Times has already checked that it is positive.
  c.heroCastFrame = c.heroAnimations.count("castFrame") ? c.heroAnimations["castFrame"] : 0.15f;

  const json& skill = R::At(j, "skill", "");
  c.skillRadius = R::Float(R::At(skill, "radius", "skill."), "skill.radius");
  c.skillMoveSpeed = R::Float(R::At(skill, "moveSpeed", "skill."), "skill.moveSpeed");
  c.skillEndAnimation = R::Float(R::At(skill, "endAnimation", "skill."), "skill.endAnimation");

  const json& servant = R::At(j, "servant", "");
  c.servantBodySize = R::Vec(R::At(R::At(servant, "body", "servant."), "size", "servant.body."),
                             "servant.body.size");
  c.servantSpawn = R::Vec(R::At(servant, "spawn", "servant."), "servant.spawn");
  c.servantAnimations = R::Times(R::At(servant, "animations", "servant."), "servant.animations");
  c.servantThrowFrame =
      c.servantAnimations.count("throwFrame") ? c.servantAnimations["throwFrame"] : 0.4f;

  c.damageTextAnimation = R::Float(R::At(R::At(j, "damageText", ""), "animation", "damageText."),
                                   "damageText.animation");
  if (j.contains("levelOnlyStats")) {
    for (const auto& [k, v] : j.at("levelOnlyStats").items()) {
      // Entries that are not numbers are passed over without an error, unlike the fields above.
      if (v.is_number()) c.levelOnlyStats[k] = v.get<double>();
    }
  }
  return c;
}

}  // namespace

std::optional<BattleConfig> BattleConfig::Parse(const std::string& text, const std::string& source,
                                                std::string* error) {
  try {
    return Read(json::parse(text));
  } catch (const std::exception& e) {
    // Syntax errors and field errors both end here; the message reads like "battle.json:
    // stageTime: must be positive".
    if (error != nullptr) *error = source + ": " + e.what();
    return std::nullopt;
  }
}

std::optional<BattleConfig> BattleConfig::LoadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error != nullptr) *error = path + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file gives an empty text, which the JSON parser rejects, so it ends as an error from
  // Parse.
  text << in.rdbuf();
  return Parse(text.str(), path, error);
}

std::string BattleConfig::DefaultPath() { return engine::AssetPath("battle/battle.json").string(); }

}  // namespace bw
