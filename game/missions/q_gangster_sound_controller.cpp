/*
 * Plays the sniper and knife clips of an opponent. A sniper reload is a chain started by
 * JujiClipSound, where each step plays its clip and passes on the name of the next step with a
 * delay, until the last bolt sound ends it.
 */
#include "game/missions/q_gangster_sound_controller.h"

namespace {

constexpr double kClipInDelay = 1.0;
constexpr double kBoltDelay = 0.5;

} // namespace

void QGangsterSoundController::describe(engine::ClassBuilder<QGangsterSoundController>& c) {
  // The chain below refers to its steps by these strings, so a renamed method has to change in
  // both places.
  c.method("JujiShootSound", &QGangsterSoundController::JujiShootSound)
      .method("JujiClipSound", &QGangsterSoundController::JujiClipSound)
      .method("JujiClipInSound", &QGangsterSoundController::JujiClipInSound)
      .method("JujiBoltpullSound", &QGangsterSoundController::JujiBoltpullSound)
      .method("JujiBoltpull2Sound", &QGangsterSoundController::JujiBoltpull2Sound)
      .method("KnifeShoot", &QGangsterSoundController::KnifeShoot)
      .field("awpShoot", &QGangsterSoundController::awpShoot)
      .field("awpClipin", &QGangsterSoundController::awpClipin)
      .field("awpClipout", &QGangsterSoundController::awpClipout)
      .field("awpBoltpullback", &QGangsterSoundController::awpBoltpullback)
      .field("awpBoltpullforward", &QGangsterSoundController::awpBoltpullforward)
      .field("knifeShoot", &QGangsterSoundController::knifeShoot);
}

void QGangsterSoundController::JujiShootSound() {
  play(awpShoot);
}

void QGangsterSoundController::JujiClipSound() {
  // With the delays added up, the magazine goes in at 1.0 s, the bolt goes back at 1.5 s and
  // forward at 2.0 s.
  play(awpClipout, "JujiClipInSound", kClipInDelay);
}

void QGangsterSoundController::JujiClipInSound() {
  play(awpClipin, "JujiBoltpullSound", kBoltDelay);
}

void QGangsterSoundController::JujiBoltpullSound() {
  play(awpBoltpullback, "JujiBoltpull2Sound", kBoltDelay);
}

void QGangsterSoundController::JujiBoltpull2Sound() {
  play(awpBoltpullforward);
}

void QGangsterSoundController::KnifeShoot() {
  // An index outside the list, or an empty list, plays nothing.
  if (knifeShootIndex >= 0 && knifeShootIndex < static_cast<int>(knifeShoot.size()))
    play(knifeShoot[knifeShootIndex]);
}
