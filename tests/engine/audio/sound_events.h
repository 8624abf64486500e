#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"

namespace engine::testing {

// Names of the clips played or fired once since the last clear, in order.
inline std::vector<std::string> playedClips() {
  std::vector<std::string> out;
  for (auto& e : AudioSystem::get()->events())
    if (e.kind == SoundEventKind::Play || e.kind == SoundEventKind::OneShot) out.push_back(e.clip);
  return out;
}

} // namespace engine::testing
