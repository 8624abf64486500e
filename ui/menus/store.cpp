#include "ui/menus/store.h"

#include "engine/core/text.h"
#include "engine/scene/world.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_r.h"
#include "game/state/prop_manager_r.h"

engine::Ref<Store> Store::storeScript;

namespace {

const bool kRegistered = engine::registerComponent<Store>("Store");
const bool kReset = [] {
  engine::World::registerStaticReset([] { Store::storeScript.reset(); });
  return true;
}();

} // namespace

void Store::describe(engine::ClassBuilder<Store>& c) {
  c.method("UpdateStore", &Store::UpdateStore);
}

void Store::awake() {
  storeScript = this;
}

void Store::onDestroy() {
  if (storeScript.get() == this) storeScript.reset();
}

void Store::UpdateStore() {
  if (GameR::propManager)
    medicalLabel = engine::text::formatInt(GameR::propManager->medical->count);
  if (PlayerRManager::player) coinsLabel = engine::text::formatInt(PlayerRManager::player->coins);
}
