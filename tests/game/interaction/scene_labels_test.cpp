// The floor tables, the depth bands, the floor markers and the FSM singleton.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics.h"
#include "engine/world.h"
#include "game/characters/Doll_Controller.h"
#include "game/interaction/ENV_FloorCollider.h"
#include "game/interaction/ENV_FloorMask.h"
#include "game/interaction/FSM.h"
#include "game/interaction/SceneLabels.h"

namespace pawhouse {
namespace {

// Checks how a floor number turns into a sorting layer name and a depth, then how the collider,
// mask and FSM components behave in a small engine world. The table tests call the free functions
// directly and ask for dolls and props separately, because the two answers differ for hidden
// floors and staircases. The later tests build objects, run frames or scene loads, and read back
// the flags and counters that result. The FSM counters are static, and the last test's totals
// assume that they start at zero.
struct FloorCase {
  int floor;
  const char* doll;
  const char* prop;
};

TEST(SceneLabelsTest, EachFloorNumberGivesItsSortingLayerOrInvalid) {
  // The rows sit on the edges of each range: 25 is the last plain floor, and 26, 50 and 57 fall
  // just outside a range. Staircase numbers repeat after three, so 54 gives Staircase01 just as 51
  // does, and they have no layer for props.
  const FloorCase cases[] = {
      {-4, "invalid", "invalid"},         {-3, "invalid", "HiddenShelves03"}, {-2, "HiddenDoll", "HiddenShelves02"},
      {-1, "invalid", "Shelves00"},       {0, "invalid", "Shelves"},          {1, "Floor01", "Floor01"},
      {9, "Floor09", "Floor09"},          {12, "Floor12", "Floor12"},         {25, "Floor25", "Floor25"},
      {26, "invalid", "invalid"},         {50, "invalid", "invalid"},         {51, "Staircase01", "invalid"},
      {52, "Staircase02", "invalid"},     {53, "Staircase03", "invalid"},     {54, "Staircase01", "invalid"},
      {55, "Staircase02", "invalid"},     {56, "Staircase03", "invalid"},     {57, "invalid", "invalid"},
      {1000, "invalid", "invalid"},
  };
  for (const FloorCase& c : cases) {
    EXPECT_EQ(DollSortingLayerForFloor(c.floor), c.doll) << c.floor;
    EXPECT_EQ(PropSortingLayerForFloor(c.floor), c.prop) << c.floor;
  }
}

TEST(SceneLabelsTest, TheDepthBandKeepsTheFractionOfTheOldDepth) {
  // The whole part of the depth becomes -(floor + 10) and the fraction stays. Floor 12 with -3.06
  // gives -22 and .06, so -22.06; floor -2 with -20.25 gives -8.25.
  EXPECT_FLOAT_EQ(FloorBandDepth(12, -3.06f), -22.06f);
  EXPECT_FLOAT_EQ(FloorBandDepth(1, -3.0f), -11.0f);
  EXPECT_FLOAT_EQ(FloorBandDepth(3, -11.5f), -13.5f);
  EXPECT_FLOAT_EQ(FloorBandDepth(-2, -20.25f), -8.25f);
}

TEST(SceneLabelsTest, EveryLayerTheFloorTablesGiveIsInTheVocabulary) {
  const auto& all = AllSortingLayers();
  auto known = [&](const std::string& n) { return std::find(all.begin(), all.end(), n) != all.end(); };
  // The loop runs past both ends of the tables. A floor without a layer answers Invalid and is
  // skipped, so only real names are looked up.
  for (int n = -5; n <= 60; ++n) {
    if (auto d = DollSortingLayerForFloor(n); d != SortingLayer::Invalid) {
      EXPECT_TRUE(known(d)) << d;
    }
    if (auto p = PropSortingLayerForFloor(n); p != SortingLayer::Invalid) {
      EXPECT_TRUE(known(p)) << p;
    }
  }
}

TEST(SceneLabelsTest, AFloorColliderLeftAtItsDefaultsGivesFloorOneForEveryKind) {
  engine::World w;
  auto& floor = w.createObject("Floor").addComponent<ENV_FloorCollider>();
  EXPECT_EQ(floor.floorColliderLevel, 1);
  EXPECT_EQ(DollSortingLayerForFloor(floor.floorColliderLevel), "Floor01");
  EXPECT_TRUE(ENV_FloorCollider::CarriesDolls(floor.collidesWith));
  EXPECT_TRUE(ENV_FloorCollider::CarriesProps(floor.collidesWith));
  EXPECT_FALSE(ENV_FloorCollider::CarriesDolls(FloorCollidesWith::Prop));
  EXPECT_FALSE(ENV_FloorCollider::CarriesProps(FloorCollidesWith::Doll));
}

TEST(FloorMaskTest, ACharacterIsOverTheMaskWhileAnyOfItsCollidersIsInsideIt) {
  engine::World w;
  auto& mask = w.createObject("Mask");
  // The mask is 2 wide and centred on x = 10, so it covers 9 to 11; the cat starts at the origin,
  // well outside.
  mask.transform().setPosition({10, 0, 0});
  mask.addComponent<engine::BoxCollider2D>().setSize({2, 2});
  mask.getComponent<engine::BoxCollider2D>()->setTrigger(true);
  mask.addComponent<ENV_FloorMask>();

  auto& cat = w.createObject("Cat");
  cat.addComponent<engine::Rigidbody2D>().setKinematic(true);
  auto& doll = cat.addComponent<Doll_Controller>();
  auto& body = w.createObject("Body", &cat.transform());  // the contact comes from a part
  body.addComponent<engine::BoxCollider2D>().setTrigger(true);
  auto& stranger = w.createObject("Ball");
  stranger.addComponent<engine::Rigidbody2D>().setKinematic(true);
  stranger.addComponent<engine::BoxCollider2D>().setTrigger(true);
  stranger.transform().setPosition({10, 0, 0});  // something that is no character: ignored
  w.tick(0.02);
  w.tick(0.02);
  EXPECT_FALSE(doll.isOverFloorMask);

  cat.transform().setPosition({10, 0, 0});
  w.tick(0.02);
  EXPECT_TRUE(doll.isOverFloorMask);
  cat.transform().setPosition({0, 0, 0});
  w.tick(0.02);
  EXPECT_FALSE(doll.isOverFloorMask);
}

TEST(FSMTest, OneFSMSurvivesTwoLoadsWhileTheCountersKeepGrowing) {
  engine::World w;
  // Each level brings its own FSM and, here, stands in for two characters and three props
  // counting their creation.
  w.setSceneLoader(
      [](engine::World& world, int) {
        // Each load adds another FSM, so the one from the first load has to outlive two newcomers
        // as well as the scene changes.
        world.createObject("FSM").addComponent<FSM>();
        FSM::dollCount += 2;
        FSM::propCount += 3;
      },
      3);
  w.loadSceneNow(1);
  FSM* first = FSM::instance.get();
  ASSERT_NE(first, nullptr);
  w.loadSceneNow(2);
  w.loadSceneNow(1);
  // A frame runs before the count, so the settled number of FSM objects is checked. Three loads
  // add 2 dolls and 3 props each, which gives 6 and 9.
  w.tick(1.0 / 60);
  EXPECT_EQ(FSM::instance.get(), first);
  EXPECT_EQ(w.findObjectsOfType<FSM>().size(), 1u);
  EXPECT_EQ(FSM::dollCount, 6);
  EXPECT_EQ(FSM::propCount, 9);
}

}  // namespace
}  // namespace pawhouse
