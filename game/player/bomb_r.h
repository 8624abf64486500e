#pragma once

#include "engine/scene/component.h"

// Marks the character-controller rig's thrown grenade; it has no behaviour of its own.
class BombR : public engine::Component {};
