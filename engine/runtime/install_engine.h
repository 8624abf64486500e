#pragma once

#include <functional>

namespace engine {

// Registers the engine's component types, built-in systems and static resets, in that order of
// listing, then runs those resets once so every static holds its initial value before any code
// reads it. Idempotent; the kit's and the game's installs call it first.
void installEngine();

// A layer's install: the first call runs `body` (which registers the layer's entries), then the
// static resets that `body` registered, in order. Later calls do nothing.
void installLayer(bool& installed, const std::function<void()>& body);

} // namespace engine
