/*
 * Makes sure a scene has the game's root object, and provides the component that keeps one object
 * alive across scene loads.
 */
#include "ui/ingame/load_game.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

engine::Ref<engine::GameObject> LoadLevelUnDestroy::Instance;

void LoadGame::describe(engine::ClassBuilder<LoadGame>& c) {
  c.field("game", &LoadGame::game);
}

void LoadGame::start() {
  engine::World& world = engine::World::get();
  // An existing root wins, so entering another scene does not make a second one.
  if (world.findWithTag(kRootTag)) return;
  if (!game) {
    engine::log::warning("LoadGame: no game template to make the root object from");
    return;
  }
  if (engine::GameObject* root = world.instantiate(game)) root->setName(kRootName);
}

void LoadLevelUnDestroy::resetStatics() {
  Instance.reset();
}

void LoadLevelUnDestroy::describe(engine::ClassBuilder<LoadLevelUnDestroy>& /*c*/) {}

void LoadLevelUnDestroy::awake() {
  engine::World& world = engine::World::get();
  // The first object to awake keeps the slot; the reference is set only once.
  if (Instance) {
    world.destroy(gameObject());
    return;
  }
  Instance = gameObject();
  world.keepAcrossLoads(gameObject());
}
