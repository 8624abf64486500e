#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"

namespace engine {
class AudioSource;
}

// The timed sound sequences of one first-person weapon object: the draw, the reload and the
// shot are each a list of clips, every clip played after its own delay. The sequences play on
// the second audio source of the rig's weapon holder, in real time, whatever the sound switch
// says; several may run at once.
class WeaponAudio : public engine::Component {
public:
  // The source that plays the sequences; taken from the weapon holder when missing.
  engine::Ref<engine::AudioSource> otherfx;
  std::vector<engine::AudioClipRef> ReadyAudios;
  std::vector<float> ReadyIntervalTimes;
  std::vector<engine::AudioClipRef> ReloadAudios;
  std::vector<float> ReloadIntervalTimes;
  std::vector<engine::AudioClipRef> FireAudios;
  std::vector<float> FireIntervalTimes;

  // Takes the holder's second audio source when `otherfx` is not set yet.
  void SetAudioSource();
  // The draw sequence, at the pitch of the present time scale.
  void Ready();
  // The reload sequence, at the pitch of the present time scale.
  void Reload();
  // The shot sequence, when there is one; the pitch stays as it was.
  void Fire();

  void awake() override;
  static void describe(engine::ClassBuilder<WeaponAudio>& c);

private:
  // Takes copies, so a list changed while a sequence runs does not disturb it.
  engine::Routine playSequence(std::vector<engine::AudioClipRef> clips, std::vector<float> delays);
};
