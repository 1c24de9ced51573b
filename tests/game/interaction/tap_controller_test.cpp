// The tap dispatcher: each of the twenty rows finds its own kind of fixture where it may look,
// only the first flagged row resolves and acts, and a missing fixture makes taps do nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/world.h"
#include "game/ads/MON_Ads.h"
#include "game/drawer/UI_CharacterDrawer_Tab.h"
#include "game/fixtures/ENV_Bathtub.h"
#include "game/fixtures/ENV_Bin.h"
#include "game/fixtures/ENV_Door.h"
#include "game/fixtures/ENV_DoubleDoor.h"
#include "game/fixtures/ENV_Fireplace.h"
#include "game/fixtures/ENV_Hob_Burners.h"
#include "game/fixtures/ENV_Lamp.h"
#include "game/fixtures/ENV_Radio.h"
#include "game/fixtures/ENV_SE.h"
#include "game/fixtures/ENV_ToiletRollHolder.h"
#include "game/fixtures/ENV_TriggerAnimation.h"
#include "game/fixtures/ENV_Window.h"
#include "game/fixtures/ENV_XmasTree.h"
#include "game/interaction/Tap_Controller.h"
#include "game/persistence/UI_SceneChange.h"
#include "game/props/Prop_ShoppingBag.h"
#include "game/rewards/ECON_StarPickup.h"
#include "game/seasonal/XMAS_Dinner_CoveredDish.h"
#include "game/seasonal/XMAS_Present.h"

