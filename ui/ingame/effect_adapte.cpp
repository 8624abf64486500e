/*
 * Multiplies the particle system's start size and speed by 800 times the smaller screen scale, so
 * the effect keeps its proportions; with a scale of 1, an authored size of 0.01 becomes 8.
 */
#include "ui/ingame/effect_adapte.h"

#include <algorithm>

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "ui/ingame/adjust_gui.h"

void EffectAdapte::describe(engine::ClassBuilder<EffectAdapte>& /*c*/) {}

void EffectAdapte::start() {
  auto* particles = gameObject()->get<engine::ParticleSystem>();
  if (!particles) return;
  float m = std::min(AdjustGui::xScale, AdjustGui::yScale);
  particles->setStartSize(particles->startSize() * 800.0f * m);
  particles->setStartSpeed(particles->startSpeed() * m * 800.0f);
}
