#pragma once
// A scripted field for the magic tests: a started battle whose enemies are replaced by a few
// that stand still at given places with hit points that never run out, and a hero with one
// magic in slot 1 at upgrade level 25 (plain) or 26 (awakened). Hits are counted from the
// hit points lost (critical hits are off, so every hit takes the same amount).
#include <memory>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "engine/physics/Rigidbody2D.h"
#include "ui/ObjectPool.h"

namespace bw::test {

/// The ground line the enemies stand on.
inline constexpr float Ground_Y = -2.0f;

struct MagicField {
  std::unique_ptr<BattleFixture> f;
  std::vector<EnemyBehavior*> enemies;
  int magic = 1;

  MagicField(int magicNum, bool awakened, const std::vector<float>& xs, uint64_t seed = 1)
      : magic(magicNum) {
    f = std::make_unique<BattleFixture>(seed);
    auto& info = BattleFixture::Info();
    info.autoAttack = false;
    info.showDamageText = false;
    info.PlaceMagic(1, magicNum);
    info.GetUpgradeData(UpgradeType::Magic, magicNum).level = awakened ? 26 : 25;
    info.lastSelectSlotNum = 1;
    f->Start();
    f->Step();
    Place(xs);
  }

  BattleView& View() { return f->View(); }
  PlayerBehavior& Hero() { return f->Hero(); }
  ObjectPool& Pool() { return f->battle->Pool(); }

  /// Keeps as many enemies as `xs` has, standing at those x on the ground; the rest leave.
  void Place(const std::vector<float>& xs) {
    auto& list = View().enemys;
    while (list.size() > xs.size()) {
      list.back()->HideWithBar();
      list.pop_back();
    }
    enemies = list;
    for (size_t i = 0; i < enemies.size(); ++i) {
      EnemyBehavior* e = enemies[i];
      e->maxHp = e->curHp =
          Hero().skillDamages[0] * Farcount::BigDouble(10000.0);  // never runs out
      e->moveSpeed = 0.0f;
      e->idleTime = 1e9f;
      e->GetTransform().SetPosition({xs[i], Ground_Y, 0.0f});
      if (e->rigid2D != nullptr) e->rigid2D->SetVelocity({0.0f, 0.0f});
    }
  }

  double DamagePerHit() { return Hero().skillDamages[0].ToDouble(); }

  /// Hits enemy `i` has taken.
  int Hits(size_t i) {
    const Farcount::BigDouble lost = enemies[i]->maxHp - enemies[i]->curHp;
    return static_cast<int>(std::llround((lost / Hero().skillDamages[0]).ToDouble()));
  }
  std::vector<int> AllHits() {
    std::vector<int> out;
    for (size_t i = 0; i < enemies.size(); ++i) out.push_back(Hits(i));
    return out;
  }

  /// Casts the magic at `aim` as the hero's cast frame does.
  void Cast(engine::Vec3 aim) {
    Hero().curTouchPosition = aim;
    Hero().throwSlotNum = 1;
    Hero().OnThrowSkillEvent();
  }
  /// Casts at enemy height above `x` (where automatic attack aims).
  void CastAt(float x) { Cast({x, Ground_Y + 0.4f, 0.0f}); }

  void Seconds(double s) { f->Seconds(s); }
  void Step(int n = 1) { f->Step(n); }

  /// Members of a pool currently shown.
  int InUse(const std::string& pool) {
    int n = 0;
    for (const auto& m : Pool().GetMembers(pool)) {
      if (m.Get() != nullptr && m->ActiveSelf()) ++n;
    }
    return n;
  }
};

}  // namespace bw::test