namespace pawhouse {
namespace {

using engine::Behaviour;
using engine::GameObject;

// Drives Tap_Controller with one flag at a time and with a few combinations, and checks which
// fixture it picks and what a tap then does. A table pairs each flag with a function that adds the
// matching fixture and with a note of whether an ancestor may hold it. The test class builds the
// object inside a batch, so flags and fixtures are in place when the controller wakes and does its
// single lookup. The tests then compare target() with the fixture's pointer and call OnTap()
// directly, with no touch input involved.
struct Row {
  const char* flag;
  bool Tap_Controller::*member;
  std::function<Behaviour*(GameObject&)> add;
  bool ancestors;  // the fixture may sit on an ancestor of the tapped object
};

// Hides the fixture's type behind a Behaviour pointer, so that rows for unrelated classes fit in
// one table and the result compares directly with target(). T appears only in the body, so each
// row has to spell it out.
template <class T>
std::function<Behaviour*(GameObject&)> adds() {
  return [](GameObject& o) -> Behaviour* { return &o.addComponent<T>(); };
}

// Five rows accept a fixture on an ancestor: door, double door, bathtub, toilet paper and open
// bag. The flag text serves only for failure messages and object names; the member pointer is what
// sets the flag.
const Row kRows[] = {
    {"triggerAnimation", &Tap_Controller::triggerAnimation, adds<ENV_TriggerAnimation>(), false},
    {"triggerLamp", &Tap_Controller::triggerLamp, adds<ENV_Lamp>(), false},
    {"triggerBin", &Tap_Controller::triggerBin, adds<ENV_Bin>(), false},
    {"triggerPanel", &Tap_Controller::triggerPanel, adds<MON_Ads>(), false},
    {"triggerDoor", &Tap_Controller::triggerDoor, adds<ENV_Door>(), true},
    {"triggerHob", &Tap_Controller::triggerHob, adds<ENV_Hob_Burners>(), false},
    {"triggerTab", &Tap_Controller::triggerTab, adds<UI_CharacterDrawer_Tab>(), false},
    {"triggerWindow", &Tap_Controller::triggerWindow, adds<ENV_Window>(), false},
    {"triggerSE", &Tap_Controller::triggerSE, adds<ENV_SE>(), false},
    {"triggerDoubleDoor", &Tap_Controller::triggerDoubleDoor, adds<ENV_DoubleDoor>(), true},
    {"triggerBathtub", &Tap_Controller::triggerBathtub, adds<ENV_Bathtub>(), true},
    {"triggerToiletPaper", &Tap_Controller::triggerToiletPaper, adds<ENV_ToiletRollHolder>(), true},
    {"triggerOpenBag", &Tap_Controller::triggerOpenBag, adds<Prop_ShoppingBag>(), true},
    {"triggerXmasTree", &Tap_Controller::triggerXmasTree, adds<ENV_XmasTree>(), false},
    {"triggerFireplace", &Tap_Controller::triggerFireplace, adds<ENV_Fireplace>(), false},
    {"triggerRadio", &Tap_Controller::triggerRadio, adds<ENV_Radio>(), false},
    {"triggerXmasPresent", &Tap_Controller::triggerXmasPresent, adds<XMAS_Present>(), false},
    {"triggerXmasServingDish", &Tap_Controller::triggerXmasServingDish, adds<XMAS_Dinner_CoveredDish>(), false},
    {"triggerStaircaseButton", &Tap_Controller::triggerStaircaseButton, adds<UI_SceneChange>(), false},
    {"triggerStarCollection", &Tap_Controller::triggerStarCollection, adds<ECON_StarPickup>(), false},
};

class TapControllerTest : public ::testing::Test {
 protected:
  // A tappable object (below `parent` if given) whose flags are set before it wakes, as a
  // scene load does.
  Tap_Controller& tappable(const std::function<void(GameObject&, Tap_Controller&)>& setUp,
                           GameObject* parent = nullptr) {
    // Waking is held back until endBatch(). The controller is added before its fixture here, so
    // without the batch it would do its one lookup with no flag set and nothing to find.
    w.beginBatch();
    GameObject& o = w.createObject("Tappable", parent ? &parent->transform() : nullptr);
    auto& tap = o.addComponent<Tap_Controller>();
    setUp(o, tap);
    w.endBatch();
    return tap;
  }
  engine::World w;
};

TEST_F(TapControllerTest, EachRowFindsItsFixtureOnTheObjectItselfAndOnAnAncestorOnlyWhereAllowed) {
  for (const Row& row : kRows) {
    Behaviour* onSelf = nullptr;
    auto& own = tappable([&](GameObject& o, Tap_Controller& t) {
      // The member pointer from the row picks the one flag to set, so a single loop body serves
      // the whole table.
      t.*row.member = true;
      onSelf = row.add(o);
    });
    EXPECT_EQ(own.target(), onSelf) << row.flag;
    own.OnTap();  // whatever the fixture does, a tap reaches it without harm

    // The parent itself is made before the batch, but its fixture is added inside setUp, so it is
    // there by the time the child's controller looks for it.
    GameObject& parent = w.createObject(std::string("Parent of ") + row.flag);
    Behaviour* onParent = nullptr;
    auto& child = tappable(
        [&](GameObject&, Tap_Controller& t) {
          t.*row.member = true;
          onParent = row.add(parent);
        },
        &parent);
    // For a row that may not look upwards the fixture does exist on the parent, yet the target
    // must be null. The tap that follows then also covers the case of a controller with no target.
    EXPECT_EQ(child.target(), row.ancestors ? onParent : nullptr) << row.flag;
    child.OnTap();
  }
}

TEST_F(TapControllerTest, TwoFlagsActAsTheFirstRowOnly) {
  ENV_Lamp* lamp = nullptr;
  ENV_Bin* bin = nullptr;
  auto& tap = tappable([&](GameObject& o, Tap_Controller& t) {
    // Both fixtures are present and both flags are set, so only the order of the rows can choose.
    // The lamp row comes before the bin row, and the bin must stay shut.
    t.triggerLamp = t.triggerBin = true;
    lamp = &o.addComponent<ENV_Lamp>();
    bin = &o.addComponent<ENV_Bin>();
  });
  tap.OnTap();
  EXPECT_TRUE(lamp->lampOn);
  EXPECT_FALSE(bin->binOpen);
  EXPECT_EQ(tap.target(), lamp);
}

TEST_F(TapControllerTest, TheDoorRowComesBeforeTheStaircaseButtonRow) {
  ENV_Door* door = nullptr;
  auto& tap = tappable([&](GameObject& o, Tap_Controller& t) {
    // The door is the fifth row and the staircase button the nineteenth. The order in which flags
    // are set or components are added has no say.
    t.triggerStaircaseButton = t.triggerDoor = true;
    door = &o.addComponent<ENV_Door>();
    o.addComponent<UI_SceneChange>();
  });
  EXPECT_EQ(tap.target(), door);
}

TEST_F(TapControllerTest, AToiletRollHolderTakesTheTapAndNothingLaterInTheTableActs) {
  ENV_Lamp* laterLamp = nullptr;
  auto& tap = tappable([&](GameObject& o, Tap_Controller& t) {
    t.triggerToiletPaper = true;
    t.triggerRadio = true;
    o.addComponent<ENV_ToiletRollHolder>();
    o.addComponent<ENV_Radio>();
    laterLamp = &o.addComponent<ENV_Lamp>();  // no flag: never touched
  });
  // The test keeps no pointer to the holder, so the cast checks the target's type instead. The
  // radio is flagged and present too, but its row comes later.
  EXPECT_NE(dynamic_cast<ENV_ToiletRollHolder*>(tap.target()), nullptr);
  tap.OnTap();
  EXPECT_FALSE(laterLamp->lampOn);
}

TEST_F(TapControllerTest, AFlagWhoseFixtureIsMissingMakesTapsDoNothing) {
  auto& tap = tappable([](GameObject&, Tap_Controller& t) { t.triggerLamp = true; });
  EXPECT_EQ(tap.target(), nullptr);
  tap.OnTap();
  // The lookup happens once, on creation: a lamp added later is not found.
  auto& late = tap.gameObject().addComponent<ENV_Lamp>();
  tap.OnTap();
  EXPECT_FALSE(late.lampOn);
}

TEST_F(TapControllerTest, NoFlagMeansNoTarget) {
  // A fixture on the object is not enough by itself; without its flag it is neither found nor
  // switched by a tap.
  auto& tap = tappable([](GameObject& o, Tap_Controller&) { o.addComponent<ENV_Lamp>(); });
  EXPECT_EQ(tap.target(), nullptr);
  tap.OnTap();
  EXPECT_FALSE(tap.getComponent<ENV_Lamp>()->lampOn);
}

TEST_F(TapControllerTest, AFixtureDestroyedAfterCreationLeavesTheTapHarmless) {
  auto& tap = tappable([](GameObject& o, Tap_Controller& t) {
    t.triggerLamp = true;
    o.addComponent<ENV_Lamp>();
  });
  w.destroy(*tap.getComponent<ENV_Lamp>());
  // The frame lets the destruction take effect. After it target() must read as null, not as a
  // pointer to the lamp that is gone, and the tap must cope with that.
  w.tick(1.0 / 60);
  EXPECT_EQ(tap.target(), nullptr);
  tap.OnTap();
}

}  // namespace
}  // namespace pawhouse
