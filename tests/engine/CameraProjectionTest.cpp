/*
 * Checks how world points map to screen pixels and back for orthographic and perspective cameras,
 * and which box collider a ray meets first. Screen points have their origin at the bottom left
 * with y going up, and their z is the distance in front of the camera. Each test builds its own
 * World, so they share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/CameraProjection.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/World.h"

using engine::Camera;
using engine::CameraLens;
using engine::World;

namespace {
// Half the height is 320, the same as the orthographicSize set in makeCamera, so one world unit
// covers one pixel in the orthographic test.
constexpr glm::ivec2 kScreen{960, 640};

void expectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// With fov left at 0 no lens is asked for and the camera stays orthographic. The caller does not
// delete the returned pointer and uses it only while world lives.
Camera* makeCamera(World& world, glm::vec3 at, float fov = 0) {
  auto* object = world.createObject("Camera");
  object->transform().localPosition = at;
  auto* camera = object->addComponent<Camera>();
  camera->orthographicSize = 320;
  if (fov > 0) CameraLens::of(*camera).fieldOfView = fov;
  return camera;
}
}  // namespace

TEST(CameraProjection, OrthographicMatchesTheDrawersPixels) {
  World world;
  Camera* camera = makeCamera(world, {100, 50, 0});
  struct Case {
    glm::vec3 world, screen;
  };
  // The camera's position lands on the screen centre (480, 320). So x = 200 gives 480 + 100 = 580,
  // and y = -270 gives 320 - 320 = 0, the bottom edge.
  for (const Case& c : {Case{{100, 50, 5}, {480, 320, 5}}, Case{{200, 50, 0}, {580, 320, 0}},
                        Case{{100, -270, 0}, {480, 0, 0}}}) {
    expectNear(worldToScreenPoint(*camera, c.world, kScreen), c.screen, "to screen");
    const engine::Ray ray = screenPointToRay(*camera, glm::vec2(c.screen), kScreen);
    // Orthographic rays run parallel, so the origin already has the point's x and y; its z is left
    // unchecked.
    EXPECT_NEAR(ray.origin.x, c.world.x, 1e-3f);
    EXPECT_NEAR(ray.origin.y, c.world.y, 1e-3f);
  }
}

TEST(CameraProjection, PerspectiveFieldOfViewSpansTheScreenHeight) {
  World world;
  Camera* camera = makeCamera(world, {0, 0, -100}, 90);  // tan 45 = 1: half height = distance
  // At distance 100 the half height of 320 pixels spans 100 units. So 150 units to the right are
  // 480 pixels and reach the right edge at 960.
  expectNear(worldToScreenPoint(*camera, {0, 0, 0}, kScreen), {480, 320, 100}, "centre");
  expectNear(worldToScreenPoint(*camera, {0, 100, 0}, kScreen), {480, 640, 100}, "top edge");
  expectNear(worldToScreenPoint(*camera, {150, 0, 0}, kScreen), {960, 320, 100}, "right edge");
  // This second call to of must hand back the lens made in makeCamera, not add another, or the
  // count below would be 2.
  CameraLens::of(*camera).fieldOfView = 29;
  EXPECT_EQ(camera->gameObject().getComponents<CameraLens>().size(), 1u) << "one lens per camera";
  const glm::vec3 p = worldToScreenPoint(*camera, {0, 10, 0}, kScreen);
  // Half of 29 degrees is 14.5, and 10 units up at distance 100 is a slope of 0.1, which puts y at
  // about 443.7.
  EXPECT_NEAR(p.y, 320 + 320 * 0.1f / std::tan(glm::radians(14.5f)), 1e-2f);
}

TEST(CameraProjection, RayThroughAProjectedPointPassesThroughIt) {
  World world;
  Camera* camera = makeCamera(world, {10, 20, -98}, 29);
  camera->transform().setLocalEulerAngles({15, -10, 0});
  for (glm::vec3 target : {glm::vec3{0, 0, 0}, glm::vec3{30, -12, 40}, glm::vec3{-5, 8, 3}}) {
    const glm::vec3 screen = worldToScreenPoint(*camera, target, kScreen);
    const engine::Ray ray = screenPointToRay(*camera, glm::vec2(screen), kScreen);
    // Lands on the target only if the direction has length 1 as well as the right heading.
    const glm::vec3 along = ray.origin + ray.direction * glm::length(target - ray.origin);
    expectNear(along, target, "ray through the point");
  }
}

TEST(Raycast, NearestEnabledColliderOnTheMaskWithinReach) {
  World world;
  auto box = [&](const char* name, float z, int layer) {
    auto* object = world.createObject(name);
    object->transform().localPosition = {0, 0, z};
    object->setLayer(layer);
    auto* collider = object->addComponent<engine::Collider>();
    // Full extents, not halves: the box at z = 50 reaches from 49 to 51, so the ray enters at 49.
    collider->size = {10, 10, 2};
    return collider;
  };
  engine::Collider* near = box("Near", 50, 3);
  engine::Collider* far = box("Far", 100, 0);
  const engine::Ray ray{{0, 0, 0}, {0, 0, 1}};

  auto hit = engine::raycast(world, ray, 3000);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, near);
  expectNear(hit->point, {0, 0, 49}, "entry point");

  // The inverted mask keeps each layer but 3, which hides the nearer box and lets the one on layer
  // 0 be hit.
  hit = engine::raycast(world, ray, 3000, ~engine::Layers::mask(3));
  ASSERT_TRUE(hit) << "a layer left out of the mask is passed through";
  EXPECT_EQ(hit->collider, far);

  // Two ways to take a box out: switching off the collider, and deactivating its object. The far
  // box stays inactive from here on, so the next check depends on the near one alone, whose face
  // at 49 lies beyond a reach of 40.
  near->setEnabled(false);
  far->gameObject().setActive(false);
  EXPECT_FALSE(engine::raycast(world, ray, 3000));
  near->setEnabled(true);
  EXPECT_FALSE(engine::raycast(world, ray, 40)) << "beyond the reach";
  EXPECT_FALSE(engine::raycast(world, {{20, 0, 0}, {0, 0, 1}}, 3000)) << "beside the box";
}

TEST(Raycast, TurnedAndScaledBox) {
  World world;
  auto* object = world.createObject("Table");
  object->transform().localPosition = {0, -10, 0};
  object->transform().localScale = {2, 1, 2};
  object->transform().setLocalEulerAngles({0, 45, 0});
  object->addComponent<engine::Collider>()->size = {10, 2, 10};
  auto hit = engine::raycast(world, {{0, 100, 0}, {0, -1, 0}}, 3000);
  ASSERT_TRUE(hit);
  // The centre lies at -10 and half the height of 2 is 1, so the top is at -9.
  expectNear(hit->point, {0, -9, 0}, "top face");
  // Scaling makes the box 20 wide, and the turn by 45 degrees points a corner along x at 10 *
  // sqrt(2), about 14.1. So 13 hits and 15 misses, while without the turn the box would end at 10.
  EXPECT_TRUE(engine::raycast(world, {{13, 100, 0}, {0, -1, 0}}, 3000)) << "scaled and turned";
  EXPECT_FALSE(engine::raycast(world, {{15, 100, 0}, {0, -1, 0}}, 3000));
}
