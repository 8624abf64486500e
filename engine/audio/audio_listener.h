#pragma once

#include "engine/scene/component.h"

namespace engine {

// Where sound is heard from; the game keeps one on the main camera and switches it with the
// component's enabled flag. Nothing is heard here, so the component only holds that flag.
class AudioListener : public Component {};

} // namespace engine
