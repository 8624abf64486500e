#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/ray.h"
#include "engine/scene/component.h"

namespace engine {

// A perspective view from its object along +Z (up +Y, right +X). Nothing is drawn; the camera
// answers where screen points look and where world points appear. Screen points are pixels of
// the phone's screen (engine/platform/screen.h), origin bottom left, so the centre is
// (width / 2, height / 2); the aspect follows the screen size. Main thread only.
class Camera : public Component {
public:
  // Vertical, in degrees.
  float fieldOfView() const { return m_fieldOfView; }
  void setFieldOfView(float degrees);
  float nearClipPlane() const { return m_near; }
  void setNearClipPlane(float d) { m_near = d; }
  float farClipPlane() const { return m_far; }
  void setFarClipPlane(float d) { m_far = d; }
  // Cameras draw in increasing depth; the weapon view sits above the world view.
  float depth() const { return m_depth; }
  void setDepth(float d) { m_depth = d; }
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  // From the near plane through the pixel.
  Ray screenPointToRay(glm::vec2 pixel) const;
  Ray screenPointToRay(glm::vec3 pixel) const { return screenPointToRay(glm::vec2(pixel)); }
  // Pixel x and y, and z = distance in front of the camera along its forward axis.
  glm::vec3 worldToScreenPoint(glm::vec3 world) const;
  // The point `screen.z` in front of the camera seen at pixel (x, y).
  glm::vec3 screenToWorldPoint(glm::vec3 screen) const;
  // Viewport points are 0 to 1 across the screen.
  Ray viewportPointToRay(glm::vec2 viewport) const;
  glm::mat4 projectionMatrix() const;
  glm::mat4 worldToCameraMatrix() const;

  // The first enabled camera, in object order, on an active object tagged "MainCamera".
  static Camera* main();
  // Enabled cameras on active objects, in object order.
  static std::vector<Camera*> allCameras();

  static void describe(ClassBuilder<Camera>& c);

private:
  // Camera-space direction (z = 1) through a pixel.
  glm::vec3 through(glm::vec2 pixel) const;

  float m_fieldOfView = 60.0f;
  float m_near = 0.3f;
  float m_far = 1000.0f;
  float m_depth = 0.0f;
};

} // namespace engine
