/*
 * Plays a gangster's shots, reload steps and death cries on the single audio source that awake
 * adds, so a new clip takes the place of the one before it. Clips are looked up in the registry at
 * the moment of each sound, and a missing registry or clip just leaves that sound out. A reload is
 * a chain of calls by method name, each step booking the next, so the names must match those in
 * describe.
 */
#include "game/missions/gangster_sound_controller_s.h"

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/missions/game_play_r.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"

namespace {

// A shot sound already this far into its clip may be cut by the next shot.
constexpr float kShotOverlap = 0.11f;

// The registry the bootstrap published, else the one the scene created.
GameSoundResPlayR* registry() {
  if (GameSoundResPlayR* r = GamePlayR::gameSoundResPlay.get()) return r;
  return GameSoundResPlayR::gameSoundResPlayR.get();
}

} // namespace

void GangsterSoundControllerS::describe(engine::ClassBuilder<GangsterSoundControllerS>& c) {
  c.method("AK47ShootSound", &GangsterSoundControllerS::AK47ShootSound)
      .method("GunShootSound", &GangsterSoundControllerS::GunShootSound)
      .method("AK47ClipSound", &GangsterSoundControllerS::AK47ClipSound)
      .method("AK47ClipInSound", &GangsterSoundControllerS::AK47ClipInSound)
      .method("GunClipSound", &GangsterSoundControllerS::GunClipSound)
      .method("GunClipOutSound", &GangsterSoundControllerS::GunClipOutSound)
      .method("GunClipInSound", &GangsterSoundControllerS::GunClipInSound)
      .method("GunBoltpullSound", &GangsterSoundControllerS::GunBoltpullSound)
      .method("PlayerdDie", &GangsterSoundControllerS::PlayerdDie);
}

void GangsterSoundControllerS::awake() {
  engine::AudioSource* source = gameObject()->add<engine::AudioSource>();
  source->setLoop(false);
  source->setPlayOnCreate(false);
  source->setVolume(1);
  source->setRolloff(engine::AudioRolloff::Linear);
  audio = source;
}

// Takes no notice of the sound switch: callers have tested GameR::bSound before they get here.
void GangsterSoundControllerS::play(const engine::AudioClipRef& clip) {
  if (!audio || !clip) return;
  audio->setClip(clip);
  audio->play();
}

void GangsterSoundControllerS::shot(const std::vector<engine::AudioClipRef>& clips, int& index) {
  if (!GameR::bSound || !audio || clips.empty()) return;
  // Looks at the source whatever clip it is playing: a shot 0.05 s into the current clip is
  // dropped, one at 0.2 s cuts it off. Without this, rapid calls would keep restarting a clip that
  // has barely begun.
  if (audio->isPlaying() && audio->time() <= kShotOverlap) return;
  // Covers the first shot, with index at -1, and a set now too short for an earlier pick. The
  // result is written back through the reference to ak47Index or m4Index, so later shots reuse it.
  if (index < 0 || index >= static_cast<int>(clips.size()))
    index = engine::sharedRandom().range(0, static_cast<int>(clips.size()));
  play(clips[index]);
}

void GangsterSoundControllerS::AK47ShootSound() {
  if (GameSoundResPlayR* r = registry()) shot(r->ak47Shoot, ak47Index);
}

void GangsterSoundControllerS::GunShootSound() {
  if (GameSoundResPlayR* r = registry()) shot(r->m4shoot, m4Index);
}

void GangsterSoundControllerS::AK47ClipSound() {
  if (!GameR::bSound) return;
  if (GameSoundResPlayR* r = registry()) play(r->ak37Clipout);
  // Booked even if the registry is missing, so the clip-in still gets its turn.
  engine::World::get().invoke(*this, "AK47ClipInSound", 1.7);
}

void GangsterSoundControllerS::AK47ClipInSound() {
  if (!GameR::bSound) return;
  if (GameSoundResPlayR* r = registry()) play(r->ak47Clipin);
}

// The clip-out falls at 0.3 s and the clip-in at 0.3 + 0.2 = 0.5 s. Each step tests the switch
// again, so turning the sound off in between ends the chain at the next step.
void GangsterSoundControllerS::GunClipSound() {
  if (!GameR::bSound) return;
  engine::World::get().invoke(*this, "GunClipOutSound", 0.3);
}

void GangsterSoundControllerS::GunClipOutSound() {
  if (!GameR::bSound) return;
  if (GameSoundResPlayR* r = registry()) play(r->m4clipout);
  engine::World::get().invoke(*this, "GunClipInSound", 0.2);
}

void GangsterSoundControllerS::GunClipInSound() {
  if (!GameR::bSound) return;
  if (GameSoundResPlayR* r = registry()) play(r->m4clipin);
  engine::World::get().invoke(*this, "GunBoltpullSound", 0.8);
}

void GangsterSoundControllerS::GunBoltpullSound() {}

void GangsterSoundControllerS::PlayerdDie() {
  if (!GameR::bSound) return;
  GameSoundResPlayR* r = registry();
  if (!r || r->die.empty()) return;
  // Drawn afresh on each call, with no index kept as there is for shots. The empty test above has
  // to come first, since the draw needs at least one clip.
  play(r->die[engine::sharedRandom().range(0, static_cast<int>(r->die.size()))]);
}
