#pragma once
// One money gain on the battle screen: the currency's icon and the amount, rising and fading
// over a second, then hidden (which hands it back to the "MT" pool).
#include <string>

#include "engine/scene/Component.h"
#include "ui/UiWidgets.h"

namespace bw {

/// A member of the money-effect pool. Its object holds the children "Outline" (the ring of
/// area resources), "Icon" and "Amount".
class MoneyEffect : public engine::ClonableComponent<MoneyEffect> {
 public:
  /// Seconds from showing to hiding.
  float lifeTime = 1.2f;
  /// Units the effect rises over its life.
  float rise = 56.0f;
  /// Vertical distance between effects shown at the same time.
  float rowHeight = 48.0f;

  /// Starts the effect below the ones already rising.
  void Show(Sprite icon, bool outline, const std::string& amount);
  float Age() const { return age; }

 protected:
  void Update(float dt) override;

 private:
  void Place();
  float age = 0.0f;
  float startY = 0.0f;
};

}  // namespace bw
