#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class AudioSource;
}

// The gangster's gun and death sounds, reached by messages by method name. Silent while the
// game's sound switch is off. The clips come from the map scene's sound registry.
// Main thread only.
class GangsterSoundControllerS : public engine::Component {
public:
  engine::Ref<engine::AudioSource> audio;
  // -1 until the first shot sound picks the gangster's clip.
  int ak47Index = -1;
  int m4Index = -1;

  void AK47ShootSound();
  void GunShootSound();
  void AK47ClipSound();
  void AK47ClipInSound();
  void GunClipSound();
  void GunClipOutSound();
  void GunClipInSound();
  void GunBoltpullSound();
  void PlayerdDie();

  void awake() override;

  static void describe(engine::ClassBuilder<GangsterSoundControllerS>& c);

private:
  void play(const engine::AudioClipRef& clip);
  // A shot of the gangster's own clip of the set, picked on its first shot.
  void shot(const std::vector<engine::AudioClipRef>& clips, int& index);
};
