/*
 * Plays the shot, reload and bolt sounds of the guns, with one class for each set of clips and
 * timings. Each describe lists clip fields and methods by name, awake makes the audio source or
 * sources, and the sound methods hand a clip to the shared step. A reload in several parts is a
 * chain: a method plays its part and names the method that a timed call runs after a fixed delay.
 * Until awake has run there is no source to play on. M249SoundController alone also keeps static
 * spin flags, which its shots and timed calls change.
 */
#include "game/player/gun_sound_controllers.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/scene/timed_calls.h"
#include "game/state/game_r.h"

// --- ClipInSoundController ---

void ClipInSoundController::describe(engine::ClassBuilder<ClipInSoundController>& c) {
  using S = ClipInSoundController;
  // The timed call in ClipSound finds ClipInSound by its text, so renaming a chained method means
  // changing the string there as well as the entry here.
  c.field("Shoot", &S::Shoot)
      .field("clipout", &S::clipout)
      .field("clipin", &S::clipin)
      .field("boltpull", &S::boltpull)
      .method("ShootSound", &S::ShootSound)
      .method("ClipSound", &S::ClipSound)
      .method("ClipInSound", &S::ClipInSound)
      .method("BoltpullSound", &S::BoltpullSound);
}

void ClipInSoundController::awake() {
  // Shoot is just the clip the source starts with; step puts in its own clip before it plays.
  audio = addSource(Shoot);
}

void ClipInSoundController::ShootSound() {
  step(audio, Shoot);
}

void ClipInSoundController::ClipSound() {
  // The delay is a member here, while the other controllers write theirs as literals.
  step(audio, clipout, "ClipInSound", m_clipInDelay);
}

void ClipInSoundController::ClipInSound() {
  step(audio, clipin);
}

void ClipInSoundController::BoltpullSound() {
  // The reload chain ends at ClipInSound, so the bolt sound needs a call of its own.
  step(audio, boltpull);
}

// --- AK47SoundController1 ---

void AK47SoundController1::describe(engine::ClassBuilder<AK47SoundController1>& c) {
  using S = AK47SoundController1;
  c.field("Shoot", &S::Shoot)
      .field("clipout", &S::clipout)
      .field("clipin", &S::clipin)
      .field("boltpull", &S::boltpull)
      .method("ShootSound", &S::ShootSound)
      .method("ClipSound", &S::ClipSound)
      .method("ClipInSound", &S::ClipInSound)
      .method("BoltpullSound", &S::BoltpullSound);
}

void AK47SoundController1::awake() {
  ak47Audio = addSource(Shoot);
}

void AK47SoundController1::ShootSound() {
  step(ak47Audio, Shoot);
}

void AK47SoundController1::ClipSound() {
  // Both parts share one source, so a clipout longer than 1.6 s is cut when clipin starts.
  step(ak47Audio, clipout, "ClipInSound", 1.6f);
}

void AK47SoundController1::ClipInSound() {
  step(ak47Audio, clipin);
}

void AK47SoundController1::BoltpullSound() {
  step(ak47Audio, boltpull);
}

// --- Awp1BLTSoundController ---

void Awp1BLTSoundController::describe(engine::ClassBuilder<Awp1BLTSoundController>& c) {
  using S = Awp1BLTSoundController;
  c.field("Shoot", &S::Shoot)
      .field("clipout", &S::clipout)
      .field("clipin", &S::clipin)
      .field("boltpullback", &S::boltpullback)
      .field("boltpullforward", &S::boltpullforward)
      .method("ShootSound", &S::ShootSound)
      .method("ClipSound", &S::ClipSound)
      .method("ClipInSound", &S::ClipInSound)
      .method("JujiBoltpullSound", &S::JujiBoltpullSound)
      .method("JujiBoltpull2Sound", &S::JujiBoltpull2Sound);
}

void Awp1BLTSoundController::awake() {
  // Two sources let sounds overlap: shots play on gunAudio2, while reload and bolt sounds use
  // gunAudio. With a single source the bolt would cut the tail of the shot.
  gunAudio = addSource(Shoot);
  gunAudio2 = addSource(Shoot);
}

