/*
 * Registers the listener component under its name during static initialisation.
 */
#include "engine/audio/audio_listener.h"

#include "engine/scene/world.h"

namespace engine {

namespace {
const bool kRegistered = registerComponent<AudioListener>("AudioListener");
} // namespace

} // namespace engine
