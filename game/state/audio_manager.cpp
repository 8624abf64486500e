/*
 * Plays looping music tracks in turn and short jingles over them. start() loads the clips and
 * begins the menu track; the menu, weapon and shop calls each pause the other two tracks and then
 * go through PlayAudio. asDict maps a key to an index in asKeyList, where the keyed sources live,
 * while asList pools the sources of keyless sounds.
 */
#include "game/state/audio_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

engine::Ref<AudioManager> AudioManager::Instance;

void AudioManager::resetStatics() {
  Instance.reset();
}

void AudioManager::describe(engine::ClassBuilder<AudioManager>& c) {
  c.method("PlayMenu", &AudioManager::PlayMenu)
      .method("PlayWeapons", &AudioManager::PlayWeapons)
      .method("PlayShop", &AudioManager::PlayShop)
      .method("StopMenu", &AudioManager::StopMenu)
      .method("StopWeapons", &AudioManager::StopWeapons)
      .method("StopShop", &AudioManager::StopShop)
      .method("PlayUpgrade", &AudioManager::PlayUpgrade)
      .method("PlayGet", &AudioManager::PlayGet)
      .method("PlayStartGame", &AudioManager::PlayStartGame)
      .method("StopAudio", &AudioManager::StopAudio);
}

// The clips must be loaded before PlayMenu, which passes bgMusicClip on as it stands.
void AudioManager::start() {
  Instance = this;
  bgMusicClip = engine::AudioClip::load(bgMusicClipPath);
  shopMusicClip = engine::AudioClip::load(shopMusicClipPath);
  weaponMusicClip = engine::AudioClip::load(weaponMusicClipPath);
  startGameClip = engine::AudioClip::load(startGameClipPath);
  upgradeClip = engine::AudioClip::load(upgradeClipPath);
  getClip = engine::AudioClip::load(getClipPath);
  PlayMenu();
}

void AudioManager::onDestroy() {
  // Clears Instance only while it still points here, so a successor that has already started keeps
  // its place.
  if (Instance.get() == this) Instance.reset();
}

engine::AudioSource* AudioManager::addSource(bool loop) {
  engine::AudioSource* s = gameObject()->add<engine::AudioSource>();
  s->setLoop(loop);
  return s;
}

// Looping is fixed when a source is created: a reused source can take a new clip and volume but
// keeps its loop setting. The keyless calls here pass false, so the sources they pool do not loop.
void AudioManager::PlayAudio(const engine::AudioClipRef& clip, float volume,
                             const std::optional<std::string>& key, bool loop, bool override) {
  if (!key) {
    for (auto& pooled : asList) {
      engine::AudioSource* s = pooled.get();
      if (s && !s->isPlaying()) {
        s->setClip(clip);
        s->setVolume(volume);
        s->play();
        return;
      }
    }
  } else if (auto it = asDict.find(*key); it != asDict.end()) {
    engine::AudioSource* s = asKeyList[static_cast<size_t>(it->second)].get();
    if (!s) return;
    if (override) {
      s->setClip(clip);
      s->setVolume(volume);
    } else if (s->isPlaying()) {
      return;
    }
    s->play();
    return;
  }

  engine::AudioSource* s = addSource(loop);
  if (!key) {
    asList.push_back(s);
  } else {
    // The size before the append is the new source's index: the first key gets 0, the second 1.
    // Nothing here removes entries, so stored indexes stay valid.
    asDict[*key] = static_cast<int>(asKeyList.size());
    asKeyList.push_back(s);
  }
  s->setClip(clip);
  s->setVolume(volume);
  s->play();
}

void AudioManager::StopAudio(const std::string& key) {
  auto it = asDict.find(key);
  // A key that has not played yet has no source, which is normal for the first PlayMenu.
  if (it == asDict.end()) return;
  if (engine::AudioSource* s = asKeyList[static_cast<size_t>(it->second)].get()) s->pause();
}

void AudioManager::PlayMenu() {
  StopAudio(weaponMusicClipPath);
  StopAudio(shopMusicClipPath);
  PlayAudio(bgMusicClip, 1, bgMusicClipPath, true, false);
}

void AudioManager::PlayWeapons() {
  StopAudio(bgMusicClipPath);
  StopAudio(shopMusicClipPath);
  PlayAudio(weaponMusicClip, 1, weaponMusicClipPath, true, false);
}

void AudioManager::PlayShop() {
  StopAudio(bgMusicClipPath);
  StopAudio(weaponMusicClipPath);
  PlayAudio(shopMusicClip, 1, shopMusicClipPath, true, false);
}

void AudioManager::StopMenu() {
  StopAudio(bgMusicClipPath);
}

void AudioManager::StopWeapons() {
  StopAudio(weaponMusicClipPath);
}

void AudioManager::StopShop() {
  StopAudio(shopMusicClipPath);
}

void AudioManager::PlayUpgrade() {
  PlayAudio(upgradeClip, 1, std::nullopt, false, false);
}

void AudioManager::PlayGet() {
  PlayAudio(getClip, 1, std::nullopt, false, false);
}

void AudioManager::PlayStartGame() {
  PlayAudio(startGameClip, 1, std::nullopt, false, false);
}