void Awp1BLTSoundController::ShootSound() {
  // A shot works the bolt by itself: shot at 0 s, boltpullback at 0.6 s, boltpullforward at 1.1 s.
  step(gunAudio2, Shoot, "JujiBoltpullSound", 0.6f);
}

void Awp1BLTSoundController::ClipSound() {
  // The whole reload runs clipout at 0 s, clipin at 1.0 s, boltpullback at 1.5 s and
  // boltpullforward at 2.0 s.
  step(gunAudio, clipout, "ClipInSound", 1.0f);
}

void Awp1BLTSoundController::ClipInSound() {
  step(gunAudio, clipin, "JujiBoltpullSound", 0.5f);
}

void Awp1BLTSoundController::JujiBoltpullSound() {
  // Both the shot chain and the reload chain pass through here, so changing this delay shifts the
  // end of both.
  step(gunAudio, boltpullback, "JujiBoltpull2Sound", 0.5f);
}

void Awp1BLTSoundController::JujiBoltpull2Sound() {
  step(gunAudio, boltpullforward);
}

// --- Hk23SoundController ---

void Hk23SoundController::describe(engine::ClassBuilder<Hk23SoundController>& c) {
  using S = Hk23SoundController;
  c.field("Shoot", &S::Shoot)
      .field("clipout", &S::clipout)
      .field("clipin", &S::clipin)
      .field("clipin2", &S::clipin2)
      .field("boltpull", &S::boltpull)
      .method("ShootSound", &S::ShootSound)
      .method("ClipSound", &S::ClipSound)
      .method("ClipInSound", &S::ClipInSound)
      .method("ClipInSound2", &S::ClipInSound2)
      .method("BoltpullSound", &S::BoltpullSound);
}

void Hk23SoundController::awake() {
  audio = addSource(Shoot);
}

void Hk23SoundController::ShootSound() {
  step(audio, Shoot);
}

void Hk23SoundController::ClipSound() {
  // The insertion has two parts: clipout at 0 s, clipin at 1.1 s, clipin2 at 2.2 s. The bolt is
  // not in the chain.
  step(audio, clipout, "ClipInSound", 1.1f);
}

void Hk23SoundController::ClipInSound() {
  step(audio, clipin, "ClipInSound2", 1.1f);
}

void Hk23SoundController::ClipInSound2() {
  step(audio, clipin2);
}

void Hk23SoundController::BoltpullSound() {
  step(audio, boltpull);
}

// --- KnifeSoundController ---

void KnifeSoundController::describe(engine::ClassBuilder<KnifeSoundController>& c) {
  using S = KnifeSoundController;
  c.field("shoot", &S::shoot)
      .field("shootEmpty", &S::shootEmpty)
      .field("boltpull", &S::boltpull)
      .method("ShootSound", &S::ShootSound)
      .method("ShootEmptySound", &S::ShootEmptySound)
      .method("BoltpullSound", &S::BoltpullSound);
}

void KnifeSoundController::awake() {
  // shoot is a list in this class, so the single clip shootEmpty is the one the source starts
  // with.
  audio = addSource(shootEmpty);
}

void KnifeSoundController::ShootSound() {
  // Checked first so that a silent stab draws nothing from the shared random source.
  if (!GameR::bSound || shoot.empty()) return;
  // The size goes in as the upper bound, which relies on range leaving that bound out: with three
  // clips the index must be 0, 1 or 2. The empty list has already returned, so the range holds at
  // least one index.
  step(audio, shoot[engine::sharedRandom().range(0, static_cast<int>(shoot.size()))]);
}

void KnifeSoundController::ShootEmptySound() {
  step(audio, shootEmpty);
}

void KnifeSoundController::BoltpullSound() {
  step(audio, boltpull);
}

// --- M249SoundController ---

bool M249SoundController::bSpinUp{};
bool M249SoundController::hasSpinUp{};
bool M249SoundController::bSpinDown{};
bool M249SoundController::hasSpinDown{};

