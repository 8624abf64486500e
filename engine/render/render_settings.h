#pragma once

#include <glm/glm.hpp>

#include "engine/render/material.h"

// Scene-wide drawing settings. Cleared by the test reset; main thread only.
namespace engine::RenderSettings {

MaterialRef skybox();
void setSkybox(MaterialRef material);
glm::vec4 ambientLight();
void setAmbientLight(glm::vec4 color);
// No skybox and a dim grey ambient light; the install and every test reset call it.
void reset();

} // namespace engine::RenderSettings
