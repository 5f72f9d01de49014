#include "ui/ButtonSound.h"

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "ui/SoundSystem.h"

namespace bw {

void ButtonSound::Awake() {
  if (auto* button = GetComponent<engine::Button>()) {
    engine::Ref<ButtonSound> self(this);
    button->AddListener([self] {
      if (const ButtonSound* s = self.Get()) s->OnClick();
    });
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
