#pragma once
// The scene values of the battle screen (counts, rectangles, pool names, layers and the
// shapes of the built-in templates), read from assets/battle/battle.json.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace bw {

/// A box given by its centre and size.
struct BattleBox {
  engine::Vec2 center;
  engine::Vec2 size{1.0f, 1.0f};
};

/// Every value of the battle scene that is set in the scene rather than in code.
struct BattleConfig {
  int enemyCount = 14;
  float stageTime = 30.0f;
  float fixedDeltaTime = 0.02f;
  engine::Vec2 enemyCreateAreaMin{-1.5f, -1.6f};
  engine::Vec2 enemyCreateAreaMax{5.0f, 0.4f};
  engine::Vec2 minArea{-9.0f, -4.0f};
  engine::Vec2 maxArea{9.0f, 7.0f};
  engine::Vec2 heroPosition{-5.5f, -2.0f};
  engine::Vec2 gravity{0.0f, -9.81f};

  std::string hpBarPoolName = "HB";
  std::string damageTextPoolName = "DT";
  std::string moneyEffectPoolName = "MT";
  std::vector<std::string> skillPoolNames;       // magic 1 to 10
  std::vector<std::string> skillOtherPoolNames;  // children of magic 4, 8 and 10

  int enemyBodyLayer = 8;
  int targetLayer = 9;
  int groundLayer = 10;
  int magicLayer = 11;
  int servantLayer = 12;

  int mapCount = 6;
  BattleBox ground{{0.0f, -2.5f}, {16.0f, 1.0f}};
  std::vector<BattleBox> platforms;

  int enemyKinds = 6;
  engine::Vec2 enemyBodySize{0.5f, 0.6f};
  engine::Vec2 enemyHitBoxSize{0.6f, 0.8f};
  float bossScale = 1.6f;
  std::map<std::string, float> enemyAnimations;

  engine::Vec2 heroCastPoint{0.4f, 0.9f};
  std::map<std::string, float> heroAnimations;
  float heroCastFrame = 0.15f;

  float skillRadius = 0.2f;
  float skillMoveSpeed = 10.0f;
  float skillEndAnimation = 0.25f;

  engine::Vec2 servantBodySize{0.4f, 0.5f};
  engine::Vec2 servantSpawn{-4.0f, -1.5f};
  std::map<std::string, float> servantAnimations;
  float servantThrowFrame = 0.4f;

  float damageTextAnimation = 0.3f;
  /// Extra stats of the stand-in stat sheet (stat name -> value).
  std::map<std::string, double> levelOnlyStats;

  /// Reads a config file. On a fault returns nothing and names the file and field in `error`.
  static std::optional<BattleConfig> LoadFile(const std::string& path, std::string* error);
  /// Reads config text (`source` names it in messages).
  static std::optional<BattleConfig> Parse(const std::string& text, const std::string& source,
                                           std::string* error);
  /// The packaged config: assets/battle/battle.json under the source tree.
  static std::string DefaultPath();
};

}  // namespace bw
