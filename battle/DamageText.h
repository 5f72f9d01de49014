#pragma once
// The floating number shown over an enemy for one hit.
#include <array>
#include <string>

#include "battle/DamageInfo.h"
#include "engine/scene/Component.h"

namespace bw {

namespace engine {
class Animator;
}
class EnemyBehavior;

/// One damage number from the "DT" pool; hides itself `inactiveTime` seconds after showing.
class DamageText : public engine::ClonableComponent<DamageText> {
 public:
  using Color = std::array<float, 4>;
  static constexpr Color Super_Cri_Color{1.0f, 0.0f, 1.0f, 1.0f};
  static constexpr Color Cri_Color{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr Color Normal_Color{1.0f, 0.92f, 0.016f, 1.0f};

  float inactiveTime = 0.3f;
  EnemyBehavior* enemyBehavior = nullptr;
  std::string text;
  Color color = Normal_Color;
  /// The kind of hit shown (the drawn label sizes critical hits up).
  bool isCri = false;
  bool isSuperCri = false;
  engine::Animator* anim = nullptr;

  void ShowDamageText(EnemyBehavior& enemy, const DamageInfo& info);
  void OnEndEvent();

 protected:
  void Awake() override;
};

}  // namespace bw
