#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

enum class SoundEventKind {
  Play,    // a source's main clip started (or resumed by play())
  OneShot, // a clip layered on a source
  AtPoint, // a clip at a point, on a temporary source
  Pause,
  UnPause,
  Stop,
};
// "play", "one-shot", "at-point", "pause", "unpause", "stop".
std::string_view soundEventKindName(SoundEventKind kind);

// One entry of the sound log that tests and the runner's trace read.
struct SoundEvent {
  double time = 0;         // scaled game time
  double unscaledTime = 0; // real (unscaled) time
  std::string object;      // path of the source's object
  std::string clip;        // clip name; empty for a source without a clip
  float volume = 1;        // the source's volume times any one-shot scale
  float pitch = 1;
  SoundEventKind kind = SoundEventKind::Play;
  glm::vec3 position{0.0f}; // of the source's object
  bool muted = false;       // the master mute or the source's mute was on
};

} // namespace engine