// Sets the starting state of the spin flags, which differs from their definitions: those leave all
// four false, while here bSpinUp becomes true. The flags are static, so a reset reaches every
// instance at once.
void M249SoundController::resetStatics() {
  bSpinUp = true;
  hasSpinUp = false;
  bSpinDown = false;
  hasSpinDown = false;
}

void M249SoundController::describe(engine::ClassBuilder<M249SoundController>& c) {
  using S = M249SoundController;
  c.field("Shoot", &S::Shoot)
      .field("clipout", &S::clipout)
      .field("clipin", &S::clipin)
      .field("boltpull", &S::boltpull)
      .field("spindown", &S::spindown)
      .method("ShootSound", &S::ShootSound)
      .method("ClipSound", &S::ClipSound)
      .method("ClipInSound", &S::ClipInSound)
      .method("BoltpullSound", &S::BoltpullSound)
      .method("SpinUpDown", &S::SpinUpDown)
      .method("SpinDownOver", &S::SpinDownOver)
      .method("SpinUpOver", &S::SpinUpOver);
}

void M249SoundController::awake() {
  audio = addSource(Shoot);
}

void M249SoundController::ShootSound() {
  // With the sound off the shot leaves the spin flags as they were.
  if (!step(audio, Shoot)) return;
  bSpinDown = true;
  // Reopens SpinUpDown, which does its work once and then returns early until the next audible
  // shot or a reset.
  hasSpinDown = false;
}

void M249SoundController::ClipSound() {
  step(audio, clipout, "ClipInSound", 1.6f);
}

void M249SoundController::ClipInSound() {
  step(audio, clipin);
}

void M249SoundController::BoltpullSound() {
  step(audio, boltpull);
}

void M249SoundController::SpinUpDown() {
  if (hasSpinDown) return;
  // Scheduled directly and not through step, so the flags still change after 1.669 s when the
  // sound is off or the source is gone.
  engine::invoke(*this, "SpinDownOver", 1.669);
  hasSpinDown = true;
  bSpinUp = true;
  engine::AudioSource* source = audio.get();
  if (!source) return;
  std::string playing = source->clipName();
  // The spin-down clip replaces just these two clips, compared by name. If the source holds
  // another one, such as clipout during a reload, it is left alone. Renaming either clip asset
  // would silence the spin-down.
  if (playing == "m134-2" || playing == "m134_spinup_0") step(audio, spindown);
}

// Ends the spin-down begun by SpinUpDown. hasSpinDown stays true on purpose of the latch: clearing
// it here would let SpinUpDown run again without a new shot.
void M249SoundController::SpinDownOver() {
  bSpinDown = false;
  bSpinUp = true;
  hasSpinUp = false;
}

void M249SoundController::SpinUpOver() {
  // bSpinUp becomes true again through SpinUpDown, SpinDownOver or resetStatics.
  bSpinUp = false;
  hasSpinUp = false;
}

// --- M4SoundController ---

void M4SoundController::describe(engine::ClassBuilder<M4SoundController>& c) {
  using S = M4SoundController;
  c.field("Shoot", &S::Shoot)
      .field("clipout", &S::clipout)
      .field("clipin", &S::clipin)
      .field("boltpull", &S::boltpull)
      .method("ShootSound", &S::ShootSound)
      .method("ClipSound", &S::ClipSound)
      .method("ClipInSound", &S::ClipInSound)
      .method("BoltpullSound", &S::BoltpullSound);
}

void M4SoundController::awake() {
  audio = addSource(Shoot);
}

void M4SoundController::ShootSound() {
  step(audio, Shoot);
}

void M4SoundController::ClipSound() {
  // Here the bolt belongs to the reload: clipout at 0 s, clipin at 0.25 s, boltpull at 0.85 s.
  step(audio, clipout, "ClipInSound", 0.25f);
}

void M4SoundController::ClipInSound() {
  step(audio, clipin, "BoltpullSound", 0.6f);
}

