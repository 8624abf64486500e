#pragma once

#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/world.h"

namespace engine {

class ParticleSystem;

// Runs the particle systems in the frame's animation step, by scaled frame time. Owned by the
// world; main thread only.
class RenderSystem : public System {
public:
  static RenderSystem* get();

  void add(ParticleSystem& particles);

  void animate(double dt) override;
  void reset() override;

private:
  std::vector<Ref<ParticleSystem>> m_particles;
};

} // namespace engine
