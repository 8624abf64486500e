#pragma once

#include "engine/scene/component.h"

// A marker of the scenery; it has no behaviour.
class FM : public engine::Component {};
