#pragma once

#include "engine/scene/component.h"

// Base of the older ad bridge; pausing and resuming the app shows nothing.
class AdsFromResume : public engine::Component {
public:
  static void describe(engine::ClassBuilder<AdsFromResume>& c);
};
