/*
 * Converts between pixels and world points and builds the matrices for a perspective camera that
 * looks along its +z axis. through turns a pixel into a camera-space point at depth 1, which the
 * ray and screen-to-world methods scale and rotate; worldToScreenPoint goes the other way. The
 * size is read from Screen at each call, so results follow a resize.
 */
#include "engine/camera/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

void Camera::describe(ClassBuilder<Camera>& c) {
  c.field("fieldOfView", &Camera::m_fieldOfView)
      .field("nearClipPlane", &Camera::m_near)
      .field("farClipPlane", &Camera::m_far)
      .field("depth", &Camera::m_depth);
}

void Camera::setFieldOfView(float degrees) {
  // Both limits keep the tangent of the half angle positive and finite: 0 would make
  // worldToScreenPoint divide by zero, and 180 has no finite tangent.
  m_fieldOfView = std::clamp(degrees, 1e-5f, 179.0f);
}

int Camera::pixelWidth() const {
  return Screen::width();
}
int Camera::pixelHeight() const {
  return Screen::height();
}

float Camera::aspect() const {
  int h = pixelHeight();
  return h > 0 ? float(pixelWidth()) / float(h) : 1.0f;
}

glm::vec3 Camera::through(glm::vec2 pixel) const {
  float w = float(std::max(1, pixelWidth())), h = float(std::max(1, pixelHeight()));
  // At 800 x 600 with a 90 degree field of view, t is 1: pixel (400, 300) gives (0, 0, 1) and
  // (800, 600) gives about (1.33, 1, 1).
  float t = std::tan(glm::radians(m_fieldOfView) * 0.5f);
  float x = (pixel.x / w * 2.0f - 1.0f) * t * aspect();
  float y = (pixel.y / h * 2.0f - 1.0f) * t;
  return glm::vec3(x, y, 1.0f);
}

Ray Camera::screenPointToRay(glm::vec2 pixel) const {
  if (!gameObject()) return Ray{};
  const Transform& tr = transform();
  glm::vec3 local = through(pixel);
  glm::quat q = tr.rotation();
  Ray r;
  // Since local.z is 1, scaling by m_near puts the origin on the near plane.
  r.origin = tr.position() + q * (local * m_near);
  r.direction = glm::normalize(q * local);
  return r;
}

Ray Camera::viewportPointToRay(glm::vec2 viewport) const {
  return screenPointToRay(viewport * glm::vec2(pixelWidth(), pixelHeight()));
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
  if (!gameObject()) return glm::vec3(0.0f);
  const Transform& tr = transform();
  glm::vec3 local = glm::inverse(tr.rotation()) * (world - tr.position());
  float z = local.z;
  // Keeps the sign but avoids dividing by zero in the camera's own plane; the returned z is the
  // unaltered depth, negative behind the camera.
  float safeZ = std::fabs(z) < 1e-7f ? (z < 0 ? -1e-7f : 1e-7f) : z;
  float t = std::tan(glm::radians(m_fieldOfView) * 0.5f);
  float nx = local.x / (safeZ * t * aspect());
  float ny = local.y / (safeZ * t);
  return glm::vec3((nx + 1.0f) * 0.5f * float(pixelWidth()),
                   (ny + 1.0f) * 0.5f * float(pixelHeight()), z);
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 screen) const {
  if (!gameObject()) return glm::vec3(0.0f);
  const Transform& tr = transform();
  // screen.z is depth along the view axis, not distance along the ray.
  return tr.position() + tr.rotation() * (through(glm::vec2(screen)) * screen.z);
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH(glm::radians(m_fieldOfView), aspect(), m_near, m_far);
}

glm::mat4 Camera::worldToCameraMatrix() const {
  if (!gameObject()) return glm::mat4(1.0f);
  const Transform& tr = transform();
  // Only rotation and position enter, so the object's scale does not affect the view.
  glm::mat4 m = glm::mat4_cast(tr.rotation());
  m[3] = glm::vec4(tr.position(), 1.0f);
  return glm::inverse(m);
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  // The order is that of findAll; m_depth does not sort it.
  for (auto* c : World::get().findAll<Camera>())
    if (c->enabled()) out.push_back(c);
  return out;
}

Camera* Camera::main() {
  return World::get().lookups().findFirstWhere<Camera>(
      [](const Camera& c) { return c.enabled() && c.gameObject()->compareTag("MainCamera"); });
}

} // namespace engine
