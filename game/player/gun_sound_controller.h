#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class AudioSource;
}

// What every gun sound controller of the character-controller rig shares: its own audio
// sources, made when it is created, and the one step that plays a clip and schedules the next
// step of a chain by a timed call of a method by name. While the sound switch is off a step
// does nothing at all, so a chain stops at the first step that finds it off.
class GunSoundController : public engine::Component {
protected:
  // A source on the controller's own object: no looping, not playing on creation, volume 1.
  engine::AudioSource* addSource(const engine::AudioClipRef& clip);
  // Plays `clip` on `source` (cutting what it played) and, when `next` is given, calls the
  // method of that name after `delay` seconds. False when the sound is off.
  bool step(const engine::Ref<engine::AudioSource>& source, const engine::AudioClipRef& clip,
            const char* next = nullptr, float delay = 0);
};
