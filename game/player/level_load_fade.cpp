/*
 * Runs a fade as a timer: FadeAndLoadLevel stores the length and picks a phase, and update adds
 * frame times until that phase is over. A fade-in ends with the overlay's whole root destroyed; a
 * fade-out reloads the active scene first and destroys the root later.
 */
#include "game/player/level_load_fade.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace {
constexpr int kFadeLayer = 14;
constexpr float kOverlayAfterReload = 1.0f;
} // namespace

void LevelLoadFade::describe(engine::ClassBuilder<LevelLoadFade>& c) {
  c.field("LevelLoadFadeobj", &LevelLoadFade::LevelLoadFadeobj);
}

engine::GameObject* LevelLoadFade::overlay() {
  engine::GameObject* o = LevelLoadFadeobj.get();
  return o ? o : gameObject();
}

void LevelLoadFade::FadeAndLoadLevel(glm::vec4 color, float fadeLength, bool fadeIn) {
  fadeColor = color;
  engine::GameObject* o = overlay();
  if (!o) return;
  o->setLayer(kFadeLayer);
  // A call during a running fade starts the count afresh with the new length.
  m_length = fadeLength;
  m_elapsed = 0;
  if (fadeIn) {
    engine::World::get().keepAcrossLoads(o->root());
    m_phase = Phase::FadingIn;
  } else {
    m_phase = Phase::FadingOut;
  }
}

void LevelLoadFade::update() {
  if (m_phase == Phase::Idle) return;
  m_elapsed += engine::Time::deltaTime();
  auto& world = engine::World::get();
  switch (m_phase) {
  case Phase::FadingIn:
    if (m_elapsed >= m_length) {
      m_phase = Phase::Idle;
      world.destroy(overlay()->root());
    }
    break;
  case Phase::FadingOut:
    if (m_elapsed >= m_length) {
      m_phase = Phase::Reloaded;
      // The same counter now times the overlay's stay after the reload, so it restarts at zero.
      m_elapsed = 0;
      // Has to come before the load, which would otherwise take the overlay away with the old
      // scene.
      world.keepAcrossLoads(overlay()->root());
      world.loadScene(world.activeScene().name);
    }
    break;
  case Phase::Reloaded:
    if (m_elapsed >= kOverlayAfterReload) {
      m_phase = Phase::Idle;
      world.destroy(overlay()->root());
    }
    break;
  case Phase::Idle:
    break;
  }
}
