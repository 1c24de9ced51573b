// The toy box, the baskets, the block tower and the washing machine's drum in level 1: the
// scenario a child plays through (with the README's pictures), the same play on every screen
// shape, and the sounds a script cannot hear.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/world.h"
#include "game/fixtures/ENV_Door.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/props/MACHINE_Container.h"
#include "game/props/Prop_Container.h"
#include "game/props/Prop_Controller.h"
#include "game/props/Prop_Stackable.h"
#include "level1_world.h"
#include "run_pawhouse.h"
#include "scratch_dir.h"

namespace {

using namespace pawhouse;
using testsupport::Level1;

struct ContainerScripts : ::testing::Test {
  testsupport::ScratchDir scratch{"containers"};
  const std::filesystem::path dir = scratch.dir();
  std::string path(const std::string& name) const { return (dir / name).string(); }
};

// The script writes the README's pictures to docs/; a test run paints them into a scratch folder.
TEST_F(ContainerScripts, AChildFillsTheToyBoxBuildsATowerAndRunsAWash) {
  testsupport::playPictureScript(dir, "containers.txt", {"--scene", "1"}, 3);
}

struct ScreenShape {
  const char* name;
  int width, height;
};

class ContainersOnEveryScreen : public ::testing::TestWithParam<ScreenShape> {};

// A held prop floats one unit above its finger, so each drag ends a unit below where the prop
// is meant to go.
engine::Vec2 fingerFor(engine::Vec2 prop) { return {prop.x, prop.y - 1}; }

TEST_P(ContainersOnEveryScreen, TheToyBoxTheTowerAndTheDrumWork) {
  Level1 room(GetParam().width, GetParam().height);
  room.frames(3);
  auto* box = room.world.findByPath("Props/ToyBox")->getComponent<Prop_Container>();
  auto* drum = room.world.findByPath("House/Kitchen/WashingMachine/DrumOpening")->getComponent<MACHINE_Container>();
  auto prop = [&](const char* path) { return room.world.findByPath(path)->getComponent<Prop_Controller>(); };
  ASSERT_TRUE(box && drum);

  // The toy box, at the living room's right end: the ball goes in and thuds.
  room.panBy(7);
  Prop_Controller* ball = prop("Props/Ball");
  room.drag({1.0f, -4.22f}, fingerFor({9.0f, -3.7f}));
  EXPECT_EQ(box->firstProp.get(), &ball->gameObject());
  EXPECT_TRUE(room.played("box_drop", "/Props/ToyBox"));

  // The yellow block on the blue one, with a clack.
  room.drag({10.1f, -4.29f}, fingerFor({8.05f, -3.7f}));
  auto* yellow = room.world.findByPath("Props/BlockBlue/BlockYellow");
  ASSERT_NE(yellow, nullptr);
  EXPECT_TRUE(room.played("block_clack", "/Props/BlockBlue/BlockYellow"));

  // The toy car carried along the floor to the washing machine, a stretch at a time with the
  // view following; shutting the door washes what is in the drum, with a splash.
  Prop_Controller* car = prop("Props/ToyCar");
  room.panBy(-2);
  const float along[][2] = {{5, 10.5f}, {14.5f, 18.5f}, {22.25f, 26}, {28, 30}};
  for (const auto& [view, x] : along) {
    room.panBy(view - engine::Camera::main(room.world)->transform().position().x);
    const engine::Vec3 at = car->transform().position();
    room.drag({at.x, at.y}, fingerFor({x, x == 30 ? -3.39f : -3.6f}));
    room.frames(60);
  }
  EXPECT_EQ(drum->firstProp.get(), &car->gameObject());
  EXPECT_EQ(PERSISTENCE::instance->slotsFilled, 1);
  room.tap({30, -2.7f});
  EXPECT_FALSE(room.world.findByPath("House/Kitchen/WashingMachine/Door")->getComponent<ENV_Door>()->doorOpen);
  EXPECT_TRUE(room.played("wash_splash", "/House/Kitchen/WashingMachine/DrumOpening"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ContainersOnEveryScreen,
                         ::testing::Values(ScreenShape{"4x3", 1024, 768}, ScreenShape{"16x9", 1280, 720},
                                           ScreenShape{"20x9", 2400, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
