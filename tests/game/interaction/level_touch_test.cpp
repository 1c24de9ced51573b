// Touches over the real level 1, loaded from the game's content as the program loads it: what a
// finger holds when the level is loaded again, and a toy held at the screen edges on every
// screen shape.
#include <gtest/gtest.h>

#include <string>

#include "game/ClassWideState.h"
#include "engine/camera.h"
#include "engine/data/content.h"
#include "engine/data/loader.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/world.h"
#include "game/characters/Doll_Controller.h"
#include "game/interaction/Input_Controller.h"
#include "game/interaction/SceneLabels.h"
#include "game/props/Prop_Controller.h"
#include "touch_world.h"

namespace pawhouse {
namespace {

constexpr int kLevel1 = 1;

class LevelTouchTest : public ::testing::Test {
 protected:
  void SetUp() override { load(1280, 720); }
  void load(int width, int height) {
    ResetClassWideState();  // each load here is a new game
    world.setScreenSize(width, height);
    engine::ContentSettings content = engine::loadContent(world, std::string(PAWHOUSE_SOURCE_DIR) + "/content");
    engine::installSceneLoader(world, content, [](const engine::DataError& e) { ADD_FAILURE() << e.what(); });
    world.loadSceneNow(kLevel1);
    frames(3);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.tick(1.0 / 60);
  }
  engine::Vec2 screenOf(engine::Vec2 p) {
    return engine::Camera::main(world)->worldToScreenPoint({p.x, p.y, 0}).xy();
  }
  engine::GameObject& object(const std::string& path) {
    engine::GameObject* o = world.findByPath(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
  }
  Input_Controller& dispatcher() { return *world.findObjectOfType<Input_Controller>(); }
  float cameraX() { return engine::Camera::main(world)->transform().position().x; }

  engine::World world;
};

// A toy held against either screen edge creeps the view toward that side on every screen
// shape, also when the window changed shape after the level started (made fullscreen on a 4:3
// display, or a phone turned).
struct EdgeScreen {
  const char* name;
  int startWidth, startHeight;  // the window the level started in
  int width, height;            // the screen it is played on
};

class LevelEdgePanTest : public LevelTouchTest, public ::testing::WithParamInterface<EdgeScreen> {
 protected:
  void SetUp() override {}
};

TEST_P(LevelEdgePanTest, AToyHeldAtEitherScreenEdgeCreepsTheViewThatWay) {
  const EdgeScreen& c = GetParam();
  load(c.startWidth, c.startHeight);
  world.setScreenSize(c.width, c.height);
  frames(1);
  const float h = static_cast<float>(c.height);
  world.input().touchDown(0, screenOf({5.8f, -4.2f}));  // the toy car
  frames(1);
  ASSERT_EQ(dispatcher().touchedObjects[0].get(), world.findByPath("Props/ToyCar")) << c.name;
  const float start = cameraX();
  // Held with the finger four pixels inside the right edge of the screen, for one second.
  world.input().touchMove(0, {static_cast<float>(c.width) - 4, 0.3f * h});
  frames(60);
  const float right = cameraX();
  EXPECT_GT(right - start, 4) << c.name << ": the view hardly crept right";
  world.input().touchMove(0, {4, 0.3f * h});
  frames(60);
  EXPECT_GT(right - cameraX(), 4) << c.name << ": the view hardly crept left";
  world.input().touchUp(0, {4, 0.3f * h});
  frames(1);
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelEdgePanTest,
                         ::testing::Values(EdgeScreen{"4:3", 1024, 768, 1024, 768},
                                           EdgeScreen{"16:10", 1280, 800, 1280, 800},
                                           EdgeScreen{"16:9", 1280, 720, 1280, 720},
                                           EdgeScreen{"18:9", 1440, 720, 1440, 720},
                                           EdgeScreen{"20:9", 2400, 1080, 2400, 1080},
                                           EdgeScreen{"16:9 made fullscreen on 4:3", 1280, 720, 1600, 1200},
                                           EdgeScreen{"16:9 turned to 20:9", 1280, 720, 2400, 1080}),
                         [](const auto& info) { return std::string("Screen") + std::to_string(info.index); });

// A finger holds a toy and a second one a cat when the level is loaded (the staircase, or the
// reward meter, while the child keeps playing): both are let go as the old level's dispatcher
// goes, land on the floor of the new one, and the finger that is still down drives nothing.
TEST_F(LevelTouchTest, WhatFingersHoldWhenTheLevelIsLoadedIsLetGoAndLands) {
  auto& car = object("Props/ToyCar");
  const engine::Ref<engine::GameObject> carRef(car);
  auto& carProp = *car.getComponent<Prop_Controller>();
  world.input().touchDown(0, screenOf({5.8f, -4.2f}));
  world.input().touchDown(1, screenOf({2.2f, -3.6f}));
  frames(1);
  world.input().touchMove(0, screenOf({6.5f, -2.6f}));  // over the open floor
  world.input().touchMove(1, screenOf({0, -1}));
  frames(1);
  ASSERT_EQ(dispatcher().touchedObjects[0].get(), &car);
  ASSERT_TRUE(carProp.isSelected);
  engine::GameObject* cat = dispatcher().touchedObjects[1].get();
  ASSERT_TRUE(cat && cat->getComponent<Doll_Controller>());
  ASSERT_TRUE(cat->getComponent<Doll_Controller>()->isSelected);
  const engine::Ref<engine::GameObject> catRef(*cat);

  world.loadScene(kLevel1);
  frames(1);
  ASSERT_TRUE(carRef) << "the kept-alive toy went with the old level";
  EXPECT_FALSE(carProp.isSelected);
  EXPECT_NE(car.getComponent<engine::SortingGroup>()->sortingLayerName, SortingLayer::Selected);
  EXPECT_EQ(car.transform().localScale(), carProp.OriginalScale);
  for (const auto& held : dispatcher().touchedObjects) EXPECT_FALSE(held.get());

  // The fingers are still down and wander on: nothing follows them.
  world.input().touchMove(0, screenOf({-3, 2}));
  world.input().touchMove(1, screenOf({-6, 2}));
  frames(120);
  EXPECT_FALSE(carProp.isSelected);
  EXPECT_NEAR(car.transform().position().x, 6.5f, 1e-3f) << "the toy followed a finger of the old level";
  EXPECT_TRUE(carProp.myRigidbody2D->isKinematic()) << "the toy is still falling";
  EXPECT_EQ(car.getComponent<engine::SortingGroup>()->sortingLayerName, "Floor04");
  EXPECT_LT(car.transform().position().z, -10) << "the toy still floats in front of the house";
  // The level's cat goes with the level for now (no character store keeps it yet); a kept one
  // must have been let go as well.
  if (engine::GameObject* c = catRef.get()) {
    EXPECT_FALSE(c->getComponent<Doll_Controller>()->isSelected);
    EXPECT_NE(c->getComponent<engine::SortingGroup>()->sortingLayerName, SortingLayer::Selected);
  }
  world.input().touchUp(0, screenOf({-3, 2}));
  world.input().touchUp(1, screenOf({-6, 2}));
  frames(2);
  EXPECT_FALSE(carProp.isSelected);
}

}  // namespace
}  // namespace pawhouse
