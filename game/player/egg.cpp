#include "game/player/egg.h"

#include <cmath>

#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

bool Egg::bHasEgg{};
engine::Ref<engine::GameObject> Egg::eggTran;
float Egg::liveTime{};

void Egg::resetStatics() {
  bHasEgg = false;
  eggTran.reset();
  liveTime = kFirstLiveTime;
}

void Egg::start() {
  vec3 = glm::vec3(-90, 0, 0);
  eggTran = gameObject();
  bHasEgg = true;
  eggStartTime = engine::Time::time();
}

void Egg::lateUpdate() {
  engine::Transform& t = transform();
  // Lies on its side and spins about the vertical by the frame time in radians. The turn is
  // taken on the yaw directly: read back from a body lying at -90 degrees the yaw is not
  // reliable (the pitch locks it together with the roll).
  vec3 = glm::vec3(-90, vec3.y + glm::degrees(engine::Time::deltaTime()), 0);
  vec3.y = std::fmod(vec3.y, 360.0f);
  t.setEulerAngles(vec3);
  if (liveTime - (engine::Time::time() - eggStartTime) <= 0) {
    bHasEgg = false;
    engine::World::get().destroy(gameObject());
  }
}

void Egg::onDestroy() {
  bHasEgg = false;
}

void Egg::describe(engine::ClassBuilder<Egg>& c) {
  (void)c;
}
