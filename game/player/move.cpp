/*
 * Flies an object forward every frame and plays one ricochet after a random delay of 0.7 to 1.5 s.
 */
#include "game/player/move.h"

#include "engine/core/random.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/state/game_sound_res_play_r.h"

void Move::start() {
  engine::World::get().invoke(*this, "PlayRicochet", engine::sharedRandom().range(0.7f, 1.5f));
}

void Move::update() {
  // At speed 10 a frame of 0.02 s moves it 0.2 units.
  transform().translate(transform().forward() * moveSpeed * engine::Time::deltaTime(),
                        engine::Space::World);
}

void Move::PlayRicochet() {
  // The registry itself stays silent while the sound is switched off.
  if (GameSoundResPlayR* sounds = GameSoundResPlayR::gameSoundResPlayR.get())
    sounds->PlayRicochet();
}

void Move::describe(engine::ClassBuilder<Move>& c) {
  // This name has to match the string that start passes to invoke.
  c.method("PlayRicochet", &Move::PlayRicochet);
  c.field("moveSpeed", &Move::moveSpeed);
}
