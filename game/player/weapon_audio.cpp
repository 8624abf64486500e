/*
 * Plays a weapon's sounds as routines that walk a list of clips beside a list of delays. Ready()
 * and Reload() first look for the source and set its pitch, while Fire() uses the source and pitch
 * it finds. The sequences share that one source, so a pitch set for one also holds for the others.
 */
#include "game/player/weapon_audio.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/player/weapon_behavior.h"

void WeaponAudio::describe(engine::ClassBuilder<WeaponAudio>& c) {
  c.field("otherfx", &WeaponAudio::otherfx)
      .field("ReadyAudios", &WeaponAudio::ReadyAudios)
      .field("ReadyIntervalTimes", &WeaponAudio::ReadyIntervalTimes)
      .field("ReloadAudios", &WeaponAudio::ReloadAudios)
      .field("ReloadIntervalTimes", &WeaponAudio::ReloadIntervalTimes)
      .field("FireAudios", &WeaponAudio::FireAudios)
      .field("FireIntervalTimes", &WeaponAudio::FireIntervalTimes)
      .method("Ready", &WeaponAudio::Ready)
      .method("Reload", &WeaponAudio::Reload)
      .method("Fire", &WeaponAudio::Fire);
}

void WeaponAudio::awake() {
  SetAudioSource();
}

void WeaponAudio::SetAudioSource() {
  if (otherfx) return;
  auto* weapon = gameObject()->get<WeaponBehavior>();
  engine::GameObject* holder = weapon ? weapon->weaponObj.get() : nullptr;
  if (!holder) return;
  auto sources = holder->getAll<engine::AudioSource>();
  // With fewer than two sources otherfx stays unset and the sequences run without sound; the next
  // Ready() or Reload() looks again.
  if (sources.size() < 2) return;
  otherfx = sources[1];
  sources[1]->setVolume(1.0f);
}

void WeaponAudio::Ready() {
  SetAudioSource();
  if (engine::AudioSource* source = otherfx.get()) source->setPitch(engine::Time::timeScale());
  engine::start(*this, "ReadySequence", playSequence(ReadyAudios, ReadyIntervalTimes));
}

void WeaponAudio::Reload() {
  SetAudioSource();
  if (engine::AudioSource* source = otherfx.get()) source->setPitch(engine::Time::timeScale());
  engine::start(*this, "ReloadSequence", playSequence(ReloadAudios, ReloadIntervalTimes));
}

void WeaponAudio::Fire() {
  if (FireAudios.empty()) return;
  engine::start(*this, "FireSequence", playSequence(FireAudios, FireIntervalTimes));
}

engine::Routine WeaponAudio::playSequence(std::vector<engine::AudioClipRef> clips,
                                          std::vector<float> delays) {
  // Delays count from the previous clip: 0.2 and 0.5 play at 0.2 and 0.7 seconds. The source is
  // fetched again after each wait because it may be gone by then. An empty clip is skipped, but
  // its delay still passes.
  for (size_t i = 0; i < clips.size(); ++i) {
    // A clip without its own delay follows the one before it at once.
    float delay = i < delays.size() ? std::max(delays[i], 0.0f) : 0.0f;
    if (delay > 0) co_await engine::wait::realSeconds(delay);
    engine::AudioSource* source = otherfx.get();
    if (!source || !clips[i]) continue;
    source->setClip(clips[i]);
    // Full level whatever the source's own volume.
    source->playOneShot(clips[i], 1.0f / std::max(source->volume(), 0.001f));
  }
}
