/*
 * Plays a gangster's M4 and AK47 shots and reloads on one audio source that it adds to its own
 * object. start copies the clips out of the sound registry and draws one shot clip for each rifle;
 * from then on the sounds go through play, which can also book the next reload step by method
 * name. The names handed to invoke therefore have to match those registered in describe.
 */
#include "game/missions/gangster_sound_controller_new.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/missions/game_play_r.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"

namespace {

constexpr double kM4ClipOutDelay = 0.5;
constexpr double kM4ClipInDelay = 1.3;
constexpr double kAk47ClipInDelay = 1.6;

// Prefers the registry held by GamePlayR and falls back to GameSoundResPlayR's own reference. Null
// when neither is set, which start allows for.
GameSoundResPlayR* registry() {
  if (GameSoundResPlayR* r = GamePlayR::gameSoundResPlay.get()) return r;
  return GameSoundResPlayR::gameSoundResPlayR.get();
}

int drawIndex(const std::vector<engine::AudioClipRef>& clips) {
  return clips.empty() ? 0 : engine::sharedRandom().range(0, static_cast<int>(clips.size()));
}

// Returns a reference, so the out-of-range case needs a static empty clip that outlives the call.
// drawIndex gives 0 for an empty set, and this turns that 0 into a clip that play skips.
const engine::AudioClipRef& at(const std::vector<engine::AudioClipRef>& clips, int i) {
  static const engine::AudioClipRef none;
  return i >= 0 && i < static_cast<int>(clips.size()) ? clips[i] : none;
}

} // namespace

void RifleSoundController::describe(engine::ClassBuilder<RifleSoundController>& c) {
  c.method("M4a1ShootSound", &RifleSoundController::M4a1ShootSound)
      .method("M4a1ClipSound", &RifleSoundController::M4a1ClipSound)
      .method("M4a1ClipOutSound", &RifleSoundController::M4a1ClipOutSound)
      .method("M4a1ClipInSound", &RifleSoundController::M4a1ClipInSound)
      .method("AK47ShootSound", &RifleSoundController::AK47ShootSound)
      .method("AK47ClipSound", &RifleSoundController::AK47ClipSound)
      .method("AK47ClipInSound", &RifleSoundController::AK47ClipInSound);
}

void RifleSoundController::start() {
  engine::AudioSource* source = gameObject()->add<engine::AudioSource>();
  source->setLoop(false);
  source->setPlayOnCreate(false);
  source->setVolume(1);
  source->setRolloff(engine::AudioRolloff::Linear);
  gAudio = source;
  if (GameSoundResPlayR* r = registry()) {
    m4a1ShootClip = r->m4shoot;
    m4a1ClipinClip = r->m4clipin;
    m4a1ClipoutClip = r->m4clipout;
    ak47ShootClip = r->ak47Shoot;
    ak47ClipinClip = r->ak47Clipin;
    ak37ClipoutClip = r->ak37Clipout;
  }
  shootIndex = drawIndex(m4a1ShootClip);
  ak47ShootClipIndex = drawIndex(ak47ShootClip);
}

void RifleSoundController::play(const engine::AudioClipRef& clip, const char* next, double delay) {
  if (!GameR::bSound) return;
  if (gAudio && clip) {
    gAudio->setClip(clip);
    gAudio->play();
  }
  // Booked even when there was no clip to play, so a missing clip-out sound does not cost the
  // clip-in. The switch test above is what breaks a chain.
  if (next) engine::World::get().invoke(*this, next, delay);
}

void RifleSoundController::M4a1ShootSound() {
  play(at(m4a1ShootClip, shootIndex));
}

void RifleSoundController::M4a1ClipSound() {
  // The first step is scheduled whatever the switch: it is the one that checks it.
  engine::World::get().invoke(*this, "M4a1ClipOutSound", kM4ClipOutDelay);
}

void RifleSoundController::M4a1ClipOutSound() {
  // Runs 0.5 s after M4a1ClipSound, which puts the clip-in at 0.5 + 1.3 = 1.8 s into the reload.
  play(m4a1ClipoutClip, "M4a1ClipInSound", kM4ClipInDelay);
}

void RifleSoundController::M4a1ClipInSound() {
  play(m4a1ClipinClip);
}

void RifleSoundController::AK47ShootSound() {
  play(at(ak47ShootClip, ak47ShootClipIndex));
}

void RifleSoundController::AK47ClipSound() {
  // Starts at once, without the M4's lead-in step.
  play(ak37ClipoutClip, "AK47ClipInSound", kAk47ClipInDelay);
}

void RifleSoundController::AK47ClipInSound() {
  play(ak47ClipinClip);
}
