#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/ref.h"
#include "game/player/gun_sound_controller.h"

namespace engine {
class AudioSource;
}

// The gun sound controllers of the character-controller rig, one per gun model. The rig sends
// "ShootSound" and "ShootEmptySound" to its own object and broadcasts "ClipSound" and
// "BoltpullSound"; the arms model sends "BoltpullSound" and "InsertshellSound" upwards. A
// reload plays its clips as a chain of timed calls, each delay counted from the step before;
// a second "ClipSound" starts a second chain beside the first.

// The common shape: the shot, the clip out and, after the member's delay, the clip in.
class ClipInSoundController : public GunSoundController {
public:
  using Base = GunSoundController;
  engine::AudioClipRef Shoot, clipout, clipin, boltpull;
  engine::Ref<engine::AudioSource> audio;

  void ShootSound();
  void ClipSound();
  void ClipInSound();
  void BoltpullSound();

  void awake() override;
  static void describe(engine::ClassBuilder<ClipInSoundController>& c);

protected:
  explicit ClipInSoundController(float clipInDelay) : m_clipInDelay(clipInDelay) {}

private:
  float m_clipInDelay;
};

class An94SoundController : public ClipInSoundController {
public:
  using Base = ClipInSoundController;
  An94SoundController() : ClipInSoundController(0.9f) {}
};

class AnacondaSoundController : public ClipInSoundController {
public:
  using Base = ClipInSoundController;
  AnacondaSoundController() : ClipInSoundController(0.9f) {}
};

class As50gSoundController : public ClipInSoundController {
public:
  using Base = ClipInSoundController;
  As50gSoundController() : ClipInSoundController(1.9f) {}
};

class Balrog1SoundController : public ClipInSoundController {
public:
  using Base = ClipInSoundController;
  Balrog1SoundController() : ClipInSoundController(1.1f) {}
};

class SfgunSoundController : public ClipInSoundController {
public:
  using Base = ClipInSoundController;
  SfgunSoundController() : ClipInSoundController(1.5f) {}
};

// The same shape on a source of its own name.
class AK47SoundController1 : public GunSoundController {
public:
  engine::AudioClipRef Shoot, clipout, clipin, boltpull;
  engine::Ref<engine::AudioSource> ak47Audio;

  void ShootSound();
  void ClipSound();
  void ClipInSound();
  void BoltpullSound();

  void awake() override;
  static void describe(engine::ClassBuilder<AK47SoundController1>& c);
};

// The bolt-action rifle: two sources, the shot on the second so the bolt on the first does not
// cut it; "BoltpullSound" has no receiver, the bolt comes only from its own chains.
class Awp1BLTSoundController : public GunSoundController {
public:
  engine::AudioClipRef Shoot, clipout, clipin, boltpullback, boltpullforward;
  engine::Ref<engine::AudioSource> gunAudio, gunAudio2;

  void ShootSound();
  void ClipSound();
  void ClipInSound();
  void JujiBoltpullSound();
  void JujiBoltpull2Sound();

  void awake() override;
  static void describe(engine::ClassBuilder<Awp1BLTSoundController>& c);
};

class Hk23SoundController : public GunSoundController {
public:
  engine::AudioClipRef Shoot, clipout, clipin, clipin2, boltpull;
  engine::Ref<engine::AudioSource> audio;

  void ShootSound();
  void ClipSound();
  void ClipInSound();
  void ClipInSound2();
  void BoltpullSound();

  void awake() override;
  static void describe(engine::ClassBuilder<Hk23SoundController>& c);
};

// The knife: one of its stab clips at random, and its own sound for a stab into the air.
class KnifeSoundController : public GunSoundController {
public:
  std::vector<engine::AudioClipRef> shoot;
  engine::AudioClipRef shootEmpty, boltpull;
  engine::Ref<engine::AudioSource> audio;

  void ShootSound();
  void ShootEmptySound();
  void BoltpullSound();

  void awake() override;
  static void describe(engine::ClassBuilder<KnifeSoundController>& c);
};

// The belt-fed gun with a spinning barrel. Its spin flags are shared by all its instances and
// read by nothing else.
class M249SoundController : public GunSoundController {
public:
  static bool bSpinUp;
  static bool hasSpinUp;
  static bool bSpinDown;
  static bool hasSpinDown;
  static void resetStatics();

  engine::AudioClipRef Shoot, clipout, clipin, boltpull, spindown;
  engine::Ref<engine::AudioSource> audio;

  void ShootSound();
  void ClipSound();
  void ClipInSound();
  void BoltpullSound();
  void SpinUpDown();
  void SpinDownOver();
  void SpinUpOver();

  void awake() override;
  static void describe(engine::ClassBuilder<M249SoundController>& c);
};

// Its reload ends on the bolt, by a timed call of its own "BoltpullSound".
class M4SoundController : public GunSoundController {
public:
  engine::AudioClipRef Shoot, clipout, clipin, boltpull;
  engine::Ref<engine::AudioSource> audio;

  void ShootSound();
  void ClipSound();
  void ClipInSound();
  void BoltpullSound();

  void awake() override;
  static void describe(engine::ClassBuilder<M4SoundController>& c);
};

class M60gSoundController : public GunSoundController {
public:
  engine::AudioClipRef Shoot, clipout, clipin, clipin2, clipin3, clipin4, boltpull;
  engine::Ref<engine::AudioSource> audio;

  void ShootSound();
  void ClipSound();
  void ClipInSound();
  void ClipInSound2();
  void ClipInSound3();
  void ClipInSound4();
  void BoltpullSound();

  void awake() override;
  static void describe(engine::ClassBuilder<M60gSoundController>& c);
};

class Mg3SoundController : public GunSoundController {
public:
  engine::AudioClipRef Shoot, clipout, clipin, clipin2, clipin3, boltpull;
  engine::Ref<engine::AudioSource> audio;

  void ShootSound();
  void ClipSound();
  void ClipInSound();
  void ClipInSound2();
  void ClipInSound3();
  void BoltpullSound();

  void awake() override;
  static void describe(engine::ClassBuilder<Mg3SoundController>& c);
};

class QbarrelSoundController : public GunSoundController {
public:
  engine::AudioClipRef Shoot, clipout, clipin, clipin2, boltpull;
  engine::Ref<engine::AudioSource> audio;

  void ShootSound();
  void ClipSound();
  void ClipInSound();
  void ClipInSound2();
  void BoltpullSound();

  void awake() override;
  static void describe(engine::ClassBuilder<QbarrelSoundController>& c);
};

// The pump gun: a bolt after every shot, and one shell clip per "InsertshellSound" of the
// arms model's shell-by-shell reload.
class Spas12ex2SoundController : public GunSoundController {
public:
  engine::AudioClipRef Shoot, clipout, clipin, boltpull;
  engine::Ref<engine::AudioSource> audio;

  void ShootSound();
  void ClipSound();
  void ClipInSound();
  void InsertshellSound();
  void BoltpullSound();

  void awake() override;
  static void describe(engine::ClassBuilder<Spas12ex2SoundController>& c);
};

// The second bolt-action rifle: two sources like Awp1BLTSoundController, one bolt clip.
class Trg42SoundController : public GunSoundController {
public:
  engine::AudioClipRef Shoot, clipout, clipin, boltpull;
  engine::Ref<engine::AudioSource> gunAudio, gunAudio2;

  void ShootSound();
  void ClipSound();
  void ClipInSound();
  void JujiBoltpullSound();

  void awake() override;
  static void describe(engine::ClassBuilder<Trg42SoundController>& c);
};
