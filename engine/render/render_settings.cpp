/*
 * Keeps the skybox and ambient light in one process-wide State, created on first use.
 */
#include "engine/render/render_settings.h"

namespace engine::RenderSettings {

namespace {

struct State {
  MaterialRef skybox;
  glm::vec4 ambient{0.2f, 0.2f, 0.2f, 1.0f};
};

State& state() {
  static State s;
  return s;
}

} // namespace

MaterialRef skybox() {
  return state().skybox;
}
void setSkybox(MaterialRef material) {
  state().skybox = std::move(material);
}
glm::vec4 ambientLight() {
  return state().ambient;
}
void setAmbientLight(glm::vec4 color) {
  state().ambient = color;
}

void reset() {
  // Assigning a fresh State also restores fields added later, as long as they have default
  // initializers.
  state() = State{};
}

} // namespace engine::RenderSettings
