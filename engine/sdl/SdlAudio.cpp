/*
 * Plays game sound through SDL2_mixer. A successful Open() fixes the device format; LoadClip()
 * then converts each clip to it once and hands out an id, and the play calls look that id up, so
 * an unknown or unloaded id is ignored. Music loops on its own channel while effects share the
 * others. Clip and music volumes belong to channels, with the master volume and mute applied on
 * top. Until Open() succeeds no clip can be loaded, and the volume setters touch no device.
 */
#include "engine/sdl/SdlAudio.h"

#include <algorithm>
#include <cstring>

namespace bw::engine {

namespace {
constexpr int Music_Channel = 0;
constexpr int Channel_Count = 24;

// Clamps to 0..1 and rounds to the mixer's 0..128 scale: 0.3 gives 38.4 + 0.5, cut to 38.
int MixVolume(float v) { return int(std::clamp(v, 0.0f, 1.0f) * float(MIX_MAX_VOLUME) + 0.5f); }
}  // namespace

bool SdlAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SDL_Log("audio: no audio subsystem: %s", SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_Log("audio: cannot open the device: %s", Mix_GetError());
    // Undoes the subsystem start above, because the destructor does nothing while open is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device may have opened with another rate or channel count than asked for, so LoadClip
  // converts to what is reported here.
  Mix_QuerySpec(&deviceRate, &deviceFormat, &deviceChannels);
  Mix_AllocateChannels(Channel_Count);
  Mix_ReserveChannels(1);  // the music channel is never picked for effects
  open = true;
  ApplyMaster();
  return true;
}

SdlAudio::~SdlAudio() {
  if (!open) return;
  Mix_HaltChannel(-1);
  for (auto& [id, clip] : clips) Mix_FreeChunk(clip.chunk);
  clips.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipId SdlAudio::LoadClip(const PcmClip& pcm) {
  if (!open || pcm.Empty()) return 0;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(pcm.channels), pcm.sampleRate, deviceFormat,
                        Uint8(deviceChannels), deviceRate) < 0) {
    SDL_Log("audio: cannot convert a clip: %s", SDL_GetError());
    return 0;
  }
  Clip clip;
  size_t srcBytes = pcm.samples.size() * sizeof(int16_t);
  // SDL converts in place and may need more room on the way than the source takes, hence the
  // len_mult factor.
  clip.buffer.resize(srcBytes * size_t(std::max(1, cvt.len_mult)));
  std::memcpy(clip.buffer.data(), pcm.samples.data(), srcBytes);
  size_t outBytes = srcBytes;
  if (cvt.needed) {
    cvt.buf = clip.buffer.data();
    cvt.len = int(srcBytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      SDL_Log("audio: clip conversion failed: %s", SDL_GetError());
      return 0;
    }
    outBytes = size_t(cvt.len_cvt);
  }
  clip.buffer.resize(outBytes);
  clip.buffer.shrink_to_fit();
  // The chunk only borrows the buffer, so the buffer must not be resized after this and must
  // outlive the chunk.
  clip.chunk = Mix_QuickLoad_RAW(clip.buffer.data(), Uint32(clip.buffer.size()));
  if (!clip.chunk) return 0;
  ClipId id = nextClip++;
  clips.emplace(id, std::move(clip));  // moving the vector keeps its storage in place
  return id;
}

void SdlAudio::UnloadClip(ClipId id) {
  auto it = clips.find(id);
  if (it == clips.end()) return;
  if (music == id) music = 0;
  Mix_FreeChunk(it->second.chunk);  // halts the channels that play it
  clips.erase(it);
}

void SdlAudio::PlayOneShot(ClipId id, float volume) {
  auto it = clips.find(id);
  if (it == clips.end()) return;
  // Takes a free unreserved channel; with all of them busy the result is -1 and the effect is
  // dropped.
  int channel = Mix_PlayChannel(-1, it->second.chunk, 0);
  // A channel keeps the volume of its previous sound, so it is set for each effect.
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudio::PlayMusic(ClipId id, float volume) {
  auto it = clips.find(id);
  if (it == clips.end()) return;
  music = id;
  Mix_Volume(Music_Channel, MixVolume(volume));
  // Starting on a busy channel replaces what plays there; -1 loops without end.
  Mix_PlayChannel(Music_Channel, it->second.chunk, -1);
}

void SdlAudio::SetMusicVolume(float volume) {
  if (open) Mix_Volume(Music_Channel, MixVolume(volume));
}

void SdlAudio::StopMusic() {
  if (open) Mix_HaltChannel(Music_Channel);
}

bool SdlAudio::MusicPlaying() const { return open && Mix_Playing(Music_Channel) != 0; }

void SdlAudio::SetMasterVolume(float volume) {
  master = std::clamp(volume, 0.0f, 1.0f);
  ApplyMaster();
}

void SdlAudio::SetMuted(bool on) {
  muted = on;
  ApplyMaster();
}

void SdlAudio::ApplyMaster() {
  if (open) Mix_MasterVolume(muted ? 0 : MixVolume(master));
}

}  // namespace bw::engine
