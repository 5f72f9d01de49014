/*
 * Stops earlier work before scheduling a hide, so an old countdown cannot cut a new showing short.
 */
#include "ui/AutoInactive.h"

#include "engine/scene/GameObject.h"

namespace bw {

void AutoInactive::OnEnable() {
  StopAllCoroutines();
  engine::Ref<engine::GameObject> target(&Object());
  Invoke(inactiveTime, [target] {
    if (target) target->SetActive(false);
  });
}

}  // namespace bw
