#include "game/player/ironsights.h"

#include "engine/scene/world.h"

namespace {
const bool kRegistered = engine::registerComponent<Ironsights>("Ironsights");
}

void Ironsights::describe(engine::ClassBuilder<Ironsights>& c) {
  c.field("playerObj", &Ironsights::playerObj)
      .field("weaponObj", &Ironsights::weaponObj)
      .field("CameraObj", &Ironsights::CameraObj)
      .field("zoomMode", &Ironsights::zoomMode);
}
