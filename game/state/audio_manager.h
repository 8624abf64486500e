#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

// Music and jingles, loaded from the packaged "Audio/" clips. Not silenced by GameR::bSound.
// Music tracks keep their own sources, keyed by path, so a paused track resumes where it was;
// jingles take the first idle pooled source, and a new one only when every source is busy.
class AudioManager : public engine::Component {
public:
  // The music component of the loaded scene, set at its first update.
  static engine::Ref<AudioManager> Instance;
  // Empty until a scene with music runs.
  static void resetStatics();

  std::string bgMusicClipPath = "Audio/menubg";
  std::string shopMusicClipPath = "Audio/shopbg";
  std::string weaponMusicClipPath = "Audio/weapons";
  std::string startGameClipPath = "Audio/startgame";
  std::string upgradeClipPath = "Audio/upgrade";
  std::string getClipPath = "Audio/get";
  std::string defenseMusicClipPath;

  engine::AudioClipRef bgMusicClip;
  engine::AudioClipRef shopMusicClip;
  engine::AudioClipRef weaponMusicClip;
  engine::AudioClipRef startGameClip;
  engine::AudioClipRef upgradeClip;
  engine::AudioClipRef getClip;
  engine::AudioClipRef defenseMusicClip;

  std::vector<engine::Ref<engine::AudioSource>> asList;
  std::vector<engine::Ref<engine::AudioSource>> asKeyList;
  std::map<std::string, int> asDict;

  // Without a key: a pooled one-shot. With a key: that key's own source; without override a
  // source still playing is left alone, and a paused one resumes.
  void PlayAudio(const engine::AudioClipRef& clip, float volume,
                 const std::optional<std::string>& key, bool loop, bool override);
  // Pauses the key's source, so a later play resumes it.
  void StopAudio(const std::string& key);

  void PlayMenu();
  void PlayWeapons();
  void PlayShop();
  void StopMenu();
  void StopWeapons();
  void StopShop();
  void PlayUpgrade();
  void PlayGet();
  void PlayStartGame();

  void start() override;
  void onDestroy() override;
  static void describe(engine::ClassBuilder<AudioManager>& c);

private:
  engine::AudioSource* addSource(bool loop);
};
