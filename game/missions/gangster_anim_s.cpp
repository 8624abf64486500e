#include "game/missions/gangster_anim_s.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace {

constexpr const char* kFastClips[] = {"run_shootfront_AK47", "run_shootfront_ShotGun",
                                      "run_shootup_AK47", "run_shootup_ShotGun"};
constexpr float kFastClipSpeed = 2.0f;

bool playsOnce(const std::string& clip) {
  return clip.rfind("die", 0) == 0 || clip.find("reload") != std::string::npos;
}

} // namespace

void GangsterAnimS::describe(engine::ClassBuilder<GangsterAnimS>& c) {
  c.method("playAnimByName", &GangsterAnimS::playAnimByName);
}

engine::Animation* GangsterAnimS::animation() {
  if (!m_animation) m_animation = gameObject()->getInChildren<engine::Animation>(true);
  return m_animation.get();
}

void GangsterAnimS::awake() {
  engine::Animation* a = animation();
  if (!a) return;
  a->stop();
  a->setWrapMode(engine::WrapMode::Loop);
  for (const char* name : kFastClips)
    if (engine::AnimationState* s = a->state(name)) s->setSpeed(kFastClipSpeed);
}

void GangsterAnimS::playAnimByName(const std::string& clip) {
  engine::Animation* a = animation();
  if (!a) return;
  bool reload = clip.find("reload") != std::string::npos;
  // The gangster asks for its pose on every frame: a clip already playing goes on (a fresh
  // cross-fade would hold its fade-in again), and the reload clip plays once.
  if (reload && bReload && clip == m_reloadClip) return;
  if (!reload && clip == m_current && a->isPlaying(clip)) return;
  m_current = clip;
  if (playsOnce(clip)) {
    engine::AnimationState* s = a->state(clip);
    if (!s) return;
    s->setWrapMode(engine::WrapMode::Once);
    if (reload) {
      // Started afresh, so a second reload of the same clip plays it whole again.
      s->setTime(0);
      bReload = true;
      m_reloadClip = clip;
    }
  }
  a->crossFade(clip);
}

void GangsterAnimS::update() {
  if (!bReload) return;
  engine::Animation* a = animation();
  if (a && a->isPlaying(m_reloadClip)) return;
  bReload = false;
  m_reloadClip.clear();
  engine::World::get().send(*gameObject(), "ReloadComplete");
}
