// The orthographic main camera: conversions between screen and world, and which camera is main.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/world.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  World w;
  GameObject& camObj = w.createObject("Main Camera");
  Camera& cam = camObj.addComponent<Camera>();
  void SetUp() override {
    camObj.setTag("MainCamera");
    camObj.transform().setLocalPosition({3, -1, -50});
  }
};

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
  struct Case {
    int w, h;
    float size;
    Vec3 screen, world;
  };
  // Screen origin bottom-left; the camera at (3, -1) sees half its size above and below.
  const Case cases[] = {
      {1280, 720, 5, {640, 360, 0}, {3, -1, -50}},
      {1280, 720, 5, {0, 0, 0}, {3 - 5 * 1280.0f / 720, -6, -50}},
      {1280, 720, 5, {1280, 720, 50}, {3 + 5 * 1280.0f / 720, 4, 0}},
      {800, 600, 3, {400, 0, 10}, {3, -4, -40}},
      {1000, 500, 2.5f, {750, 250, 0}, {5.5f, -1, -50}},
  };
  for (const Case& c : cases) {
    w.setScreenSize(c.w, c.h);
    cam.orthographicSize = c.size;
    Vec3 wp = cam.screenToWorldPoint(c.screen);
    EXPECT_NEAR(wp.x, c.world.x, 1e-4);
    EXPECT_NEAR(wp.y, c.world.y, 1e-4);
    EXPECT_NEAR(wp.z, c.world.z, 1e-4);
    Vec3 sp = cam.worldToScreenPoint(c.world);
    EXPECT_NEAR(sp.x, c.screen.x, 1e-2);
    EXPECT_NEAR(sp.y, c.screen.y, 1e-2);
    EXPECT_NEAR(sp.z, c.screen.z, 1e-4);  // distance in front of the camera
  }
}

TEST_F(CameraTest, TheRayThroughAScreenPointGoesStraightIntoTheScene) {
  Ray r = cam.screenPointToRay({640, 360});
  EXPECT_FLOAT_EQ(r.origin.x, 3);
  EXPECT_FLOAT_EQ(r.origin.y, -1);
  EXPECT_FLOAT_EQ(r.origin.z, -50);
  EXPECT_FLOAT_EQ(r.direction.x, 0);
  EXPECT_FLOAT_EQ(r.direction.y, 0);
  EXPECT_FLOAT_EQ(r.direction.z, 1);
}

TEST_F(CameraTest, TheDisplaySizeIsTheWorldsScreen) {
  w.setScreenSize(2400, 1080);
  EXPECT_EQ(cam.pixelWidth(), 2400);
  EXPECT_EQ(cam.pixelHeight(), 1080);
  EXPECT_NEAR(cam.aspect(), 2400.0f / 1080, 1e-6);
  EXPECT_FLOAT_EQ(cam.unitsPerPixel(), 10.0f / 1080);
}

TEST_F(CameraTest, WithoutAScreenConversionsStayFinite) {
  w.setScreenSize(0, 0);
  EXPECT_FLOAT_EQ(cam.aspect(), 1);
  EXPECT_FLOAT_EQ(cam.unitsPerPixel(), 0);
  Vec3 wp = cam.screenToWorldPoint({10, 10, 0});
  EXPECT_FLOAT_EQ(wp.x, 3);
  Vec3 sp = cam.worldToScreenPoint({100, 100, 0});
  EXPECT_TRUE(std::isfinite(sp.x) && std::isfinite(sp.y));
}

TEST_F(CameraTest, TheMainCameraIsTheEnabledOneTaggedMainCameraElseTheFirstEnabled) {
  GameObject& other = w.createObject("Other");
  Camera& second = other.addComponent<Camera>();
  EXPECT_EQ(Camera::main(w), &cam);
  camObj.setTag("Untagged");
  EXPECT_EQ(Camera::main(w), &cam);  // the first one
  other.setTag("MainCamera");
  EXPECT_EQ(Camera::main(w), &second);
  second.setEnabled(false);
  EXPECT_EQ(Camera::main(w), &cam);
  camObj.setActive(false);
  EXPECT_EQ(Camera::main(w), nullptr);
  EXPECT_EQ(Camera::main(), nullptr);  // the current world is this one
}

}  // namespace