void M4SoundController::BoltpullSound() {
  step(audio, boltpull);
}

// --- M60gSoundController ---

void M60gSoundController::describe(engine::ClassBuilder<M60gSoundController>& c) {
  using S = M60gSoundController;
  c.field("Shoot", &S::Shoot)
      .field("clipout", &S::clipout)
      .field("clipin", &S::clipin)
      .field("clipin2", &S::clipin2)
      .field("clipin3", &S::clipin3)
      .field("clipin4", &S::clipin4)
      .field("boltpull", &S::boltpull)
      .method("ShootSound", &S::ShootSound)
      .method("ClipSound", &S::ClipSound)
      .method("ClipInSound", &S::ClipInSound)
      .method("ClipInSound2", &S::ClipInSound2)
      .method("ClipInSound3", &S::ClipInSound3)
      .method("ClipInSound4", &S::ClipInSound4)
      .method("BoltpullSound", &S::BoltpullSound);
}

void M60gSoundController::awake() {
  audio = addSource(Shoot);
}

void M60gSoundController::ShootSound() {
  step(audio, Shoot);
}

void M60gSoundController::ClipSound() {
  // The longest chain in the file: clipout at 0 s, clipin at 1.0 s, clipin2 at 2.0 s, clipin3 at
  // 2.5 s and clipin4 at 3.0 s.
  step(audio, clipout, "ClipInSound", 1.0f);
}

void M60gSoundController::ClipInSound() {
  step(audio, clipin, "ClipInSound2", 1.0f);
}

void M60gSoundController::ClipInSound2() {
  step(audio, clipin2, "ClipInSound3", 0.5f);
}

void M60gSoundController::ClipInSound3() {
  step(audio, clipin3, "ClipInSound4", 0.5f);
}

void M60gSoundController::ClipInSound4() {
  // No next method is named, so the chain stops before the bolt sound.
  step(audio, clipin4);
}

void M60gSoundController::BoltpullSound() {
  step(audio, boltpull);
}

// --- Mg3SoundController ---

void Mg3SoundController::describe(engine::ClassBuilder<Mg3SoundController>& c) {
  using S = Mg3SoundController;
  c.field("Shoot", &S::Shoot)
      .field("clipout", &S::clipout)
      .field("clipin", &S::clipin)
      .field("clipin2", &S::clipin2)
      .field("clipin3", &S::clipin3)
      .field("boltpull", &S::boltpull)
      .method("ShootSound", &S::ShootSound)
      .method("ClipSound", &S::ClipSound)
      .method("ClipInSound", &S::ClipInSound)
      .method("ClipInSound2", &S::ClipInSound2)
      .method("ClipInSound3", &S::ClipInSound3)
      .method("BoltpullSound", &S::BoltpullSound);
}

void Mg3SoundController::awake() {
  audio = addSource(Shoot);
}

void Mg3SoundController::ShootSound() {
  step(audio, Shoot);
}

void Mg3SoundController::ClipSound() {
  // Delays add up along the chain: clipin at 1.0 s, clipin2 at 2.2 s, clipin3 at 3.7 s.
  step(audio, clipout, "ClipInSound", 1.0f);
}

void Mg3SoundController::ClipInSound() {
  step(audio, clipin, "ClipInSound2", 1.2f);
}

void Mg3SoundController::ClipInSound2() {
  step(audio, clipin2, "ClipInSound3", 1.5f);
}

void Mg3SoundController::ClipInSound3() {
  step(audio, clipin3);
}

void Mg3SoundController::BoltpullSound() {
  step(audio, boltpull);
}

// --- QbarrelSoundController ---

void QbarrelSoundController::describe(engine::ClassBuilder<QbarrelSoundController>& c) {
  using S = QbarrelSoundController;
  c.field("Shoot", &S::Shoot)
      .field("clipout", &S::clipout)
      .field("clipin", &S::clipin)
      .field("clipin2", &S::clipin2)
      .field("boltpull", &S::boltpull)
      .method("ShootSound", &S::ShootSound)
      .method("ClipSound", &S::ClipSound)
      .method("ClipInSound", &S::ClipInSound)
      .method("ClipInSound2", &S::ClipInSound2)
      .method("BoltpullSound", &S::BoltpullSound);
}

