#include "ui/ButtonSound.h"

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "ui/SoundSystem.h"

namespace bw {

void ButtonSound::Awake() {
  if (auto* button = GetComponent<engine::Button>()) {
    // Owned by this component: a copy of the button (a template copied into the scene)
    // drops it, and this component's copy adds its own when it wakes.
    engine::Ref<ButtonSound> self(this);
    button->AddListener(
        [self] {
          if (const ButtonSound* s = self.Get()) s->OnClick();
        },
        *this);
  }
}

void ButtonSound::OnClick() const {
  SoundSystem* sound = SoundSystem::Inst();
  if (sound == nullptr) return;
  if (otherSound.empty()) {
    sound->PlayDefaultButtonSound(Default_Volume);
  } else {
    sound->PlayOneShot(otherSound, volume);
  }
}

}  // namespace bw
