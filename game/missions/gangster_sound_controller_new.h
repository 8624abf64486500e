#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class AudioSource;
}

// The rifle sounds of a state-machine opponent, reached by messages by method name from its
// shooting code: one clip at a time on a source of its own, the reload strung together from
// timed calls by name. Each opponent keeps one shot clip of each rifle for its life. Silent
// while the game's sound switch is off: a reload chain stops at the first step due then.
// Main thread only.
class RifleSoundController : public engine::Component {
public:
  engine::Ref<engine::AudioSource> gAudio;
  std::vector<engine::AudioClipRef> m4a1ShootClip;
  engine::AudioClipRef m4a1ClipinClip;
  engine::AudioClipRef m4a1ClipoutClip;
  int shootIndex = 0;
  std::vector<engine::AudioClipRef> ak47ShootClip;
  int ak47ShootClipIndex = 0;
  engine::AudioClipRef ak47ClipinClip;
  engine::AudioClipRef ak37ClipoutClip;

  void M4a1ShootSound();
  void M4a1ClipSound();
  void M4a1ClipOutSound();
  void M4a1ClipInSound();
  void AK47ShootSound();
  void AK47ClipSound();
  void AK47ClipInSound();

  void start() override;

  static void describe(engine::ClassBuilder<RifleSoundController>& c);

protected:
  // Plays the clip from its start and, when it played, schedules `next` after `delay`.
  void play(const engine::AudioClipRef& clip, const char* next = nullptr, double delay = 0);
};

// The rifles-only member of the family.
class GangsterSoundControllerNew : public RifleSoundController {
public:
  using Base = RifleSoundController;
  float dieVolume = 1;
};
