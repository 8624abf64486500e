#pragma once

#include <vector>

#include "game/missions/gangster_sound_controller_new.h"

// The rifle, sniper-rifle and knife sounds of a state-machine opponent; the sniper and knife
// clips come from the template.
class QGangsterSoundController : public RifleSoundController {
public:
  using Base = RifleSoundController;
  engine::AudioClipRef awpShoot;
  engine::AudioClipRef awpClipin;
  engine::AudioClipRef awpClipout;
  engine::AudioClipRef awpBoltpullback;
  engine::AudioClipRef awpBoltpullforward;
  std::vector<engine::AudioClipRef> knifeShoot;
  int knifeShootIndex = 0;

  void JujiShootSound();
  void JujiClipSound();
  void JujiClipInSound();
  void JujiBoltpullSound();
  void JujiBoltpull2Sound();
  void KnifeShoot();

  static void describe(engine::ClassBuilder<QGangsterSoundController>& c);
};
