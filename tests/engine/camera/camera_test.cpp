/*
 * Checks the conversions between screen and world, the choice of the main camera and the limits of
 * the field of view. The tests place cameras in the fixture's world and compare their rays and
 * points with values worked out from the 800 by 480 default screen. The screen size is shared
 * global state, so it is restored after each test, while the cameras live in the world.
 */
#include "engine/camera/camera.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

class CameraTest : public WorldTest {
protected:
  void TearDown() override {
    // Undoes a size set by a test, so the next one starts at 800 by 480 again.
    Screen::reset();
    WorldTest::TearDown();
  }
  // Tagged as a main camera by default; pass another tag for one that Camera::main() must pass
  // over.
  Camera* camera(const std::string& name, const std::string& tag = "MainCamera") {
    GameObject* o = world().createObject(name);
    o->setTag(tag);
    return o->add<Camera>();
  }
};

TEST_F(CameraTest, ScreenPointsLookThroughTheFrustum) {
  Camera* cam = camera("Main");
  cam->transform().setPosition({1, 2, 3});
  float t = std::tan(glm::radians(30.0f)); // half of the default 60 degrees
  float aspect = 800.0f / 480.0f;
  struct Case {
    glm::vec2 pixel;
    glm::vec3 direction; // before normalising, camera space
  };
  // Pixel (0, 0) is the lower left corner and y grows upwards. The right edge leans by t * aspect,
  // about 0.577 * 1.667 = 0.962, and the top edge by t.
  for (auto c : {Case{{400, 240}, {0, 0, 1}}, Case{{800, 240}, {t * aspect, 0, 1}},
                 Case{{0, 0}, {-t * aspect, -t, 1}}, Case{{400, 480}, {0, t, 1}}}) {
    SCOPED_TRACE(::testing::Message() << c.pixel.x << "," << c.pixel.y);
    Ray r = cam->screenPointToRay(c.pixel);
    glm::vec3 expected = glm::normalize(c.direction);
    EXPECT_NEAR(glm::length(r.direction - expected), 0.0f, 1e-5f);
    // The ray starts on the near plane.
    EXPECT_NEAR(glm::dot(r.origin - glm::vec3(1, 2, 3), glm::vec3(0, 0, 1)), cam->nearClipPlane(),
                1e-5f);
  }
}

TEST_F(CameraTest, WorldToScreenUndoesTheRayAndFollowsTheCameraTurn) {
  Camera* cam = camera("Main");
  cam->transform().setPosition({0, 1, 0});
  cam->transform().setEulerAngles({10, 90, 0}); // looking along +X, a little down
  cam->setFieldOfView(45);
  for (glm::vec2 px :
       {glm::vec2(400, 240), glm::vec2(10, 470), glm::vec2(799, 1), glm::vec2(123, 321)}) {
    Ray r = cam->screenPointToRay(px);
    // The z of the screen point carries its depth, which is what lets screenToWorldPoint find this
    // very point again and not just its ray.
    glm::vec3 s = cam->worldToScreenPoint(r.point(17.0f));
    EXPECT_NEAR(s.x, px.x, 1e-2f);
    EXPECT_NEAR(s.y, px.y, 1e-2f);
    glm::vec3 back = cam->screenToWorldPoint(s);
    EXPECT_NEAR(glm::length(back - r.point(17.0f)), 0.0f, 1e-3f);
  }
  Ray centre = cam->screenPointToRay(glm::vec2(400, 240));
  // The turn of 90 degrees maps forward to +X, and the 10 degree tilt leaves cos 10, about 0.985,
  // of it there.
  EXPECT_NEAR(centre.direction.x, std::cos(glm::radians(10.0f)), 1e-4f);
  EXPECT_LT(centre.direction.y, 0.0f);
  // Behind the camera the depth is negative.
  EXPECT_LT(cam->worldToScreenPoint({-5, 1, 0}).z, 0.0f);
}

TEST_F(CameraTest, TheScreenSizeSetsTheAspect) {
  Camera* cam = camera("Main");
  EXPECT_NEAR(cam->aspect(), 800.0f / 480.0f, 1e-6f);
  Screen::setSize(1920, 1080);
  EXPECT_NEAR(cam->aspect(), 1920.0f / 1080.0f, 1e-6f);
  EXPECT_EQ(cam->pixelWidth(), 1920);
  // This is the centre of the new size; with the old size it would lie off to the side and the ray
  // would lean.
  Ray r = cam->screenPointToRay(glm::vec2(960, 540));
  EXPECT_NEAR(r.direction.z, 1.0f, 1e-6f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  // Created first, so taking the oldest camera without looking at its tag would fail.
  Camera* weapon = camera("WeaponCamera", "Untagged");
  Camera* first = camera("CameraA");
  Camera* second = camera("CameraB");
  EXPECT_EQ(Camera::main(), first);
  first->setEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  auto all = Camera::allCameras();
  // The list ignores tags but leaves out the disabled camera and the one on a hidden object.
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], weapon);
  first->setEnabled(true);
  EXPECT_EQ(Camera::allCameras().size(), 2u);
  // The lookup must drop a destroyed camera at once, without a frame in between; the second one is
  // still hidden, so none is left.
  world().destroy(first->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, FieldOfViewStaysInARange) {
  Camera* cam = camera("Main");
  struct Case {
    float set, expected;
  };
  // Zero and negative angles end at 1e-5 and large ones at 179, which keeps the tangent of the
  // half angle positive and finite.
  for (auto c : {Case{55, 55}, Case{0, 1e-5f}, Case{-10, 1e-5f}, Case{200, 179}}) {
    cam->setFieldOfView(c.set);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), c.expected) << c.set;
  }
}

} // namespace
} // namespace engine::testing