void QbarrelSoundController::awake() {
  audio = addSource(Shoot);
}

void QbarrelSoundController::ShootSound() {
  step(audio, Shoot);
}

void QbarrelSoundController::ClipSound() {
  // clipin follows at 0.8 s and clipin2 at 2.3 s, all on the one source.
  step(audio, clipout, "ClipInSound", 0.8f);
}

void QbarrelSoundController::ClipInSound() {
  step(audio, clipin, "ClipInSound2", 1.5f);
}

void QbarrelSoundController::ClipInSound2() {
  step(audio, clipin2);
}

void QbarrelSoundController::BoltpullSound() {
  step(audio, boltpull);
}

// --- Spas12ex2SoundController ---

void Spas12ex2SoundController::describe(engine::ClassBuilder<Spas12ex2SoundController>& c) {
  using S = Spas12ex2SoundController;
  c.field("Shoot", &S::Shoot)
      .field("clipout", &S::clipout)
      .field("clipin", &S::clipin)
      .field("boltpull", &S::boltpull)
      .method("ShootSound", &S::ShootSound)
      .method("ClipSound", &S::ClipSound)
      .method("ClipInSound", &S::ClipInSound)
      .method("InsertshellSound", &S::InsertshellSound)
      .method("BoltpullSound", &S::BoltpullSound);
}

void Spas12ex2SoundController::awake() {
  audio = addSource(Shoot);
}

void Spas12ex2SoundController::ShootSound() {
  // The bolt sound follows each shot on the same source, so whatever is left of the shot clip
  // after 0.5 s is cut.
  step(audio, Shoot, "BoltpullSound", 0.5f);
}

void Spas12ex2SoundController::ClipSound() {
  step(audio, clipout, "ClipInSound", 1.5f);
}

void Spas12ex2SoundController::ClipInSound() {
  step(audio, clipin);
}

void Spas12ex2SoundController::InsertshellSound() {
  // Uses the same clip as ClipInSound but stands outside the reload chain, so it can be called
  // once for each insertion. Changing clipin changes both sounds.
  step(audio, clipin);
}

void Spas12ex2SoundController::BoltpullSound() {
  step(audio, boltpull);
}

// --- Trg42SoundController ---

void Trg42SoundController::describe(engine::ClassBuilder<Trg42SoundController>& c) {
  using S = Trg42SoundController;
  c.field("Shoot", &S::Shoot)
      .field("clipout", &S::clipout)
      .field("clipin", &S::clipin)
      .field("boltpull", &S::boltpull)
      .method("ShootSound", &S::ShootSound)
      .method("ClipSound", &S::ClipSound)
      .method("ClipInSound", &S::ClipInSound)
      .method("JujiBoltpullSound", &S::JujiBoltpullSound);
}

void Trg42SoundController::awake() {
  // Shots get gunAudio2 to themselves, so the bolt sound 0.6 s later on gunAudio does not cut
  // them.
  gunAudio = addSource(Shoot);
  gunAudio2 = addSource(Shoot);
}

void Trg42SoundController::ShootSound() {
  step(gunAudio2, Shoot, "JujiBoltpullSound", 0.6f);
}

void Trg42SoundController::ClipSound() {
  // The reload ends with the bolt: clipout at 0 s, clipin at 1.4 s, boltpull at 2.2 s.
  step(gunAudio, clipout, "ClipInSound", 1.4f);
}

void Trg42SoundController::ClipInSound() {
  step(gunAudio, clipin, "JujiBoltpullSound", 0.8f);
}

void Trg42SoundController::JujiBoltpullSound() {
  // Last step of both the shot and the reload chain; one clip covers the whole bolt movement, so
  // nothing more is scheduled.
  step(gunAudio, boltpull);
}
